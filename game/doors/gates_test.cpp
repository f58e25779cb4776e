/*
 * Tests upgrade gates with their seals, filling gates and filling collectibles in a world whose
 * content is in memory. A case places its objects through a level layout, then drives them by
 * direct calls, bus events, a moving character or thrown balls. Outcomes are read from the
 * components and from the recorder, which lists runner events in the order they were emitted.
 * World steps matter between the two: first-frame work such as finding the filler's animator has
 * not happened until one has run.
 */
#include "game/doors/upgrade_gate.h"

#include <gtest/gtest.h>

#include "engine/standins/animator.h"
#include "engine/standins/text_label_3d.h"
#include "framework/events/level_flow_events.h"
#include "game/doors/door_test_support.h"
#include "game/doors/filling_collectible.h"
#include "game/doors/filling_gate.h"
#include "game/doors/gate_sealer.h"

namespace Zephlark::Game {
namespace {

using DoorTests::DoorWorld;
using DoorTests::RunnerEventRecorder;

class GatesTest : public ::testing::Test {
 protected:
  // The look of an upgrade gate: "<value text> <colour>", colour "green", "red" or "plain".
  static std::string Look(UpgradeGate& gate) {
    // The first renderer stands for the whole gate. A colour that equals neither constant exactly
    // reads as "plain", which is how an unhit gate shows up.
    const Engine::Color c = gate.gateRenderers[0]->material().color();
    const char* colour = c == UpgradeGate::PositiveColor ? "green" : c == UpgradeGate::NegativeColor ? "red" : "plain";
    return gate.valueText->text + " " + colour;
  }

  // Declared before the recorder, so the event bus is bootstrapped before the recorder subscribes,
  // and the recorder is destroyed while the world still exists.
  DoorWorld env;
  RunnerEventRecorder events;
};

TEST_F(GatesTest, UpgradeGateValueTextAndColourFollowItsHits) {
  Engine::GameObject& go = env.Place("UpgradeGate", R"({"upgradeName": "Power", "value": -2, "valueChanger": 1})",
                                     {0.0f, 0.0f, 10.0f});
  auto& gate = *go.GetComponent<UpgradeGate>();
  EXPECT_EQ(gate.upgradeNameText->text, "Power");
  EXPECT_EQ(Look(gate), "-2 plain");
  EXPECT_EQ(gate.valueChangerText->text, "+1");
  std::vector<std::string> looks;
  // Each hit adds the valueChanger of 1: -2 becomes -1, then 0, then 1.
  for (int i = 0; i < 3; ++i) {
    gate.OnHit();
    looks.push_back(Look(gate));
  }
  // Zero shows neither a sign nor a new colour: the red of the first hit stays.
  EXPECT_EQ(looks, (std::vector<std::string>{"-1 red", "0 red", "+1 green"}));
}

TEST_F(GatesTest, SignedTexts) {
  EXPECT_EQ(UpgradeGate::SignedText(0.0f), "+0");
  // Negative zero must read like plain zero, without a minus sign.
  EXPECT_EQ(UpgradeGate::SignedText(-0.0f), "+0");
  EXPECT_EQ(UpgradeGate::SignedText(1.5f), "+1.5");
  EXPECT_EQ(UpgradeGate::SignedText(-2.0f), "-2");
}

TEST_F(GatesTest, WalkingThroughAnOpenGateAnnouncesItsUpgradeAndRemovesIt) {
  Engine::GameObject& go =
      env.Place("UpgradeGate", R"({"upgradeName": "Speed", "value": 3, "valueChanger": -1})", {0.0f, 0.0f, 10.0f});
  // The one hit adds the valueChanger of -1 to 3, so the upgrade announced later carries 2.
  go.GetComponent<UpgradeGate>()->OnHit();
  env.MakeCharacter({0.0f, 0.0f, 8.0f}, 10.0f);
  // Half a second at speed 10 takes the character from z 8 to z 13, through the gate at z 10.
  env.StepSeconds(0.5f);
  EXPECT_EQ(events.events, (std::vector<std::string>{"upgrade Speed 2"}));
  EXPECT_EQ(env.world.FindGameObject("UpgradeGate"), nullptr);
}

TEST_F(GatesTest, SealedGateIgnoresHitsAndPassersUntilItsSealBreaks) {
  Engine::GameObject& go = env.Place(
      "UpgradeGate", R"({"upgradeName": "Power", "value": 1, "valueChanger": 1, "seals": 2})", {0.0f, 0.0f, 10.0f});
  auto& gate = *go.GetComponent<UpgradeGate>();
  auto& sealer = *gate.gateSealer;
  ASSERT_EQ(sealer.sealObjects.size(), 2u);
  // Handles are copied out because the pieces are destroyed later in the case, and IsAlive can
  // still be asked of a handle then.
  const Engine::Handle<Engine::GameObject> first = sealer.sealObjects[0], second = sealer.sealObjects[1];
  env.world.Step();

  // Each of the first two hits throws a piece off; the gate ignores them.
  gate.OnHit();
  // The gate is hit before the sealer throughout this case. The order decides the third round: the
  // gate is still sealed when its hit arrives, so that hit is not counted even though the seal
  // breaks right after.
  sealer.OnHit();
  EXPECT_EQ(sealer.sealObjectCounter, 1);
  EXPECT_TRUE(env.world.Service<Engine::TweenManager>().IsTweening(first->transform()));
  EXPECT_FALSE(env.world.Service<Engine::TweenManager>().IsTweening(second->transform()));
  gate.OnHit();
  sealer.OnHit();
  // Both pieces are thrown by now, yet the seal holds until one more hit finds none left.
  EXPECT_TRUE(sealer.isSealed);
  EXPECT_EQ(gate.value, 1.0f);
  EXPECT_EQ(gate.valueText->text, "+1");

  // Walking through a sealed gate does nothing.
  Engine::GameObject& character = env.MakeCharacter({0.0f, 0.0f, 10.0f});
  env.StepSeconds(0.2f);
  EXPECT_TRUE(events.events.empty());
  EXPECT_NE(env.world.FindGameObject("UpgradeGate"), nullptr);
  // Removed so that the final part starts with a fresh character meeting the opened gate.
  env.world.DestroyImmediate(&character);

  // The thrown pieces land away from the gate and are removed after their 2 s jump.
  env.StepSeconds(2.0f);
  EXPECT_FALSE(first.IsAlive());
  EXPECT_FALSE(second.IsAlive());

  // The third hit breaks the seal (and still does not count on the gate); the fourth counts.
  gate.OnHit();
  sealer.OnHit();
  EXPECT_FALSE(sealer.isSealed);
  EXPECT_EQ(gate.value, 1.0f);
  gate.OnHit();
  EXPECT_EQ(gate.value, 2.0f);
  // Placed right at the gate's position, so it needs no speed to touch it. The upgrade carries 2:
  // the starting 1 plus the single counted hit.
  env.MakeCharacter({0.0f, 0.0f, 10.0f});
  env.StepSeconds(0.2f);
  EXPECT_EQ(events.events, (std::vector<std::string>{"upgrade Power 2"}));
}

TEST_F(GatesTest, ThrownPiecesJumpWithinTheirRangeAroundTheSealer) {
  Engine::GameObject& go =
      env.Place("UpgradeGate", R"({"seals": 8, "sealObjectThrowForce": 4})", {0.0f, 0.0f, 10.0f});
  auto& sealer = *go.GetComponent<UpgradeGate>()->gateSealer;
  env.world.Step();
  std::vector<Engine::GameObject*> pieces;
  for (auto& h : sealer.sealObjects) pieces.push_back(h.Get());
  // Eight hits for eight pieces throw them all; a ninth would be needed to break the seal.
  for (size_t i = 0; i < pieces.size(); ++i) sealer.OnHit();
  // Just before the end of the jump every piece is near its landing point.
  env.StepSeconds(1.98f);
  const glm::vec3 origin = sealer.transform().position();
  for (Engine::GameObject* piece : pieces) {
    const glm::vec3 d = piece->transform().position() - origin;
    // A force of 4 gives x from -4 to 4, y from 2 to 4 and z from -4 to -1. The 0.05 allows for
    // the last bit of the jump that is still to come.
    EXPECT_LE(std::abs(d.x), 4.0f + 0.05f);
    EXPECT_GE(d.y, 2.0f - 0.05f);
    EXPECT_LE(d.y, 4.0f + 0.05f);
    EXPECT_GE(d.z, -4.0f - 0.05f);
    EXPECT_LE(d.z, -1.0f + 0.05f);
  }
}

TEST_F(GatesTest, ThrownBallsAreTheTemplatesHitSource) {
  Engine::GameObject& go =
      env.Place("UpgradeGate", R"({"value": 0, "valueChanger": 2, "seals": 1})", {0.0f, 0.0f, 10.0f});
  auto& gate = *go.GetComponent<UpgradeGate>();
  env.world.Step();
  // Two balls break the one-piece seal; a ball held in front of the character is no hit.
  for (BallState state : {BallState::Thrown, BallState::Thrown, BallState::InPlayer, BallState::Thrown}) {
    // The velocity is used only for the ball in InPlayer, carrying it from z 8 to about 12 in 0.4
    // s, through the gate. Thrown balls move at their own speed.
    env.MakeBall({0.0f, 0.5f, 8.0f}, 1.0f, state, {0.0f, 0.0f, 10.0f});
    env.StepSeconds(0.4f);
  }
  EXPECT_FALSE(gate.gateSealer->isSealed);
  // The first ball throws the piece, the second breaks the seal and the last adds 2 to 0. Had the
  // held ball counted, the value would be 4.
  EXPECT_EQ(gate.value, 2.0f);
}

TEST_F(GatesTest, FillingGateFillsPastTheTopOnceAndUnlocksEveryStage) {
  Engine::GameObject& go = env.Place("FillingGate", R"({"value": 95})", {0.0f, 0.0f, 10.0f});
  auto& gate = *go.GetComponent<FillingGate>();
  // The gate fetches its filler's animator on its first frame, so the handle read next is empty
  // without this step.
  env.world.Step();
  Engine::Animator& filler = *gate.fillerAnimator;
  Orlimo::EventBus<Orlimo::FillingCollectibleAddedToGateEvent>::Emit(nullptr,
                                                                      Orlimo::FillingCollectibleAddedToGateEvent(10));
  EXPECT_FLOAT_EQ(gate.value, 105.0f);
  EXPECT_FLOAT_EQ(filler.GetFloat(FillingGate::GateFilling), 1.05f);
  EXPECT_TRUE(gate.isFirstGateAvailable && gate.isSecondGateAvailable && gate.isThirdGateAvailable);
  // At 105 the gate is no longer below its maximum, so this addition changes nothing.
  gate.FillGate(10);
  EXPECT_FLOAT_EQ(gate.value, 105.0f);
}

TEST_F(GatesTest, FillingGateStagesSwitchOnAtTheirThresholds) {
  struct Step {
    float add;
    bool first, second, third;
  };
  Engine::GameObject& go = env.Place("FillingGate", "{}", {0.0f, 0.0f, 10.0f});
  auto& gate = *go.GetComponent<FillingGate>();
  env.world.Step();
  // The amounts add up to 33.2, 33.3, 66.6, 99.8 and 100, which puts a value just under the first
  // and third thresholds and then at or over them.
  const Step steps[] = {{33.2f, false, false, false}, {0.1f, true, false, false}, {33.3f, true, true, false},
                        {33.2f, true, true, false},   {0.2f, true, true, true}};
  for (const Step& s : steps) {
    gate.FillGate(s.add);
    SCOPED_TRACE(Orlimo::ToText(gate.value));
    EXPECT_EQ(gate.isFirstGateAvailable, s.first);
    EXPECT_EQ(gate.isSecondGateAvailable, s.second);
    EXPECT_EQ(gate.isThirdGateAvailable, s.third);
  }
}

TEST_F(GatesTest, FillingGateValueOutsideItsRangeIsRefused) {
  // Keeps the world's destructor from failing the case over error records in the log.
  env.errorsExpected = true;
  env.content.Write("levels/bad", R"({"type": "LevelLayout", "props": [{"template": "FillingGate", "tuning": {"value": 120}}]})");
  // The value of 120 is refused while the layout loads, before any gate is built.
  EXPECT_THROW(env.content.assets->Load<Orlimo::LevelLayout>("levels/bad"), std::exception);
}

TEST_F(GatesTest, FillableCollectibleCountsUpToItsMaximumAndShowsFromTheLevelStart) {
  Engine::GameObject& go = env.Place("FillingCollectible", R"({"maxFillValue": 6, "fillValue": 4})", {0.0f, 0.0f, 10.0f});
  auto& collectible = *go.GetComponent<FillingCollectible>();
  env.world.Step();
  Engine::TextLabel3D& label = *collectible.fillValueText;
  EXPECT_EQ(label.text, "4 / 6");
  EXPECT_FALSE(label.gameObject().activeSelf());
  Orlimo::EventBus<Orlimo::LevelStartEvent>::Emit(nullptr, Orlimo::LevelStartEvent(0, 0));
  EXPECT_TRUE(label.gameObject().activeSelf());
  // Four hits on a count of 4 go to 5 and 6, and the last two are ignored at the maximum.
  for (int i = 0; i < 4; ++i) collectible.OnHit();
  EXPECT_EQ(collectible.fillValue, 6.0f);
  EXPECT_EQ(label.text, "6 / 6");

  // Only equality stops the count: a value set above the maximum keeps counting.
  collectible.fillValue = 7.0f;
  collectible.OnHit();
  EXPECT_EQ(label.text, "8 / 6");
}

TEST_F(GatesTest, FillableCollectibleIsReportedOnceByPositionAndAgainOnEveryTouch) {
  Engine::GameObject& go = env.Place("FillingCollectible", "{}", {1.5f, 0.0f, 10.0f});
  auto& collectible = *go.GetComponent<FillingCollectible>();
  // The character runs past beside it, then steps onto it.
  Engine::GameObject& character = env.MakeCharacter({0.0f, 0.0f, 5.0f}, 10.0f);
  // 4.5 units bring the character to z 9.5, still short of the collectible at z 10. Its x of 0
  // against 1.5 keeps it from touching on the way past.
  env.StepSeconds(0.45f);
  EXPECT_TRUE(events.events.empty());
  env.StepSeconds(0.2f);  // z 11.5: reached
  EXPECT_TRUE(collectible.isCollected);
  // Running on past it must not report a second time, since isCollected now stops the position
  // check.
  env.StepSeconds(0.5f);
  EXPECT_EQ(events.events, (std::vector<std::string>{"filling-collected"}));
  EXPECT_EQ(events.senders, (std::vector<Orlimo::EventSender>{&collectible}));
  // Stopped first, or the test runner would carry the character off the collectible again.
  character.GetComponent<DoorTests::TestRunner>()->speed = 0.0f;
  character.transform().SetPosition({1.5f, 0.0f, 10.0f});
  // The touch is noticed while the world steps. It reports through OnInteract, which does not look
  // at isCollected, hence the second event.
  env.world.StepFrames(3);
  EXPECT_EQ(events.events, (std::vector<std::string>{"filling-collected", "filling-collected"}));
}

TEST_F(GatesTest, FillableCollectibleTouchingAFillingGateFillsEveryFillingGate) {
  Engine::GameObject& gateA = env.Place("FillingGate", R"({"value": 10})", {0.0f, 0.0f, 20.0f});
  Engine::GameObject& gateB = env.Place("FillingGate", R"({"value": 50})", {5.0f, 0.0f, 40.0f});
  Engine::GameObject& go = env.Place("FillingCollectible", R"({"fillValue": 5})", {0.0f, 0.0f, 16.0f});
  env.world.Step();
  // Level content moves it (here a straight push) into the first gate.
  for (int i = 0; i < 60; ++i) {
    go.transform().Translate({0.0f, 0.0f, 0.1f});
    env.world.Step();
  }
  // One entry gives one event, even though the collectible spends several frames inside the gate.
  // No character exists here, so no collection is reported.
  EXPECT_EQ(events.events, (std::vector<std::string>{"added 5"}));
  EXPECT_FLOAT_EQ(gateA.GetComponent<FillingGate>()->value, 15.0f);
  // Filled by the same event without contact: 50 plus 5.
  EXPECT_FLOAT_EQ(gateB.GetComponent<FillingGate>()->value, 55.0f);
}

}  // namespace
}  // namespace Zephlark::Game
