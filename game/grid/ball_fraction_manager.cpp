/*
 * Turns every broken grid layer into a coloured piece in one of several nested shells, and counts
 * the pieces per depth. AddFractions makes sure the shells exist, then hands the pieces one by one
 * to the shell at filledAmount; a shell that fills calls OnFill, which moves that index on or
 * rotates the shells. The counts are kept apart from the shells, so TotalFraction is right even
 * for a ball that can show nothing.
 */
#include "game/grid/ball_fraction_manager.h"

#include <algorithm>
#include <numeric>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "game/grid/grid_settings.h"

namespace Zephlark::Game {

void BallFractionManager::OnCreated() {
  // Taken before CollectShells, which hands the shells their palette only once the settings are
  // known.
  _gridSettings = &GridSettings::Instance();
  CollectShells();
  amountForEachDepth.assign(static_cast<size_t>(_gridSettings->maxDepth), 0);
  // An empty list is normal while buildShells is set: EnsureShells fills it later.
  if (_fractionsList.empty() && !buildShells) {
    world().log().Error("BallFractionManager on '" + name() + "': the ball's template has no fraction shell");
  }
}

void BallFractionManager::CollectShells() {
  _fractionsList.clear();
  std::vector<BallFractions*> shells;
  for (Engine::Transform* child : transform().children()) {
    if (child->gameObject().activeInHierarchy()) child->gameObject().GetComponentsInChildren(shells);
  }
  for (BallFractions* shell : shells) {
    if (_gridSettings) shell->SetPalette(&_gridSettings->DepthMaterials());
    _fractionsList.emplace_back(shell);
  }
  _shellsAsBuilt = _fractionsList;
}

void BallFractionManager::ResetFractions() {
  std::fill(amountForEachDepth.begin(), amountForEachDepth.end(), 0);
  filledAmount = 0;
  if (buildShells) return;  // not built yet: as new
  // Undoes the rotations: shells left in the order 1, 2, 0 go back to 0, 1, 2.
  _fractionsList = _shellsAsBuilt;
  for (const auto& handle : _fractionsList) {
    if (BallFractions* shell = handle.Get()) shell->ResetParts();
  }
  RescaleandDisableAllLastFractions();
}

void BallFractionManager::EnsureShells() {
  if (!buildShells) return;
  // Moved out and cleared before it runs, so the shells are built once and a call from inside the
  // build returns at the top.
  const std::function<void(BallFractionManager&)> build = std::move(buildShells);
  buildShells = nullptr;
  {
    Engine::World::BuildScope scope(world());
    build(*this);
  }
  CollectShells();
  if (_fractionsList.empty()) {
    world().log().Error("BallFractionManager on '" + name() + "': the ball's template builds no fraction shell");
  }
  RescaleandDisableAllLastFractions();
}

int BallFractionManager::TotalFraction() const {
  return std::accumulate(amountForEachDepth.begin(), amountForEachDepth.end(), 0);
}

void BallFractionManager::AddFractions(std::span<const int> brokenDepths) {
  EnsureShells();
  for (size_t d = 0; d < brokenDepths.size(); ++d) {
    for (int k = 0; k < brokenDepths[d]; ++k) AddNewFraction(static_cast<int>(d));
  }
}

void BallFractionManager::AddNewFraction(int index) {
  if (index < 0 || index >= static_cast<int>(amountForEachDepth.size())) {
    // The grid never breaks layer maxDepth (a cell stops there), so nothing of it is counted.
    world().log().Warning("BallFractionManager on '" + name() + "': no broken layer of depth " + std::to_string(index));
    return;
  }
  if (!_fractionsList.empty()) {
    const size_t shell = static_cast<size_t>(std::clamp(filledAmount, 0, static_cast<int>(_fractionsList.size()) - 1));
    if (BallFractions* fractions = _fractionsList[shell].Get()) {
      // OnFill runs inside Add, before the count below goes up, so TotalFraction does not yet
      // include the piece that filled the shell.
      fractions->Add(_gridSettings->DepthColor(index), [this] { OnFill(); });
    }
  }
  ++amountForEachDepth[static_cast<size_t>(index)];
}

void BallFractionManager::OnFill() {
  // With three shells last is 2: the first fill moves the index to 1, the second to 2 and rotates,
  // and every later fill stays at 2 and rotates again.
  const int last = static_cast<int>(_fractionsList.size()) - 1;
  filledAmount = std::clamp(filledAmount + 1, 0, std::max(last, 0));
  if (filledAmount != last) return;
  // Has to come before the rotation: it skips place 0, the shell about to jump to the outside, and
  // shrinks the ones that move inwards.
  PlayScaleTween();
  ReArrangeFractionsList();
  RescaleandDisableAllLastFractions();
}

void BallFractionManager::PlayScaleTween() {
  for (size_t i = 1; i < _fractionsList.size(); ++i) {
    if (BallFractions* shell = _fractionsList[i].Get()) shell->PlayScaleTween(ScaleDiff, timeToReScale);
  }
}

void BallFractionManager::ReArrangeFractionsList() {
  if (_fractionsList.empty()) return;
  Engine::Handle<BallFractions> innermost = _fractionsList.front();
  std::rotate(_fractionsList.begin(), _fractionsList.begin() + 1, _fractionsList.end());
  if (BallFractions* shell = innermost.Get()) shell->HideAllParts();
}

void BallFractionManager::RescaleandDisableAllLastFractions() {
  if (_fractionsList.empty()) return;
  if (BallFractions* outermost = _fractionsList.back().Get()) {
    // Three shells give 0.75 + 0.1 * 2 = 0.95; a single one gives 0.75.
    const float scale = startScale + ScaleDiff * static_cast<float>(_fractionsList.size() - 1);
    outermost->transform().SetLocalScale(glm::vec3(scale));
  }
}

}  // namespace Zephlark::Game
