#pragma once
// Shows the player's level number ("Level 1" for the first level), written once on the first
// frame from the active loader's virtual index.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace Zephlark::Game {

class LevelView : public Engine::Behaviour {
 public:
  LevelView() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  // The text that shows the level (editor-set).
  Engine::Handle<Engine::Text> levelText;

  void OnFirstFrame() override { OnLevelStart(); }
  void OnLevelStart();
};

}  // namespace Zephlark::Game
