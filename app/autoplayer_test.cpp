// The autoplayer plays like a finger on the glass: it presses what it can see, taps when asked,
// and steers with drags, all through the real input path.

#include "app/autoplayer.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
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
  // Start values beyond any pointer position, so the first drag event sets both. With no drag,
  // maxX - minX stays hugely negative and a sweep check fails.
  float minX = 1e9f, maxX = -1e9f;
  glm::vec2 pressedAt{0.0f}, releasedAt{0.0f};
  void OnPointerDown(const Engine::PointerEventData& e) override {
    ++downs;
    pressedAt = e.position;
  }
  void OnDrag(const Engine::PointerEventData& e) override {
    ++drags;
    minX = std::min(minX, e.position.x);
    maxX = std::max(maxX, e.position.x);
  }
  void OnPointerUp(const Engine::PointerEventData& e) override {
    ++ups;
    releasedAt = e.position;
  }
};

// Builds screens out of plain UI elements and lets the player loose on them frame by frame. The
// checks look at what arrived at the buttons and surfaces, so they cover the input path as well as
// the decisions.
class AutoplayerTest : public ::testing::Test {
 protected:
  // Has to stay the first member: canvas and player are built from it, and members are destroyed
  // in reverse order, so the player goes before the world it refers to.
  Engine::World world;
  Engine::Canvas& canvas = world.CreateGameObject("canvas").AddComponent<Engine::Canvas>();
  Autoplayer player{world, 1};

  AutoplayerTest() {
    player.lookAtTrack = [] { return std::optional<TrackView>(); };  // no run to see unless a case sets one
  }

  // Anchors and pivot sit at 0,0, so min is the element's own corner measured from its parent's
  // corner, and min + size / 2 is its centre. Without a parent it hangs directly under the canvas.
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
    // The label covers the whole button, so as a raycast target it would be hit in place of the
    // button's face.
    t.raycastTarget = false;
    return t;
  }
  // The size is fixed at 300 by 120, so the centre lies at min + (150, 60); ShoppingTest::Offer
  // relies on that. The listener keeps the clicks pointer, so the counter has to live as long as
  // frames are played.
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
      // Update comes first because the events it queues are taken in by the Input stage of the
      // Step that follows.
      player.Update();
      world.Step();
    }
  }
};

TEST_F(AutoplayerTest, PressesTheCallToActionAndLeavesOtherButtonsAlone) {
  int next = 0, shop = 0;
  // The mixed case still matches the call to action "NEXT", and lastAction keeps the spelling on
  // the button. The tap goes to the centre: 210 + 150 = 360 and 300 + 60 = 360.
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
  // At y 900 to 1020 this button lies clear of the popup, which ends at y 600, so being locked is
  // the one thing that rules it out.
  AddButton("CONTINUE", {210, 900}, &locked).SetInteractable(false);
  EXPECT_EQ(player.FindCallToAction(), nullptr);
  Play(30);
  EXPECT_EQ(covered, 0);
  EXPECT_EQ(locked, 0);
}

TEST_F(AutoplayerTest, TapsToPlayWhereNoButtonSits) {
  Engine::GameObject& area = Element("start area", {0, 0}, {720, 1280});
  // With alpha 0 the image is invisible but still a raycast target, which is what lets the surface
  // get pointer events. The other play areas here work the same way.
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

TEST_F(AutoplayerTest, APromptOnAScreenThatIsLeavingAsksForNothing) {
  // The start screen fading out after the tap: still drawn, its input already off.
  Engine::GameObject& leaving = Element("start screen", {0, 0}, {720, 1280});
  auto& group = leaving.AddComponent<Engine::CanvasGroup>();
  // At 0.8 the prompt is still readable: the same alpha passes in the last check, so the input
  // flags alone decide the first one.
  group.alpha = 0.8f;
  group.blocksRaycasts = false;
  group.interactable = false;
  Label(Element("prompt", {60, 200}, {600, 90}, &leaving.transform()), "TAP TO PLAY");
  EXPECT_FALSE(player.ScreenAsksForTap());
  group.blocksRaycasts = true;
  group.interactable = true;
  EXPECT_TRUE(player.ScreenAsksForTap()) << "the same prompt on a screen that takes input";
}

TEST_F(AutoplayerTest, SteersWithLongDragsAcrossTheScreen) {
  Engine::GameObject& area = Element("play area", {0, 0}, {720, 1280});
  area.AddComponent<Engine::Image>().color = {1, 1, 1, 0};
  DragSurface& surface = area.AddComponent<DragSurface>();
  // With steerFrames at 150 this plays 160 frames: the first drag runs its length and is released,
  // and the ten frames left are enough to press the next but not to end it.
  Play(player.steerFrames + 10);
  EXPECT_EQ(surface.downs, 2) << "one drag ended, the next began";
  EXPECT_EQ(surface.ups, 1);
  EXPECT_GT(surface.drags, player.steerFrames / 2);
  // With the default sweep of 0.35 the finger has to cover more than 720 * 0.35 = 252 pixels
  // between its extremes.
  EXPECT_GT(surface.maxX - surface.minX, 720.0f * player.steerSweep) << "it sweeps, not wobbles";
  EXPECT_EQ(player.steers(), 2);
}

// A character that follows the finger's travel since its press, a world unit per 50 pixels,
// from where the last drag left it, on a track from -2.5 to 2.5.
struct FakeRun {
  explicit FakeRun(Engine::World& w) : world(w) {}
  Engine::World& world;
  float characterX = 2.4f;
  // Where the character stood when the finger came down. Travel is measured from here, so a new
  // press does not make it jump back.
  float atPress = 2.4f;
  std::optional<float> aim;

  // Moves the character by the touch as the last Step left it, then reports what the player would
  // see. Pressed at 2.4 with the finger now 100 pixels to the left, it stands at 2.4 - 2 = 0.4. It
  // has to be called while the touch is in its Began phase, or atPress keeps the place of an
  // earlier drag. Without a touch the character stays put.
  std::optional<TrackView> Look() {
    if (const Engine::Touch* touch = world.Service<Engine::Input>().FindTouch(Autoplayer::FingerId)) {
      if (touch->phase == Engine::TouchPhase::Began) atPress = characterX;
      characterX = atPress + (touch->position.x - touch->pressPosition.x) / 50.0f;
    }
    // characterX is not clamped to the track, so steering too far shows up in the checks instead
    // of being hidden at the edge.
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
    // The character starts at 2.4, beyond the 2.1 allowed below, so the first 61 frames are left
    // out to give it time to come in from the edge.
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
  // Two lanes the character can reach, and one off the track: -3.0 is clamped to -2.5 + 0.6 =
  // -1.9, the nearest spot the edge margin permits.
  for (float aim : {-1.25f, 1.25f, -3.0f}) {
    FakeRun run{world};
    run.aim = aim;
    // Set anew in each round before Update runs again, because the lambda refers to this round's
    // run, which is gone when the round ends.
    player.lookAtTrack = [&] { return run.Look(); };
    for (int frame = 0; frame < 200; ++frame) {
      player.Update();
      world.Step();
    }
    const float reachable = std::clamp(aim, -2.5f + player.edgeMargin, 2.5f - player.edgeMargin);
    EXPECT_NEAR(run.characterX, reachable, 0.3f) << "aiming at " << aim;
  }
}

TEST_F(AutoplayerTest, ProfilesChangeHowItSteers) {
  // The default profile is the autoplayer as made; the balance players are others.
  const AutoplayerProfile standard = *AutoplayerProfile::Named("default");
  EXPECT_EQ(standard.reactionFrames, player.reactionFrames);
  EXPECT_EQ(standard.steerStepPixels, player.steerStepPixels);
  EXPECT_EQ(standard.lateFrames, player.lateFrames);
  EXPECT_EQ(standard.noticeChance, player.noticeChance);
  EXPECT_EQ(standard.buyMargin, player.buyMargin);
  for (std::string_view name : AutoplayerProfile::Names) EXPECT_TRUE(AutoplayerProfile::Named(name)) << name;
  EXPECT_FALSE(AutoplayerProfile::Named("expert"));

  Engine::GameObject& area = Element("play area", {0, 0}, {720, 1280});
  area.AddComponent<Engine::Image>().color = {1, 1, 1, 0};
  area.AddComponent<DragSurface>();
  // A player that never notices the best lane wanders instead of holding the door's lane.
  player.noticeChance = 0.0f;
  FakeRun run{world};
  run.aim = 1.25f;
  player.lookAtTrack = [&] { return run.Look(); };
  int offLane = 0;
  for (int frame = 0; frame < 1200; ++frame) {
    player.Update();
    world.Step();
    // Counts the frames spent more than half a unit from the lane. The limit of 300 is a quarter
    // of the 1200 played, far more than the way in from 2.4 should take.
    offLane += std::abs(run.characterX - 1.25f) > 0.5f ? 1 : 0;
  }
  EXPECT_GT(offLane, 300) << "it should miss the door's lane for long stretches";
}

TEST_F(AutoplayerTest, APromptEndsTheDrag) {
  Engine::GameObject& area = Element("play area", {0, 0}, {720, 1280});
  area.AddComponent<Engine::Image>().color = {1, 1, 1, 0};
  DragSurface& surface = area.AddComponent<DragSurface>();
  // Far enough into a steering drag for the finger to be down, and well short of the 150 frames
  // after which the drag would end by itself.
  Play(20);
  ASSERT_EQ(surface.downs, 1);
  int next = 0;
  AddButton("NEXT", {210, 100}, &next);
  // That makes 60 frames in all, still less than one steering drag, so the single release is the
  // button's doing. The tap that follows lands on the button and adds no press or release to the
  // surface.
  Play(20 + player.reactionFrames);
  EXPECT_EQ(surface.ups, 1) << "released when the button showed up";
  EXPECT_EQ(next, 1);
}

TEST(ReadPrice, ReadsWhatTheSackButtonShows) {
  // "FREE" is a price of zero, which differs from no price at all. A number with something after
  // it is refused as a whole: "$ 20k" must not be read as 20.
  const struct {
    const char* text;
    std::optional<float> price;
  } cases[] = {{"FREE", 0.0f}, {"$ 200", 200.0f}, {"$1500", 1500.0f}, {"80", 80.0f},
               {"BUY SACK", std::nullopt}, {"$ ", std::nullopt}, {"$ 20k", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ReadPrice(c.text), c.price) << '"' << c.text << '"';
}

// A shop that sells what the buttons of the fixture sell and counts the presses that reach them.
class ShoppingTest : public AutoplayerTest {
 protected:
  // What the player sees of the shop. The lambda returns a copy at each look, so a change a test
  // makes here counts from the next look on.
  ShopView shop;
  int presses = 0;

  ShoppingTest() {
    player.lookAtShop = [this] { return shop; };
  }
  // Adds a real button and the offer that points at its centre; the two have to agree or the press
  // misses. A press only counts up: money and prices stay as they are until the test changes them.
  void Offer(const char* what, float price, glm::vec2 min) {
    AddButton(what, min, &presses);
    shop.offers.push_back({min + glm::vec2(150, 60), price, what});
  }
};

TEST_F(ShoppingTest, BuysTheCheapestItCanPayForBeforeItPressesOn) {
  int next = 0;
  AddButton("NEXT", {210, 1000}, &next);
  // 100 pays for Damage at 80 and Distance at 50 but not for Fire Rate at 120, so the cheaper of
  // the two is expected although it was offered second.
  shop.money = 100;
  Offer("Damage", 80, {10, 100});
  Offer("Distance", 50, {400, 100});
  Offer("Fire Rate", 120, {10, 400});
  Play(5);
  EXPECT_EQ(player.lastAction(), "buy Distance for 50");
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(next, 0);
  shop.money = 50;  // what the purchase left
  shop.offers[1].price = 90;
  Play(player.reactionFrames + 5);
  EXPECT_EQ(presses, 1) << "nothing it can pay for any more";
  EXPECT_EQ(next, 1) << "so it goes on";
  EXPECT_EQ(player.purchases(), 1);
}

TEST_F(ShoppingTest, ACarefulBuyerWaitsUntilItHasItsMarginOverThePrice) {
  player.UseProfile(*AutoplayerProfile::Named("weak"));
  ASSERT_GT(player.buyMargin, 1.0f);
  int next = 0;
  AddButton("NEXT", {210, 1000}, &next);
  Offer("Distance", 50, {400, 100});
  // One short of the margin: enough for the price itself, yet the offer has to be passed over.
  // Exactly the margin, further down, has to be enough.
  shop.money = 50 * player.buyMargin - 1;
  Play(player.reactionFrames + 5);
  EXPECT_EQ(presses, 0) << "it could pay, but keeps its money";
  EXPECT_EQ(next, 1);
  shop.money = 50 * player.buyMargin;
  Play(player.reactionFrames + 5);
  EXPECT_EQ(presses, 1);
}

TEST_F(ShoppingTest, AShopThatTakesNoPressIsLeftAfterAFewTries) {
  int next = 0;
  AddButton("NEXT", {210, 1000}, &next);
  shop.money = 500;
  Offer("Damage", 80, {10, 100});  // the screen never changes: the purchase does not go through
  // With the defaults this is (20 + 3) * (3 + 2) = 115 frames, room for the three vain presses and
  // for the tap on NEXT after them.
  Play((player.reactionFrames + 3) * (player.fruitlessShopping + 2));
  EXPECT_EQ(presses, player.fruitlessShopping);
  // At least one, since the button stays on the screen after its press and may be tapped again in
  // the frames left.
  EXPECT_GE(next, 1);
}

TEST_F(ShoppingTest, DragsASackOntoAnotherOfItsLevel) {
  Engine::GameObject& area = Element("board", {0, 0}, {720, 1280});
  area.AddComponent<Engine::Image>().color = {1, 1, 1, 0};
  DragSurface& surface = area.AddComponent<DragSurface>();
  // Positions with levels 1, 0, 2 and 0. The only pair is level 0, at x 250 and x 550, with a sack
  // of another level between them that the drag has to pass over.
  shop.sacks = {{{100, 300}, 1}, {{250, 300}, 0}, {{400, 300}, 2}, {{550, 300}, 0}};
  Play(player.dragFrames + 6);
  EXPECT_EQ(player.lastAction(), "merge two level 0 sacks");
  EXPECT_EQ(surface.downs, 1);
  EXPECT_EQ(surface.ups, 1);
  EXPECT_EQ(surface.pressedAt, glm::vec2(550, 300)) << "the later sack of the pair is carried";
  EXPECT_EQ(surface.releasedAt, glm::vec2(250, 300)) << "onto the first";
  EXPECT_EQ(player.merges(), 1);
}

}  // namespace
}  // namespace Zephlark::App
