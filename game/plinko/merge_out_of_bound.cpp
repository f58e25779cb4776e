/*
 * Listens to the drop target on its own object while enabled, and sends any sack dropped there
 * back to its default position.
 */
#include "game/plinko/merge_out_of_bound.h"

#include "engine/standins/drop_target.h"
#include "game/plinko/plinko_sack.h"

namespace Zephlark::Game {

void MergeOutOfBound::OnEnabled() {
  auto* target = GetComponent<Engine::DropTarget>();
  if (!target) return;
  _dropTarget = Engine::Handle<Engine::DropTarget>(target);
  _dropListener = target->dropped().Add(
      [this](Engine::GameObject& dropped, const Engine::Finger& finger) { HandleDeploy(dropped, finger); });
}

void MergeOutOfBound::OnDisabled() {
  // The handle can come back null, and an id of 0 means no listener was added; zeroing it
  // afterwards keeps a second disable from removing it again.
  if (Engine::DropTarget* target = _dropTarget.Get(); target && _dropListener != 0) target->dropped().Remove(_dropListener);
  _dropListener = 0;
}

void MergeOutOfBound::HandleDeploy(Engine::GameObject& dropped, const Engine::Finger&) {
  if (auto* sack = dropped.GetComponent<PlinkoSack>()) sack->SetToDefaultPosition();
}

}  // namespace Zephlark::Game
