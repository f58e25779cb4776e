#pragma once
// An empty component kept for the whole run that hosts timed routines; they survive scene loads.

#include "framework/core/global_singleton.h"

namespace Zephlark::Orlimo {

class GlobalBehaviourSurrogate final : public GlobalSingleton<GlobalBehaviourSurrogate> {
 public:
  GlobalBehaviourSurrogate() { SetFrameMoments(Engine::FrameMoment::None); }
};

}  // namespace Zephlark::Orlimo
