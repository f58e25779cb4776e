#pragma once
// Removes its own scene object at its initialisation moment (at once, or at the end of the frame).

#include "framework/utility/init_action_behaviour.h"

namespace Zephlark::Orlimo {

class DestroyOnInit : public InitActionBehaviour {
 public:
  // Destroy at once instead of at the end of the frame.
  bool immediate = false;

  void PerformAction() override;
};

}  // namespace Zephlark::Orlimo
