#pragma once
// The three ad blockers of the cheat menu, each writing one ad relation: no interstitials, no
// rewarded ads, or no ads at all.

#include "devtools/cheats/add_blocker.h"

namespace Zephlark::Game::Cheats {

class InterstitialAdBlocker final : public AddBlocker {
 public:
  void BlockSelectedLevel() override { SetRelationOnSelectedLevel(Orlimo::LevelAdRelation::NoInterstitial); }
  void BlockAllLevels() override { SetRelationOnAllLevels(Orlimo::LevelAdRelation::NoInterstitial); }
};

class RewardedAdBlocker final : public AddBlocker {
 public:
  void BlockSelectedLevel() override { SetRelationOnSelectedLevel(Orlimo::LevelAdRelation::NoRewarded); }
  void BlockAllLevels() override { SetRelationOnAllLevels(Orlimo::LevelAdRelation::NoRewarded); }
};

class InterstitialAndRewardedAdBlocker final : public AddBlocker {
 public:
  void BlockSelectedLevel() override { SetRelationOnSelectedLevel(Orlimo::LevelAdRelation::NoAd); }
  void BlockAllLevels() override { SetRelationOnAllLevels(Orlimo::LevelAdRelation::NoAd); }
};

}  // namespace Zephlark::Game::Cheats
