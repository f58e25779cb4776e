// The autoplayer plays like a finger on the glass: it presses what it can see, taps when asked,
// and steers with drags, all through the real input path.

#include "app/autoplayer.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Zephlark::App {
namespace {

// A play area that records what the finger did to it.
class DragSurface : public Engine::Behaviour,
                    public Engine::IPointerDownHandler,
                    public Engine::IDragHandler,
                    public Engine::IPointerUpHandler {
 public:
  int downs = 0, drags = 0, ups = 0;
  float minX = 1e9f, maxX = -1e9f;
  void OnPointerDown(const Engine::PointerEventData&) override { ++downs; }
  void OnDrag(const Engine::PointerEventData& e) override {
    ++drags;
    minX = std::min(minX, e.position.x);
    maxX = std::max(maxX, e.position.x);
  }
  void OnPointerUp(const Engine::PointerEventData&) override { ++ups; }
};

class AutoplayerTest : public ::testing::Test {
 protected:
  Engine::World world;
  Engine::Canvas& canvas = world.CreateGameObject("canvas").AddComponent<Engine::Canvas>();
  Autoplayer player{world, 1};

  AutoplayerTest() {
    player.lookAtTrack = [] { return std::optional<TrackView>(); };  // no run to see unless a case sets one
  }

  Engine::GameObject& Element(const char* name, glm::vec2 min, glm::vec2 size, Engine::Transform* parent = nullptr) {
    Engine::GameObject& go = world.CreateGameObject(name, parent ? parent : &canvas.transform());
    auto& rt = go.AddComponent<Engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = min;
    rt.sizeDelta = size;
    return go;
  }
  Engine::Text& Label(Engine::GameObject& on, const char* text) {
    Engine::GameObject& go = world.CreateGameObject("label", &on.transform());
    go.AddComponent<Engine::RectTransform>().Stretch();
    auto& t = go.AddComponent<Engine::Text>();
    t.text = text;
    t.raycastTarget = false;
    return t;
  }
  Engine::Button& AddButton(const char* label, glm::vec2 min, int* clicks) {
    Engine::GameObject& go = Element(label, min, {300, 120});
    auto& face = go.AddComponent<Engine::Image>();
    auto& button = go.AddComponent<Engine::Button>();
    button.targetGraphic = &face;
    button.onClick.AddListener([clicks] { ++*clicks; });
    Label(go, label);
    return button;
  }
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      player.Update();
      world.Step();
    }
  }
};

TEST_F(AutoplayerTest, PressesTheCallToActionAndLeavesOtherButtonsAlone) {
  int next = 0, shop = 0;
  AddButton("Next", {210, 300}, &next);
  AddButton("SHOP", {210, 600}, &shop);
  Play(10);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(shop, 0);
  EXPECT_EQ(player.lastAction(), "tap Next at 360,360");
  Play(player.reactionFrames - 5);
  EXPECT_EQ(next, 1) << "it waits for the next screen before it taps again";
}

TEST_F(AutoplayerTest, ButtonsItCannotSeeOrUseAreNotPressed) {
  int covered = 0, locked = 0;
  AddButton("NEXT", {210, 300}, &covered);
  Element("popup", {0, 200}, {720, 400}).AddComponent<Engine::Image>();  // drawn over the first button
  AddButton("CONTINUE", {210, 900}, &locked).SetInteractable(false);
  EXPECT_EQ(player.FindCallToAction(), nullptr);
  Play(30);
  EXPECT_EQ(covered, 0);
  EXPECT_EQ(locked, 0);
}

TEST_F(AutoplayerTest, TapsToPlayWhereNoButtonSits) {
  Engine::GameObject& area = Element("start area", {0, 0}, {720, 1280});
  area.AddComponent<Engine::Image>().color = {1, 1, 1, 0};
  DragSurface& surface = area.AddComponent<DragSurface>();
  int upgrade = 0;
  AddButton("UPGRADE", {210, 520}, &upgrade);  // over the middle of the screen
  Label(Element("prompt", {60, 200}, {600, 90}), "TAP TO PLAY");
  Play(5);
  EXPECT_EQ(surface.downs, 1);
  EXPECT_EQ(surface.ups, 1);
  EXPECT_EQ(upgrade, 0) << "the tap lands beside the start screen's own buttons";
  EXPECT_EQ(player.lastAction(), "tap to play");
}

TEST_F(AutoplayerTest, SteersWithLongDragsAcrossTheScreen) {
  Engine::GameObject& area = Element("play area", {0, 0}, {720, 1280});
  area.AddComponent<Engine::Image>().color = {1, 1, 1, 0};
  DragSurface& surface = area.AddComponent<DragSurface>();
  Play(player.steerFrames + 10);
  EXPECT_EQ(surface.downs, 2) << "one drag ended, the next began";
  EXPECT_EQ(surface.ups, 1);
  EXPECT_GT(surface.drags, player.steerFrames / 2);
  EXPECT_GT(surface.maxX - surface.minX, 720.0f * player.steerSweep) << "it sweeps, not wobbles";
  EXPECT_EQ(player.steers(), 2);
}

// A character that follows the finger's travel since its press, a world unit per 50 pixels,
// from where the last drag left it, on a track from -2.5 to 2.5.
struct FakeRun {
  Engine::World& world;
  float characterX = 2.4f;
  float atPress = 2.4f;
  std::optional<float> aim;

  std::optional<TrackView> Look() {
    if (const Engine::Touch* touch = world.Service<Engine::Input>().FindTouch(Autoplayer::FingerId)) {
      if (touch->phase == Engine::TouchPhase::Began) atPress = characterX;
      characterX = atPress + (touch->position.x - touch->pressPosition.x) / 50.0f;
    }
    return TrackView{characterX, -2.5f, 2.5f, aim};
  }
};

TEST_F(AutoplayerTest, SeeingTheTrackItKeepsTheCharacterOnIt) {
  Engine::GameObject& area = Element("play area", {0, 0}, {720, 1280});
  area.AddComponent<Engine::Image>().color = {1, 1, 1, 0};
  area.AddComponent<DragSurface>();
  FakeRun run{world};
  player.lookAtTrack = [&] { return run.Look(); };
  float lowest = 1e9f, highest = -1e9f;
  for (int frame = 0; frame < 1200; ++frame) {
    player.Update();
    world.Step();
    if (frame > 60) {
      lowest = std::min(lowest, run.characterX);
      highest = std::max(highest, run.characterX);
    }
  }
  EXPECT_GE(lowest, -2.5f + player.edgeMargin - 0.2f) << "never close to the left edge";
  EXPECT_LE(highest, 2.5f - player.edgeMargin + 0.2f) << "nor the right one";
  EXPECT_GT(highest - lowest, 2.0f) << "it moves across the track, it does not stand still";
}

TEST_F(AutoplayerTest, ItRunsThroughTheDoorItAimsFor) {
  Engine::GameObject& area = Element("play area", {0, 0}, {720, 1280});
  area.AddComponent<Engine::Image>().color = {1, 1, 1, 0};
  area.AddComponent<DragSurface>();
  for (float aim : {-1.25f, 1.25f, -3.0f}) {
    FakeRun run{world};
    run.aim = aim;
    player.lookAtTrack = [&] { return run.Look(); };
    for (int frame = 0; frame < 200; ++frame) {
      player.Update();
      world.Step();
    }
    const float reachable = std::clamp(aim, -2.5f + player.edgeMargin, 2.5f - player.edgeMargin);
    EXPECT_NEAR(run.characterX, reachable, 0.3f) << "aiming at " << aim;
  }
}

TEST_F(AutoplayerTest, APromptEndsTheDrag) {
  Engine::GameObject& area = Element("play area", {0, 0}, {720, 1280});
  area.AddComponent<Engine::Image>().color = {1, 1, 1, 0};
  DragSurface& surface = area.AddComponent<DragSurface>();
  Play(20);
  ASSERT_EQ(surface.downs, 1);
  int next = 0;
  AddButton("NEXT", {210, 100}, &next);
  Play(20 + player.reactionFrames);
  EXPECT_EQ(surface.ups, 1) << "released when the button showed up";
  EXPECT_EQ(next, 1);
}

}  // namespace
}  // namespace Zephlark::App
