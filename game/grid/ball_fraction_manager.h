#pragma once
// A ball's fraction display: nested shells, innermost first, that turn every grid layer the ball
// breaks into one coloured piece. Pieces fill the shells from the inside out; once the outermost
// is reached, every time it fills the shells move one step inwards and the innermost comes back
// empty on the outside, so the outermost is always the one filling. TotalFraction, the number of
// pieces received, decides how many plinko balls the ball releases in the grinder.

#include <functional>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/grid/ball_fractions.h"

namespace Zephlark::Game {

class GridSettings;

class BallFractionManager final : public Engine::Behaviour {
 public:
  static constexpr float startScale = 0.75f;  // uniform scale of the innermost shell
  static constexpr float ScaleDiff = 0.1f;    // scale step between neighbouring shells

  std::vector<int> amountForEachDepth;  // pieces received per broken depth (maxDepth entries)
  int filledAmount = 0;                 // index of the shell that receives new pieces
  float timeToReScale = 0.2f;           // seconds of the shrink when the shells rotate

  BallFractionManager() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  // Builds the shells under this object; set by the ball's template. The shells are built when the
  // ball leaves the queue (EnsureShells), not when it is made: a queued ball shows no fractions,
  // and a queue that every pickup lengthens would otherwise carry each ball's hundreds of parts.
  std::function<void(BallFractionManager&)> buildShells;

  // Takes the grid settings and the shells of its active child objects, in hierarchy order.
  void OnCreated() override;
  // Builds the shells with buildShells if that has not happened yet, and takes them.
  void EnsureShells();
  void OnFirstFrame() override { RescaleandDisableAllLastFractions(); }

  // One piece per broken layer: brokenDepths[d] pieces of depth d, from depth 0 upward.
  void AddFractions(std::span<const int> brokenDepths);
  // One piece of depth `index` to the shell at filledAmount.
  void AddNewFraction(int index);
  // A shell filled: the next one receives pieces; at the outermost, the shells rotate.
  void OnFill();
  // Every shell but the innermost shrinks one step.
  void PlayScaleTween();
  // The innermost shell moves to the outside, its hidden parts hidden.
  void ReArrangeFractionsList();
  // The outermost shell takes the outermost scale.
  void RescaleandDisableAllLastFractions();

  // Empty again, as built (for a ball used again): no piece received, every shell hidden, in its
  // first order and at its first scale. Nothing to do before the shells are built.
  void ResetFractions();

  // Pieces received since the ball was created (or last reset).
  int TotalFraction() const;
  // The shells, innermost first.
  const std::vector<Engine::Handle<BallFractions>>& fractionsList() const { return _fractionsList; }

 private:
  void CollectShells();

  std::vector<Engine::Handle<BallFractions>> _fractionsList;
  std::vector<Engine::Handle<BallFractions>> _shellsAsBuilt;  // _fractionsList before any rotation
  GridSettings* _gridSettings = nullptr;
};

}  // namespace Zephlark::Game
