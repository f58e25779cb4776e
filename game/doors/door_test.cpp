#include "game/doors/door.h"

#include <gtest/gtest.h>

#include "economy/ui/resource_ui.h"
#include "engine/ui/text.h"

#include "engine/assets/asset_error.h"

#include "engine/standins/animator.h"
#include "engine/standins/audio_source.h"
#include "engine/standins/text_label_3d.h"
#include "framework/events/event_bus.h"
#include "framework/events/level_flow_events.h"
#include "game/doors/damage_door_data.h"
#include "game/doors/distance_door_data.h"
#include "game/doors/door_data.h"
#include "game/doors/door_pass_feedback.h"
#include "game/doors/fire_rate_door_data.h"
#include "game/doors/door_test_support.h"
#include "game/doors/door_visual.h"
#include "game/doors/hole_controller.h"
#include "game/doors/door_flash.h"
#include "game/grid/grid_modifier.h"

namespace Zephlark::Game {
namespace {

using DoorTests::DoorWorld;
using DoorTests::DrawnColor;
using DoorTests::RunnerEventRecorder;

// With the template's default holes at local z -7, -5 and -3, the small, medium and big hole lie
// at world z 13, 15 and 17. The positions and times in the tests below are worked out from these.
constexpr float DoorZ = 20.0f;

class DoorTest : public ::testing::Test {
 protected:
  Engine::GameObject& PlaceDoor(const std::string& kind, float initialValue) {
    return env.Place("Door", R"({"doorData": ")" + kind + R"(", "initialValue": )" + Orlimo::ToText(initialValue) + "}",
                     {0.0f, 0.0f, DoorZ});
  }
  static DoorVisual& VisualOf(Engine::GameObject& door) { return *door.GetComponent<DoorVisual>(); }
  static std::string ValueText(Engine::GameObject& door) { return VisualOf(door).shownValueTMP->text; }
  // "green" / "red" by the frame's and the panel's materials, "mixed" when they disagree.
  std::string Colour(Engine::GameObject& door) {
    const DoorSettings& s = DoorSettings::Instance();
    DoorVisual& v = VisualOf(door);
    auto isMaterial = [](const Engine::Renderer* r, const MaterialAsset* m) {
      return r && r->sharedMaterial() == m->material();
    };
    bool green = isMaterial(v.fadeBackgroundMesh.Get(), s.greenDoorBackground);
    bool red = isMaterial(v.fadeBackgroundMesh.Get(), s.redDoorBackGround);
    for (const auto& part : v.opaqueParts) {
      green = green && isMaterial(part.Get(), s.greenDoorMain);
      red = red && isMaterial(part.Get(), s.redDoorMain);
    }
    return green ? "green" : red ? "red" : "mixed";
  }
  // Each of the door's holes adds "<hole> <value>" to `raised` as a ball sinks into it.
  void RecordHolesRaising(Engine::GameObject& door, std::vector<std::string>& raised) {
    for (const char* name : {"SmallHole", "MediumHole", "BigHole"}) {
      Hole(door, name).onBallMovedToHole.Add([&raised, name](int v) {
        raised.push_back(std::string(name) + " " + std::to_string(v));
      });
    }
  }
  HoleController& Hole(Engine::GameObject& door, const char* name) {
    return *door.transform().Find(std::string("Holes/") + name)->gameObject().GetComponent<HoleController>();
  }
  // A thrown ball rolling at 10 units a second from z = 10 along x.
  ThrowableBall& Throw(float size, float x = 0.0f) {
    return env.MakeBall({x, 0.3f, 10.0f}, size, BallState::Thrown);
  }

  // The test framework builds a new fixture for each test, so assets, objects and preferences
  // start fresh per test, but not per case inside a test's loop.
  DoorWorld env;
};

TEST_F(DoorTest, ShownValueRoundsHalvesToEvenAndColoursBySign) {
  struct Case {
    float initialValue;
    float multiplier;
    const char* shown;
    const char* colour;
    const char* text;  // what passing adds to the distance, as the door writes it
  };
  const Case cases[] = {
      {-2.5f, 1, "-2", "red", "-2.5"}, {3.5f, 1, "4", "green", "+3.5"},  {0.4f, 1, "0", "red", "+0.4"},
      {2.5f, 1, "2", "green", "+2.5"}, {-0.4f, 1, "0", "red", "-0.4"},   {0.5f, 10, "5", "green", "+0.5"},
      {0.0f, 1, "0", "red", "0"},      {-3.0f, 1, "-3", "red", "-3"},    {1.25f, 2, "2", "green", "+1.25"},
  };
  int i = 0;
  for (const Case& c : cases) {
    const std::string kind = "doors/Case" + std::to_string(i++);
    env.WriteKind(kind, "DistanceDoorData", c.multiplier, 1);
    Engine::GameObject& door = PlaceDoor(kind, c.initialValue);
    env.world.Step();  // the visual's first frame
    SCOPED_TRACE(Orlimo::ToText(c.initialValue) + " x " + Orlimo::ToText(c.multiplier));
    EXPECT_EQ(door.GetComponent<Door>()->GetShownValue(), std::stof(c.shown));
    EXPECT_EQ(ValueText(door), c.text);
    EXPECT_EQ(Colour(door), c.colour);
    EXPECT_EQ(VisualOf(door).increaseRateTMP->text, "0");
  }
}

TEST_F(DoorTest, TitleOrIconShowsAsTheKindSays) {
  // The kind has both a header and an icon, so the test shows that the icon flag wins: it hides
  // the header and the increase rate text as well.
  env.content.Write("doors/Iconic", R"({"type": "DamageDoorData", "multiplier": 1, "additionToGates": 1,
      "header": "Power", "isIconEnabled": true, "Icon": "icon_power"})");
  Engine::GameObject& iconic = PlaceDoor("doors/Iconic", 1);
  Engine::GameObject& titled = PlaceDoor("doors/Damage", 1);
  env.world.Step();
  EXPECT_TRUE(VisualOf(iconic).spriteRenderer()->enabled());
  EXPECT_FALSE(VisualOf(iconic).headerTMP->enabled());
  EXPECT_FALSE(VisualOf(iconic).increaseRateTMP->enabled());
  EXPECT_FALSE(VisualOf(titled).spriteRenderer()->enabled());
  EXPECT_TRUE(VisualOf(titled).headerTMP->enabled());
  EXPECT_EQ(VisualOf(titled).headerTMP->text, "Power");
}

TEST_F(DoorTest, EveryHitAddsTheFixedIncreaseWhateverTheHoleAndTheLookFollows) {
  env.WriteKind("doors/Damage2", "DamageDoorData", 1, 2);
  Engine::GameObject& doorObject = PlaceDoor("doors/Damage2", -1);
  Door& door = *doorObject.GetComponent<Door>();
  std::vector<float> shown;
  door.OnDamage.Add([&](float v) { shown.push_back(v); });
  env.world.Step();
  EXPECT_EQ(Colour(doorObject), "red");

  std::vector<std::string> looks;
  door.OnDamage.Add([&](float) { looks.push_back(ValueText(doorObject) + " " + Colour(doorObject)); });
  door.OnHit(1);  // small
  door.OnHit(5);  // big
  door.OnHit(3);  // medium
  EXPECT_FLOAT_EQ(door.initialValue, 5.0f);
  EXPECT_EQ(shown, (std::vector<float>{1, 3, 5}));
  // The visual listened before the test's second listener, so the texts read the new value.
  EXPECT_EQ(looks, (std::vector<std::string>{"+1 green", "+3 green", "+5 green"}));
  EXPECT_TRUE(door.isHitEver());
  EXPECT_EQ(doorObject.GetComponent<Engine::AudioSource>()->playCount(), 3);
}

TEST_F(DoorTest, ConsecutiveHitsCompleteTheRunningPunchBeforeTheNext) {
  Engine::GameObject& doorObject = PlaceDoor("doors/Damage", 0);
  Door& door = *doorObject.GetComponent<Door>();
  env.world.Step();
  door.OnHit(1);
  env.world.StepFrames(2);  // mid-punch: the scale is off 1
  // Makes sure the second hit really lands during a punch; without this the final check could pass
  // with no overlap at all.
  EXPECT_NE(doorObject.transform().localScale(), glm::vec3(1.0f));
  door.OnHit(1);  // the first punch completes (back to 1) before the second starts from there
  // Long enough for the second punch to end. Had it started from the off-1 scale of the first, it
  // would settle there, and repeated hits would slowly deform the door.
  env.world.StepFrames(30);
  EXPECT_EQ(doorObject.transform().localScale(), glm::vec3(1.0f));
}

TEST_F(DoorTest, HolesSwallowFittingThrownBallsAndRaiseTheirDoor) {
  env.WriteKind("doors/Damage2", "DamageDoorData", 1, 2);
  Engine::GameObject& doorObject = PlaceDoor("doors/Damage2", 0);
  Door& door = *doorObject.GetComponent<Door>();
  std::vector<std::string> raised;
  RecordHolesRaising(doorObject, raised);
  env.world.Step();

  // Size 1.5 fits the small hole (the first one met); 2.5 only the medium and the big one; 3 the big.
  ThrowableBall& small = Throw(1.5f);
  env.StepSeconds(1.5f);
  ThrowableBall& medium = Throw(2.5f);
  env.StepSeconds(1.5f);
  ThrowableBall& big = Throw(3.0f);
  env.StepSeconds(1.5f);
  EXPECT_EQ(raised, (std::vector<std::string>{"SmallHole 1", "MediumHole 3", "BigHole 5"}));
  EXPECT_FLOAT_EQ(door.initialValue, 6.0f);
  EXPECT_EQ(ValueText(doorObject), "+6");
  EXPECT_EQ(Colour(doorObject), "green");
  for (ThrowableBall* ball : {&small, &medium, &big}) {
    EXPECT_FALSE(ball->enabled());
    EXPECT_TRUE(ball->isMovingToHole());
  }
  // Pulled to the hole's centre in x and z, then sinking.
  const glm::vec3 smallHole = Hole(doorObject, "SmallHole").transform().position();
  EXPECT_NEAR(small.transform().position().x, smallHole.x, 1e-4f);
  EXPECT_NEAR(small.transform().position().z, smallHole.z, 1e-4f);
  EXPECT_LT(small.transform().position().y, 0.3f - 1.0f);
  // Its size froze when it was taken; the scale shrank by 0.2 from there.
  EXPECT_NEAR(small.transform().localScale().x, small.GetCurrentScale() - 0.2f, 1e-4f);

  // The character runs through: the lids close the holes, the lane narrows and widens again, and
  // the door gives its internal value once.
  RunnerEventRecorder events;
  Engine::GameObject& character = env.MakeCharacter({0.0f, 0.0f, 5.0f}, 10.0f);
  auto& shooter = *character.GetComponent<PlayerShooterController>();
  shooter.SetBasePower(1.0f);
  int collided = 0;
  door.OnCollideWithPlayer.Add([&] { ++collided; });
  env.StepSeconds(1.3f);  // z = 18: over the lids, short of the door
  for (const char* name : {"SmallHole", "MediumHole", "BigHole"}) {
    HoleController& hole = Hole(doorObject, name);
    EXPECT_EQ(hole.GetComponent<Engine::Animator>()->currentStateName(), "Closed") << name;
    EXPECT_FALSE(hole.GetComponent<Engine::Collider>()->enabled()) << name;
  }
  EXPECT_EQ(collided, 0);
  env.StepSeconds(0.45f);  // z = 22.5: through the door and its exit
  EXPECT_EQ(collided, 1);
  EXPECT_FLOAT_EQ(shooter.BasePower(), 7.0f);
  EXPECT_EQ(events.events, (std::vector<std::string>{"limit -0.80 0.80", "unlimit"}));
  env.StepSeconds(0.2f);
  EXPECT_EQ(env.world.FindGameObject("Door"), nullptr);
}

TEST_F(DoorTest, APullCutShortByItsBallGoingLeavesTheNextPullItsOwnHoleAndDepth) {
  env.WriteKind("doors/Damage2", "DamageDoorData", 1, 2);
  Engine::GameObject& doorObject = PlaceDoor("doors/Damage2", 0);
  Door& door = *doorObject.GetComponent<Door>();
  std::vector<std::string> raised;
  RecordHolesRaising(doorObject, raised);
  env.world.Step();

  // The first ball is taken by the small hole and goes before it reaches the centre: its pull
  // never completes, and its record is what the next pull gets.
  ThrowableBall& gone = Throw(1.5f);
  for (int i = 0; i < 300 && !gone.isMovingToHole(); ++i) env.world.Step();
  ASSERT_TRUE(gone.isMovingToHole());
  env.StepSeconds(0.2f);
  env.world.Destroy(&gone.gameObject());
  env.StepSeconds(1.0f);
  EXPECT_TRUE(raised.empty());

  ThrowableBall& medium = Throw(2.5f, 0.0f);
  const float startY = medium.transform().position().y;
  env.StepSeconds(1.5f);
  EXPECT_EQ(raised, (std::vector<std::string>{"MediumHole 3"}));
  EXPECT_FLOAT_EQ(door.initialValue, 2.0f);  // one hit: the kind adds 2 a hit
  // It sinks from its own height, not from the first ball's.
  const glm::vec3 mediumHole = Hole(doorObject, "MediumHole").transform().position();
  EXPECT_NEAR(medium.transform().position().x, mediumHole.x, 1e-4f);
  EXPECT_LT(medium.transform().position().y, startY - 1.0f);
  EXPECT_GT(medium.transform().position().y, startY - HoleController::SinkDepth - 1e-3f);
  const HoleRegistry* registry = env.world.FindService<HoleRegistry>();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->PullRecords(), 1u);
  EXPECT_EQ(registry->holes().size(), 3u);
}

TEST_F(DoorTest, InAPlayedRunTheShootersBallsRaiseTheDoorTheCharacterThenTakes) {
  // The real run: the level starts, the character runs at 5 units a second and its shooter throws
  // the queued balls ahead every 1.55 s; those that reach the holes (z 33, 35, 37) before the
  // character closes them raise the door (z 40) it then walks through.
  constexpr float FarDoorZ = 40.0f;
  Engine::GameObject& doorObject = env.Place("Door", R"({"doorData": "doors/Damage"})", {0.0f, 0.0f, FarDoorZ});
  const Engine::Handle<Door> door(doorObject.GetComponent<Door>());
  int swallowed = 0;
  for (const char* name : {"SmallHole", "MediumHole", "BigHole"}) {
    Hole(doorObject, name).onBallMovedToHole.Add([&](int) { ++swallowed; });
  }
  CharacterTuning tuning = env.runnerTunings.character;
  tuning.startStackSize = 8;
  Engine::GameObject& character = env.MakeCharacter({0.0f, 0.0f, 0.0f}, 0.0f, tuning);
  auto& shooter = *character.GetComponent<PlayerShooterController>();
  env.world.Step();
  shooter.BaseFireRate = 20.0f;
  shooter.BaseDistance = 40.0f;
  const float powerBefore = shooter.BasePower();
  Orlimo::EventBus<Orlimo::LevelStartEvent>::Emit(nullptr, Orlimo::LevelStartEvent(0, 0));

  env.StepSeconds(6.0f);  // z 30: short of the lids
  EXPECT_GE(swallowed, 2);
  EXPECT_EQ(door->initialValue, static_cast<float>(swallowed));
  EXPECT_EQ(door->GetComponent<DoorVisual>()->shownValueTMP->text, "+" + std::to_string(swallowed));
  env.StepSeconds(1.0f);  // z 35: over the lids, the holes are closed
  const int beforeLids = swallowed;
  const float value = door->initialValue;
  EXPECT_FALSE(Hole(doorObject, "BigHole").GetComponent<Engine::Collider>()->enabled());
  env.StepSeconds(2.0f);  // z 45: through the door
  EXPECT_EQ(swallowed, beforeLids);
  EXPECT_FLOAT_EQ(shooter.BasePower(), powerBefore + value);
  EXPECT_GT(character.transform().position().z, FarDoorZ + 2.0f);
  EXPECT_FALSE(door.IsAlive());
}

TEST_F(DoorTest, HoleTakesOnlyThrownBallsThatFitIt) {
  struct Case {
    float size;
    BallState state;
    bool taken;
  };
  // The size limit is exclusive: 1.9 goes into the small hole, 2.0 does not. The other three balls
  // would fit at size 1, so it is their state alone that keeps them out.
  const Case cases[] = {
      {1.9f, BallState::Thrown, true},   {2.0f, BallState::Thrown, false},  {1.0f, BallState::InPlayer, false},
      {1.0f, BallState::InQueue, false}, {1.0f, BallState::OnDestroyWait, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " state " + std::to_string(static_cast<int>(c.state)));
    // A single hole, so that no larger one further on can take a ball the small one refused and
    // raise the door after all.
    Engine::GameObject& doorObject =
        env.Place("Door", R"({"doorData": "doors/Damage", "holes": [{"size": "Small", "position": [0, 0, -7]}]})",
                  {0.0f, 0.0f, DoorZ});
    Door& door = *doorObject.GetComponent<Door>();
    env.world.Step();
    // The velocity is given explicitly so that balls in every state roll across the hole: 1 s at
    // 10 units a second leads from z 10 to z 20, past the hole at z 13.
    ThrowableBall& ball = env.MakeBall({0.0f, 0.3f, 10.0f}, c.size, c.state, {0.0f, 0.0f, 10.0f});
    env.StepSeconds(1.0f);
    EXPECT_EQ(door.initialValue, c.taken ? 1.0f : 0.0f);
    EXPECT_EQ(ball.enabled(), !c.taken);
    // An untaken ball rolls on over the hole.
    if (!c.taken) {
      EXPECT_GT(ball.transform().position().z, DoorZ - 7.0f + 2.0f);
    }
    // Both go at once, before the next case builds at the same place; a leftover open hole at z 13
    // could otherwise take the next case's ball.
    env.world.DestroyImmediate(&doorObject);
    env.world.DestroyImmediate(&ball.gameObject());
  }
}

TEST_F(DoorTest, APlacementPosedAfterItsBuildStillPullsBallsToItsHoles) {
  // A placement built on its own poses the door after the door's created moments have run.
  env.content.Write("levels/one", R"({"type": "LevelLayout", "props": [{"template": "Door", "position": [1, 0, 20],
      "tuning": {"doorData": "doors/Damage", "holes": [{"size": "Big", "position": [0, 0, -7]}]}}]})");
  auto* layout = env.content.assets->Load<Orlimo::LevelLayout>("levels/one");
  // The expected target is the door's position plus the hole's, (1, 0, 20) + (0, 0, -7), so x 1
  // and z 13. A hole that stored its world position while being built would pull the ball towards
  // the unposed place instead.
  Engine::GameObject* doorObject = layout->props[0].Instantiate(env.world, env.templates, nullptr);
  ASSERT_NE(doorObject, nullptr);
  env.world.Step();
  // Starts 0.3 beside the hole's centre line, so reaching x 1 shows a real pull and not just a
  // straight roll.
  ThrowableBall& ball = env.MakeBall({1.3f, 0.3f, 10.0f}, 1.0f, BallState::Thrown);
  env.StepSeconds(1.0f);
  EXPECT_FALSE(ball.enabled());
  EXPECT_NEAR(ball.transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(ball.transform().position().z, 13.0f, 1e-4f);
}

TEST_F(DoorTest, ThrownBallsRollOverTheLidsWithoutDigging) {
  env.Place("Door", R"({"doorData": "doors/Damage", "holes": [{"size": "Small", "position": [0, 0, -7]}]})",
            {0.0f, 0.0f, DoorZ});
  env.world.Step();
  // Beside the hole, over the lids (z 12.55 ... 13.45).
  ThrowableBall& ball = env.MakeBall({1.0f, 0.3f, 10.0f}, 1.0f, BallState::Thrown);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 40; ++frame) {
    env.world.Step();
    const float z = ball.transform().position().z;
    // The gaps between the three ranges leave out the frames around the lids' edges, where the
    // exact moment of the switch depends on the frame step.
    const char* where = z < 12.2f ? "before" : z > 12.9f && z < 13.1f ? "over" : z > 13.9f ? "after" : nullptr;
    if (!where) continue;
    const std::string line = std::string(where) + (ball.gridModifier()->canModify ? " digs" : " rides");
    // Records changes only, so a ball that flickered between digging and riding within a range
    // would add extra lines and fail the comparison.
    if (seen.empty() || seen.back() != line) seen.push_back(line);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"before digs", "over rides", "after digs"}));
  EXPECT_TRUE(ball.enabled());
}

TEST_F(DoorTest, ClosedHolesLetBallsRollOver) {
  Engine::GameObject& doorObject = PlaceDoor("doors/Damage", 0);
  env.world.Step();
  HoleController& small = Hole(doorObject, "SmallHole");
  int raised = 0;
  small.onBallMovedToHole.Add([&](int) { ++raised; });
  // Closes this hole directly, without a character, so the medium hole behind it stays open and
  // can show that the ball rolled on unharmed.
  small.CloseHoles();
  EXPECT_EQ(small.GetComponent<Engine::Animator>()->currentStateName(), "Closed");
  ThrowableBall& ball = Throw(1.0f);
  env.StepSeconds(0.5f);  // past the small hole (z 13); the medium one, still open, takes it
  env.StepSeconds(0.8f);
  EXPECT_EQ(raised, 0);
  // The one point comes from the medium hole; the small hole's own counter above has to stay at
  // zero.
  EXPECT_FLOAT_EQ(doorObject.GetComponent<Door>()->initialValue, 1.0f);
  EXPECT_FALSE(ball.enabled());
  EXPECT_NEAR(ball.transform().position().z, Hole(doorObject, "MediumHole").transform().position().z, 1e-4f);
}

TEST_F(DoorTest, PassingGivesTheKindsUpgradeWithTheRawValue) {
  struct Case {
    const char* kind;
    float multiplier;
    float initialValue;
    float before;
    float after;
    const char* text;  // the door's big number: exactly after - before
  };
  const Case cases[] = {
      {"DamageDoorData", 1, 2.9f, 3.0f, 5.0f, "+2"},       {"DamageDoorData", 1, -1.5f, 3.0f, 2.0f, "-1"},
      {"DistanceDoorData", 10, 0.5f, 4.0f, 4.5f, "+0.5"},  {"FireRateDoorData", 1, 1.25f, 1.0f, 2.25f, "+1.25"},
      {"FireRateDoorData", 10, -0.5f, 1.0f, 0.5f, "-0.5"}, {"MoneyDoorData", 1, 7.5f, 10.0f, 17.5f, "+7.5"},
      {"DistanceDoorData", 2, 1.5f, 10.0f, 11.5f, "+1.5"},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + Orlimo::ToText(c.initialValue));
    const std::string kind = "doors/Pass" + std::to_string(i++);
    env.WriteKind(kind, c.kind, c.multiplier, 1);
    env.Place("Door",
              R"({"doorData": ")" + kind + R"(", "initialValue": )" + Orlimo::ToText(c.initialValue) + R"(, "holes": []})",
              {0.0f, 0.0f, DoorZ});
    Engine::GameObject& character = env.MakeCharacter({0.0f, 0.0f, DoorZ - 1.5f}, 10.0f);
    auto& shooter = *character.GetComponent<PlayerShooterController>();
    auto& money = *shooter.mainResource;
    int notified = 0;
    money.onResourceChanged.Add([&] { ++notified; });
    const std::string kindName = c.kind;
    auto stat = [&]() -> float {
      if (kindName == "DamageDoorData") return shooter.BasePower();
      if (kindName == "DistanceDoorData") return shooter.BaseDistance;
      if (kindName == "FireRateDoorData") return shooter.BaseFireRate;
      return money.value;
    };
    shooter.SetBasePower(c.before);
    shooter.BaseDistance = c.before;
    shooter.BaseFireRate = c.before;
    money.value = c.before;
    // The money counter on the screen.
    Engine::GameObject& counterObject = env.world.CreateGameObject("Counter");
    auto& counterText = counterObject.AddComponent<Engine::Text>();
    auto& counter = counterObject.AddComponent<Orlimo::UpgradeSystem::UI::ResourceUI>();
    counter.resource = &money;
    counter.resourceText = &counterText;
    counter.SetValue(c.before);
    env.world.Step();  // the door's first frame, the character still short of it
    Engine::GameObject* door = env.world.FindGameObject("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(ValueText(*door), c.text);
    env.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(stat(), c.after);
    // A money door's amount shows on the counter at once; nothing is announced for it all the same.
    EXPECT_FLOAT_EQ(counter.CurrentValueOnText(), kindName == "MoneyDoorData" ? c.after : c.before);
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(env.world.preferences().HasKey("gold"));
    env.world.DestroyImmediate(&character);
    env.world.DestroyImmediate(&counterObject);
    env.StepSeconds(0.2f);
    EXPECT_EQ(env.world.FindGameObject("Door"), nullptr);
  }
}

TEST_F(DoorTest, ADoorGivesOnceAndIgnoresOthersThanTheShooter) {
  Engine::GameObject& doorObject = PlaceDoor("doors/Distance", 2);
  // A ball rolling through the door gives nothing and does not open it.
  env.MakeBall({0.0f, 0.5f, DoorZ - 1.0f}, 1.0f, BallState::Thrown, {0.0f, 0.0f, 10.0f});
  env.StepSeconds(0.3f);
  // The collider is still on, so the door has not been used up. The ball started at z 19, past all
  // the holes, and rolled to about z 22.
  EXPECT_TRUE(doorObject.GetComponent<Engine::Collider>()->enabled());

  Engine::GameObject& character = env.MakeCharacter({0.0f, 0.0f, DoorZ});
  auto& shooter = *character.GetComponent<PlayerShooterController>();
  env.world.StepFrames(3);
  EXPECT_FLOAT_EQ(shooter.BaseDistance, 2.0f);
  EXPECT_FALSE(doorObject.GetComponent<Engine::Collider>()->enabled());
  // Stepping out and back in before the door is gone gives nothing more.
  character.transform().SetPosition({0.0f, 0.0f, DoorZ - 3.0f});
  // This step in between lets the world see the character outside; moving it out and back within
  // one frame would not test a second entry.
  env.world.Step();
  character.transform().SetPosition({0.0f, 0.0f, DoorZ});
  env.world.StepFrames(3);
  // Still 2: a second gift would have made it 4.
  EXPECT_FLOAT_EQ(shooter.BaseDistance, 2.0f);
}

TEST_F(DoorTest, APassedDoorFlashesTowardsWhiteAndFadesBackToItsColour) {
  Engine::GameObject& doorObject = PlaceDoor("doors/Distance", 2);
  env.world.Step();
  const Engine::Handle<Engine::MeshRenderer> panelMesh = VisualOf(doorObject).fadeBackgroundMesh;
  const Engine::Handle<DoorFlash> flash(doorObject.GetComponent<DoorFlash>());
  ASSERT_TRUE(flash.IsAlive());
  auto shown = [&] { return panelMesh->sharedMaterial()->GetColor(Engine::Material::BaseColor); };
  const Engine::Color panel = shown();

  env.MakeCharacter({0.0f, 0.0f, DoorZ});
  env.world.StepFrames(2);
  ASSERT_TRUE(flash.IsAlive());
  ASSERT_TRUE(flash->IsFlashing()) << "the pass lit it";
  const Engine::Color lit = shown();
  EXPECT_GT(lit.r + lit.g + lit.b, panel.r + panel.g + panel.b + 0.5f) << "much nearer white";
  EXPECT_FLOAT_EQ(lit.a, panel.a) << "the panel stays as see-through";
  env.world.StepFrames(3);
  ASSERT_TRUE(panelMesh.IsAlive());
  const Engine::Color fading = shown();
  EXPECT_LT(fading.r + fading.g + fading.b, lit.r + lit.g + lit.b) << "fading back";
  EXPECT_GT(fading.r + fading.g + fading.b, panel.r + panel.g + panel.b);
  ASSERT_LT(flash->seconds, Door::PassPunchDuration) << "the flash ends before the door goes";
}

TEST_F(DoorTest, ABallOnItsWayInOutlivesADoorThatGoesMeanwhile) {
  Engine::GameObject& doorObject = PlaceDoor("doors/Damage", 0);
  env.world.Step();
  ThrowableBall& ball = Throw(1.0f);
  env.StepSeconds(0.4f);  // taken by the small hole at z 13, being pulled in
  // Stops the test here if the ball is not being pulled in yet, as destroying the door would then
  // prove nothing about a ball on its way.
  ASSERT_TRUE(ball.isMovingToHole());
  env.world.Destroy(&doorObject);
  env.StepSeconds(1.0f);
  EXPECT_EQ(env.world.FindGameObject("Door"), nullptr);
  // No hit reached the gone door, and the ball still sinks out of sight.
  EXPECT_LT(ball.transform().position().y, 0.0f);
}

TEST_F(DoorTest, TemplatesRefuseDoorsWithoutAKindOrWithUnknownHoleSizes) {
  struct Case {
    const char* tuning;
    const char* field;
  };
  const Case cases[] = {
      {R"({"initialValue": 1})", "doorData"},
      {R"({"doorData": "doors/Nope"})", "doorData"},
      {R"({"doorData": "doors/DoorSettings"})", "doorData"},
      {R"({"doorData": "doors/Damage", "holes": [{"size": "Huge", "position": [0, 0, -3]}]})", "size"},
      {R"({"doorData": "doors/Damage", "width": 0})", "width"},
  };
  int i = 0;
  for (const Case& c : cases) {
    const std::string path = "levels/bad" + std::to_string(i++);
    env.content.Write(path, std::string(R"({"type": "LevelLayout", "props": [{"template": "Door", "tuning": )") +
                                c.tuning + "}]}");
    try {
      env.content.assets->Load<Orlimo::LevelLayout>(path);
      ADD_FAILURE() << "accepted " << c.tuning;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
  // Placed without tuning, the door has no kind: it cannot be built, so neither is its level, and
  // the error names the level's file and the door while the log says why.
  env.errorsExpected = true;
  env.content.Write("levels/bare", R"({"type": "LevelLayout", "props": [{"template": "Door"}]})");
  const size_t objects = env.world.ObjectCount();
  try {
    env.content.assets->Load<Orlimo::LevelLayout>("levels/bare")->Instantiate(env.world);
    ADD_FAILURE() << "a level was built around a door without a kind";
  } catch (const Engine::AssetError& e) {
    EXPECT_EQ(e.Field(), "props[0]") << e.what();
    EXPECT_NE(std::string(e.what()).find("levels/bare"), std::string::npos) << e.what();
  }
  EXPECT_EQ(env.world.ObjectCount(), objects);
  EXPECT_TRUE(env.world.log().Contains(Engine::LogSeverity::Error, "doorData"));
}

}  // namespace
}  // namespace Zephlark::Game

namespace Zephlark::Game::DoorTests {
namespace {

// Two doors side by side share the line between them. A character that runs on that line, or
// anywhere else, passes exactly one of them: the lane its centre is in claims it and steers it
// clear of the neighbour's frame. Each pass says what it gave in a pop-up over the door.
TEST_F(DoorTest, SideBySideDoorsGiveExactlyOneOfThemWhereverTheCharacterRuns) {
  struct Case {
    float x;
    const char* passed;  // the header of the door given
  };
  const Case cases[] = {{0.0f, "FireRate"}, {-0.001f, "Damage"}, {0.9f, "FireRate"}, {-0.9f, "Damage"},
                        {1.9f, "FireRate"}};
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const std::string damage = "doors/Left" + std::to_string(i);
    const std::string fireRate = "doors/Right" + std::to_string(i++);
    env.content.Write(damage, R"({"type": "DamageDoorData", "multiplier": 1, "additionToGates": 1, "header": "Damage"})");
    env.content.Write(fireRate,
                      R"({"type": "FireRateDoorData", "multiplier": 1, "additionToGates": 1, "header": "FireRate"})");
    Engine::GameObject& left = env.Place(
        "Door", R"({"doorData": ")" + damage + R"(", "initialValue": 2, "width": 2.5, "holes": []})", {-1.25f, 0.0f, DoorZ});
    Engine::GameObject& right = env.Place(
        "Door", R"({"doorData": ")" + fireRate + R"(", "initialValue": -0.5, "width": 2.5, "holes": []})",
        {1.25f, 0.0f, DoorZ});
    const Engine::Handle<Engine::GameObject> doors[] = {Engine::Handle<Engine::GameObject>(&left),
                                                        Engine::Handle<Engine::GameObject>(&right)};
    std::vector<std::string> given;
    for (Engine::GameObject* door : {&left, &right}) {
      Door& d = *door->GetComponent<Door>();
      d.OnCollideWithPlayer.Add([&given, &d] { given.push_back(d.doorData->header); });
    }
    // A passed door goes once its punch has played: its pop-up's text is read while it stands.
    const Engine::Handle<DoorPassFeedback> leftFeedback(left.GetComponent<DoorPassFeedback>());
    const Engine::Handle<DoorPassFeedback> rightFeedback(right.GetComponent<DoorPassFeedback>());
    const Engine::Handle<DoorPassFeedback>& feedback = std::string(c.passed) == "Damage" ? leftFeedback : rightFeedback;
    Engine::GameObject& character = env.MakeCharacter({c.x, 0.0f, DoorZ - 6.0f});
    // The runner runs (at its own speed) and steers from the level's start on.
    Orlimo::EventBus<Orlimo::LevelStartEvent>::Emit(nullptr, Orlimo::LevelStartEvent(0, 0));
    std::string shown;
    for (int frame = 0; frame < 120; ++frame) {
      env.world.Step();
      if (const DoorPassFeedback* f = feedback.Get(); f && !f->lastText().empty() && shown.empty()) shown = f->lastText();
    }
    ASSERT_GT(character.transform().position().z, DoorZ + 1.0f) << "it ran through";
    EXPECT_EQ(given, std::vector<std::string>{c.passed});
    EXPECT_EQ(shown, std::string(c.passed) == "Damage" ? "+2 Damage" : "-0.5 FireRate");
    env.world.DestroyImmediate(&character);
    // The door not taken stays on the track: cleared for the next case.
    for (const Engine::Handle<Engine::GameObject>& door : doors) {
      if (Engine::GameObject* go = door.Get()) env.world.DestroyImmediate(go);
    }
    env.StepSeconds(0.5f);
  }
}

TEST(DoorPassFeedbackTest, SaysTheAmountTheStatChangesByAndTheDoorsName) {
  struct Case {
    const char* type;
    float initialValue;
    const char* text;
  };
  const Case cases[] = {{"DamageDoorData", 1.0f, "+1 Power"},     {"DamageDoorData", 2.9f, "+2 Power"},
                        {"DamageDoorData", -1.5f, "-1 Power"},    {"FireRateDoorData", 0.5f, "+0.5 Power"},
                        {"FireRateDoorData", -0.25f, "-0.25 Power"}, {"DistanceDoorData", 0.0f, "0 Power"},
                        {"FireRateDoorData", 0.30000001f, "+0.3 Power"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.initialValue));
    std::unique_ptr<DoorData> data;
    if (std::string(c.type) == "DamageDoorData") data = std::make_unique<DamageDoorData>();
    if (std::string(c.type) == "FireRateDoorData") data = std::make_unique<FireRateDoorData>();
    if (std::string(c.type) == "DistanceDoorData") data = std::make_unique<DistanceDoorData>();
    data->header = "Power";
    EXPECT_EQ(DoorPassFeedback::PassText(*data, c.initialValue), c.text);
  }
}

TEST(DoorPassFeedbackTest, PopUpsStayInsideTheScreenAndStackWithoutOverlapping) {
  struct Case {
    const char* name;
    glm::vec2 door;  // the door's screen point
    size_t characters;
    glm::vec2 screen;
  };
  const Case cases[] = {
      {"a door at the left edge", {-40.0f, 700.0f}, 9, {720.0f, 1280.0f}},   // "+20 Money"
      {"a door at the right edge", {700.0f, 700.0f}, 13, {720.0f, 1280.0f}},  // "+0.5 Fire Rate"
      {"a narrow phone", {380.0f, 500.0f}, 13, {390.0f, 844.0f}},
      {"a text too long for the width", {200.0f, 600.0f}, 40, {390.0f, 844.0f}},
      {"a door above the screen", {360.0f, 2000.0f}, 8, {720.0f, 1280.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float previousTop = 1e9f;
    for (int row = 0; row < 3; ++row) {
      const DoorPopupPlacement p = DoorPassFeedback::PlacePopup(c.door, c.characters, row, c.screen);
      EXPECT_GT(p.letterHeight, 8.0f) << "still readable";
      EXPECT_GE(p.centre.x - p.halfWidth, 0.0f);
      EXPECT_LE(p.centre.x + p.halfWidth, c.screen.x);
      EXPECT_GE(p.centre.y - p.letterHeight, 0.0f);
      EXPECT_LE(p.centre.y + p.letterHeight, c.screen.y);
      const float top = p.centre.y + p.letterHeight * 0.5f;
      if (row > 0) {
        EXPECT_LE(top, previousTop - p.letterHeight) << "row " << row << " clear of the one above";
      }
      previousTop = p.centre.y + p.letterHeight * 0.5f;
    }
  }
}

}  // namespace
}  // namespace Zephlark::Game::DoorTests
