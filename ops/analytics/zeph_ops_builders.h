#pragma once
// Builds the ops services' objects in code: the analytics overlay, the ops root that keeps the ads
// facade and the overlay across scene loads, and the demo screen.

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "ops/analytics/zeph_analytics.h"
#include "ops/analytics/zeph_ops.h"
#include "ops/analytics/zeph_ops_demo.h"

namespace Zephlark::Verdalis {

// Names of the objects the builders make.
inline constexpr const char* AnalyticsMessageCanvasName = "AnalyticsMessageCanvas";
inline constexpr const char* RequestInterstitialButtonName = "RequestInterstitialButton";
inline constexpr const char* RequestRewardedButtonName = "RequestRewardedButton";
// Sort order of the overlay's canvas: over the menus, under the simulated ads.
inline constexpr int AnalyticsOverlaySortOrder = 900;

// An object "ZephAnalytics" with the overlay, its canvas a hidden child with a banner-like strip
// at the top of the screen that takes no presses.
ZephAnalytics& BuildZephAnalytics(Engine::World& world, Engine::Transform* parent = nullptr,
                                  float messageDuration = 2.0f);
// A root "ZephOps" kept across scene loads, carrying the ads facade with its panels and the overlay.
ZephOps& BuildZephOps(Engine::World& world);
// The demo screen: a canvas with the two request buttons bound to the demo and its three texts.
ZephOpsDemo& BuildZephOpsDemo(Engine::World& world, Engine::Transform* parent = nullptr);

}  // namespace Zephlark::Verdalis
