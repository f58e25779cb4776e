#pragma once
// An empty per-scene component that hosts timed routines; they end with its scene.

#include "framework/core/scene_singleton.h"

namespace Zephlark::Orlimo {

class SceneBehaviourSurrogate final : public SceneSingleton<SceneBehaviourSurrogate> {
 public:
  SceneBehaviourSurrogate() { SetFrameMoments(Engine::FrameMoment::None); }
};

}  // namespace Zephlark::Orlimo
