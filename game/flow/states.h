#pragma once
// The scene's references to the tutorial flow's states, for the tutorial state's start button.

#include "engine/core/handle.h"
#include "framework/core/scene_singleton.h"
#include "framework/flow/state.h"

namespace Zephlark::Game {

class States : public Orlimo::SceneSingleton<States> {
 public:
  States() { SetFrameMoments(Engine::FrameMoment::None); }

  Engine::Handle<Orlimo::State> tutorialState;
  Engine::Handle<Orlimo::State> gameplayState;
  Engine::Handle<Orlimo::State> endingState;
};

}  // namespace Zephlark::Game
