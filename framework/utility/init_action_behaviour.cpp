/*
 * Compares each life moment with actionTime as it arrives, so a change made after the chosen
 * moment has passed starts nothing.
 */
#include "framework/utility/init_action_behaviour.h"

namespace Zephlark::Orlimo {

void InitActionBehaviour::OnCreated() {
  if (actionTime == InitActionTime::OnCreated) PerformAction();
}

void InitActionBehaviour::OnEnabled() {
  if (actionTime == InitActionTime::OnEnabled) PerformAction();
}

void InitActionBehaviour::OnFirstFrame() {
  if (actionTime == InitActionTime::OnFirstFrame) PerformAction();
}

}  // namespace Zephlark::Orlimo
