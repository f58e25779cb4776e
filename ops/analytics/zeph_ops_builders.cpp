/*
 * Assembles the analytics overlay, the ops root and a demo screen in code, as objects with their
 * components and references wired up. BuildZephOps puts the ads objects and the overlay under one
 * root, while the demo is built separately. Each builder works inside a World::BuildScope and
 * returns the main component, which the world's objects own, not the caller.
 */
#include "ops/analytics/zeph_ops_builders.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builders.h"
#include "ops/fake_ad_builders.h"

namespace Zephlark::Verdalis {

namespace {

using Engine::GameObject;
using Engine::RectTransform;

// The alpha of 0.85 lets a little of the game show through the strip behind the message.
constexpr glm::vec4 kStrip{0.08f, 0.09f, 0.16f, 0.85f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kInterstitialBlue{0.22f, 0.47f, 0.95f, 1.0f};
constexpr glm::vec4 kRewardGreen{0.18f, 0.78f, 0.36f, 1.0f};
constexpr glm::vec4 kWarningRed{0.95f, 0.28f, 0.25f, 1.0f};

// Elements of the overlay and the demo sit by their anchor point (a top-anchored text hangs down
// from the top).
Engine::Text& MakeLabel(Engine::World& world, Engine::Transform& parent, const char* name, std::string text,
                        glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, int fontSize, glm::vec4 colour) {
  Engine::Text& label = Engine::UiBuild::Label(world, parent, name, anchor, offset, size, fontSize, colour, anchor);
  label.text = std::move(text);
  return label;
}

// Buttons hang from the centre of the parent and are 130 units high. The demo's offsets of 90 and
// -90 put them 180 apart, which leaves a gap of 50 between them.
Engine::Button& MakeButton(Engine::World& world, Engine::Transform& parent, const char* name, const char* caption,
                           glm::vec2 offset, glm::vec4 colour) {
  Engine::Button& button = Engine::UiBuild::Control<Engine::Button>(world, parent, name, {0.5f, 0.5f}, offset,
                                                                    {460.0f, 130.0f}, colour);
  MakeLabel(world, button.transform(), "Label", caption, {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 110.0f}, 44, kWhite);
  return button;
}

}  // namespace

// The component sits on the root and the canvas on a child. Hiding deactivates only the child, so
// the root stays active and goes on receiving events.
ZephAnalytics& BuildZephAnalytics(Engine::World& world, Engine::Transform* parent, float messageDuration) {
  Engine::World::BuildScope scope(world);
  GameObject& root = world.CreateGameObject("ZephAnalytics", parent);
  GameObject& overlay = world.CreateGameObject(AnalyticsMessageCanvasName, &root.transform());
  Engine::Canvas& canvas = overlay.AddComponent<Engine::Canvas>();
  canvas.sortOrder = AnalyticsOverlaySortOrder;
  GameObject& strip = world.CreateGameObject("Strip", &overlay.transform());
  RectTransform& rt = strip.AddComponent<RectTransform>();
  // The anchors span the whole top edge, so a width of 0 in sizeDelta means exactly the parent's
  // width, and the height is a fixed 220. The pivot at the top makes the strip hang down from that
  // edge.
  rt.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rt.pivot = {0.5f, 1.0f};
  rt.sizeDelta = {0.0f, 220.0f};
  Engine::Image& background = strip.AddComponent<Engine::Image>();
  background.color = kStrip;
  // The strip takes no pointer input, so controls beneath it can still be pressed while a message
  // is up.
  background.raycastTarget = false;
  Engine::Text& message = MakeLabel(world, strip.transform(), "Message", "", {0.5f, 0.5f}, {0.0f, 0.0f},
                                    {680.0f, 200.0f}, 30, kWhite);
  ZephAnalytics& analytics = root.AddComponent<ZephAnalytics>();
  analytics.analyticsMessageDuration = messageDuration;
  analytics.analyticsMessageCanvas = &canvas;
  analytics.analyticsMessageText = &message;
  // Hidden last, once everything is in place; the first message activates it.
  overlay.SetActive(false);
  return analytics;
}

ZephOps& BuildZephOps(Engine::World& world) {
  Engine::World::BuildScope scope(world);
  // Created without a parent because ZephOps asks the world to keep this object across scene
  // loads, which works for root objects only.
  GameObject& root = world.CreateGameObject("ZephOps");
  ZephOps& ops = root.AddComponent<ZephOps>();
  BuildZephAds(world, &root.transform());
  // No duration is passed, so the declared default applies.
  BuildZephAnalytics(world, &root.transform());
  return ops;
}

// Builds the labels first, then two buttons whose clicks are passed to the demo component, and
// stores references to all of them in it.
ZephOpsDemo& BuildZephOpsDemo(Engine::World& world, Engine::Transform* parent) {
  Engine::World::BuildScope scope(world);
  GameObject& screen = world.CreateGameObject("ZephOpsDemo", parent);
  screen.AddComponent<Engine::Canvas>();
  ZephOpsDemo& demo = screen.AddComponent<ZephOpsDemo>();
  Engine::Transform& t = screen.transform();
  // Anchored at the top, so the negative offset moves the text down: this one starts 160 units
  // below the edge and the counter 260.
  demo.upgradeLevelText = &MakeLabel(world, t, "UpgradeLevel", "Upgrade level 0", {0.5f, 1.0f}, {0.0f, -160.0f},
                                     {640.0f, 80.0f}, 48, kWhite);
  demo.interstitialCounterText = &MakeLabel(world, t, "InterstitialCounter", "", {0.5f, 1.0f}, {0.0f, -260.0f},
                                            {640.0f, 70.0f}, 36, kWhite);
  // Anchored at the bottom instead, so the positive offset raises it 200 units.
  demo.adNotLoadedYetText = &MakeLabel(world, t, "AdNotLoadedYet", "Ad not loaded yet", {0.5f, 0.0f},
                                       {0.0f, 200.0f}, {640.0f, 70.0f}, 40, kWarningRed);
  // The click listeners capture this handle rather than a reference, so a click after the demo is
  // destroyed does nothing.
  Engine::Handle<ZephOpsDemo> handle(&demo);
  Engine::Button& interstitial =
      MakeButton(world, t, RequestInterstitialButtonName, "Interstitial", {0.0f, 90.0f}, kInterstitialBlue);
  interstitial.onClick.AddListener([handle] {
    if (ZephOpsDemo* d = handle.Get()) d->OnInterstitialRequestButtonClicked();
  });
  Engine::Button& rewarded =
      MakeButton(world, t, RequestRewardedButtonName, "Rewarded", {0.0f, -90.0f}, kRewardGreen);
  rewarded.onClick.AddListener([handle] {
    if (ZephOpsDemo* d = handle.Get()) d->OnRewardedRequestButtonClicked();
  });
  demo.requestInterstitialButton = &interstitial;
  demo.requestRewardedButton = &rewarded;
  return demo;
}

}  // namespace Zephlark::Verdalis
