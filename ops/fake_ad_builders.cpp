/*
 * Assembles the simulated ad screens object by object: a canvas with a backdrop, then labels, the
 * ad component and, for the rewarded ad, its buttons. Each panel is wired completely and then
 * switched off, and stays so until its Display turns it on. The facade builder creates both panels
 * under its own object and stores them in the facade. Every public builder opens a BuildScope that
 * lasts until it returns.
 */
#include "ops/fake_ad_builders.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builders.h"

namespace Zephlark::Verdalis {

namespace {

using Engine::GameObject;

// Red, green, blue and alpha from 0 to 1; at alpha 0.94 a trace of the scene still shows through
// the shade.
constexpr glm::vec4 kShade{0.08f, 0.09f, 0.16f, 0.94f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRewardGreen{0.18f, 0.78f, 0.36f, 1.0f};
constexpr glm::vec4 kRefuseGrey{0.55f, 0.57f, 0.64f, 1.0f};

// A full-screen canvas that swallows every press while shown.
GameObject& MakePanel(Engine::World& world, const char* name, Engine::Transform* parent) {
  GameObject& panel = world.CreateGameObject(name, parent);
  Engine::Canvas& canvas = panel.AddComponent<Engine::Canvas>();
  // At 1000 this lies over the analytics overlay, which sorts at 900.
  canvas.sortOrder = FakeAdSortOrder;
  // Goes in first, so the labels and buttons added by the builders follow it in child order.
  Engine::UiBuild::Backdrop(world, panel.transform(), "Shade", kShade);
  return panel;
}

Engine::Text& MakeLabel(Engine::World& world, Engine::Transform& parent, const char* name, const std::string& text,
                        glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, int fontSize) {
  Engine::Text& label = Engine::UiBuild::Label(world, parent, name, anchor, offset, size, fontSize, kWhite);
  label.text = text;
  return label;
}

Engine::Button& MakeButton(Engine::World& world, Engine::Transform& parent, const char* name, const char* caption,
                           glm::vec2 offset, glm::vec4 colour) {
  // The anchor is the middle of the bottom edge, so a positive y offset moves the button up the
  // screen.
  Engine::Button& button = Engine::UiBuild::Control<Engine::Button>(world, parent, name, {0.5f, 0.0f}, offset,
                                                                    {420.0f, 120.0f}, colour);
  // The caption box is 20 units smaller than the button both ways, which leaves a margin of 10 on
  // each side.
  MakeLabel(world, button.transform(), "Label", caption, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 100.0f}, 44);
  return button;
}

}  // namespace

FakeInterstitialAd& BuildFakeInterstitialAd(Engine::World& world, Engine::Transform* parent) {
  Engine::World::BuildScope scope(world);
  GameObject& panel = MakePanel(world, "FakeInterstitialAd", parent);
  MakeLabel(world, panel.transform(), "Title", "Advertisement", {0.5f, 1.0f}, {0.0f, -200.0f}, {640.0f, 80.0f}, 48);
  // Starts empty because the countdown writes its first value as soon as the ad is displayed.
  Engine::Text& countdown = MakeLabel(world, panel.transform(), FakeAdCountdownName, "", {0.5f, 0.5f}, {0.0f, 0.0f},
                                      {300.0f, 200.0f}, 140);
  FakeInterstitialAd& ad = panel.AddComponent<FakeInterstitialAd>();
  ad.countdownText = &countdown;
  // Comes last, once the component and its label are in place; the caller receives a hidden panel.
  panel.SetActive(false);
  return ad;
}

FakeRewardedAd& BuildFakeRewardedAd(Engine::World& world, Engine::Transform* parent) {
  Engine::World::BuildScope scope(world);
  GameObject& panel = MakePanel(world, "FakeRewardedAd", parent);
  MakeLabel(world, panel.transform(), "Title", "Watch to earn your reward", {0.5f, 1.0f}, {0.0f, -200.0f},
            {640.0f, 80.0f}, 44);
  Engine::Text& countdown = MakeLabel(world, panel.transform(), FakeAdCountdownName, "", {0.5f, 0.5f},
                                      {0.0f, 80.0f}, {300.0f, 200.0f}, 140);
  FakeRewardedAd& ad = panel.AddComponent<FakeRewardedAd>();
  ad.countdownText = &countdown;
  // The click handlers capture this handle rather than the reference, so a press after the ad
  // component is gone does nothing.
  Engine::Handle<FakeRewardedAd> handle(&ad);
  Engine::Button& quick = MakeButton(world, panel.transform(), QuickWatchButtonName, "Get reward now",
                                     {0.0f, 360.0f}, kRewardGreen);
  quick.onClick.AddListener([handle] {
    if (FakeRewardedAd* a = handle.Get()) a->OnQuickWatchButtonClicked();
  });
  // Sits 160 units below the quick-watch button (360 - 200); with both 120 high, a gap of 40
  // remains between them.
  Engine::Button& refuse = MakeButton(world, panel.transform(), RefuseButtonName, "No thanks", {0.0f, 200.0f},
                                      kRefuseGrey);
  refuse.onClick.AddListener([handle] {
    if (FakeRewardedAd* a = handle.Get()) a->OnRefuseButtonClicked();
  });
  panel.SetActive(false);
  return ad;
}

ZephAds& BuildZephAds(Engine::World& world, Engine::Transform* parent) {
  Engine::World::BuildScope scope(world);
  GameObject& go = world.CreateGameObject("ZephAds", parent);
  ZephAds& ads = go.AddComponent<ZephAds>();
  // The panels are built after the facade component, so its two panel fields are filled only from
  // here on. Both panels come back inactive while the facade's own object stays active.
  ads.fakeInterstitialAd = &BuildFakeInterstitialAd(world, &go.transform());
  ads.fakeRewardedAd = &BuildFakeRewardedAd(world, &go.transform());
  return ads;
}

}  // namespace Zephlark::Verdalis
