#pragma once
// Builds the simulated ad screens and the ads facade in code, for the level base and the app: each
// panel is a full-screen canvas over every other UI, inactive until an ad shows. The facade's
// object carries both panels as children, so keeping it across scene loads keeps them too.

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "ops/fake_interstitial_ad.h"
#include "ops/fake_rewarded_ad.h"
#include "ops/zeph_ads.h"

namespace Zephlark::Verdalis {

// Names of the objects the builders make, for finding them under a panel.
inline constexpr const char* FakeAdCountdownName = "Countdown";
inline constexpr const char* QuickWatchButtonName = "QuickWatchButton";
inline constexpr const char* RefuseButtonName = "RefuseButton";
// Sort order of the panels' canvases: above every menu and the HUD.
inline constexpr int FakeAdSortOrder = 1000;

// A countdown panel with no buttons.
FakeInterstitialAd& BuildFakeInterstitialAd(Engine::World& world, Engine::Transform* parent = nullptr);
// A countdown panel with the quick-watch and refuse buttons bound to the panel's handlers.
FakeRewardedAd& BuildFakeRewardedAd(Engine::World& world, Engine::Transform* parent = nullptr);
// An object "ZephAds" with the facade and both panels wired in.
ZephAds& BuildZephAds(Engine::World& world, Engine::Transform* parent = nullptr);

}  // namespace Zephlark::Verdalis
