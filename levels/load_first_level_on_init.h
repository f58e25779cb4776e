#pragma once
// Starts the first level of the run: placed in the game's start scene, it asks the active level
// loader for the first level at its action time (its first frame by default).

#include "framework/utility/init_action_behaviour.h"

namespace Zephlark::Orlimo {

class LoadFirstLevelOnInit : public InitActionBehaviour {
 public:
  // LevelServiceLocator::Instance().ActiveLoader()->LoadFirstLevel(); raises
  // OrlimoCommonException when no loader is registered.
  void PerformAction() override;
};

}  // namespace Zephlark::Orlimo
