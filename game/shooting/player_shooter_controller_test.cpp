/*
 * Runs the player's shooter on a character built in memory and checks what it does to the balls,
 * the stats and the saved money. A fixture builds a character with a ball queue, and most cases
 * step it one frame so the authored upgrades set the stats, then override a stat, raise the level
 * start event and step the world on. Throw times are not reported by the shooter, so they are
 * inferred by watching its current ball change from frame to frame. Stats must be overridden after
 * that first step, because it writes the authored values over whatever was there.
 */
#include "game/shooting/player_shooter_controller.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/saved_money.h"
#include "engine/assets/template_registry.h"
#include "game/grid/grid_settings.h"
#include "game/grid/grid_templates.h"
#include "game/grid/throwable_ball.h"
#include "game/grid/grid_modifier.h"
#include "game/runner/player_queue_controller.h"
#include "game/runner/runner_templates.h"
#include "framework/core/null_reference_error.h"
#include "framework/events/event_bus.h"
#include "game/shooting/damage_upgrade.h"
#include "game/shooting/distance_upgrade.h"
#include "game/shooting/firerate_upgrade.h"
#include "game/shooting/shooting_templates.h"
#include "game/shooting/shooting_test_support.h"

namespace Zephlark::Game {
namespace {

using ::testing::ElementsAre;
using ShootingTest::Launch;

// A level's character as the runner builds it (queue of three balls, spawn point), with the
// shooter added, the saved money, and the authored stat upgrades in the module registry.
struct LevelRun {
  // Declared first so the world exists before the members below that are built from it and
  // outlives them. Its guard resets the static framework state on construction and destruction, so
  // two runs must not overlap in one test.
  Launch launch;
  std::unique_ptr<GridSettings> grid = std::make_unique<GridSettings>();
  Engine::TemplateRegistry& templates = launch.world.Service<Engine::TemplateRegistry>();
  Orlimo::UpgradeSystem::UpgradeResource& money;
  CharacterObjects character;
  PlayerQueueController* queue = nullptr;
  PlayerShooterController* shooter = nullptr;

  // The start money is what the saved money holds when the preferences have no amount yet. A stack
  // size of 0 builds a character whose queue is empty.
  explicit LevelRun(float startMoney = 0.0f, int startStackSize = 3)
      : money(BuildSavedMoneyResource(launch.world, startMoney)) {
    // The registry has to be in place before the first step, when the shooter takes its starting
    // stats from the authored upgrades.
    launch.WriteRegistry({"upgrades/UpgradeSettings"});
    // Depths run from 0 to maxDepth inclusive, hence one colour more than maxDepth: a maximum of 4
    // needs five colours.
    grid->SetDepthColors(std::vector<Engine::Color>(static_cast<size_t>(grid->maxDepth + 1), Engine::Color::White()));
    grid->Bootstrap();
    RegisterGridTemplates(templates);
    RunnerTemplateTunings tunings;
    tunings.ball.plinkoBallCount = 0;
    tunings.ball.partsPerShell = 4;
    tunings.character.startStackSize = startStackSize;
    RegisterRunnerTemplates(templates, tunings);
    // Character and shooter are built inside one scope, so the ball queue is already on the object
    // when the shooter's created moment looks for it.
    Engine::World::BuildScope scope(launch.world);
    character = BuildCharacter(launch.world, nullptr, tunings.character);
    queue = character.queue;
    shooter = &AddPlayerShooter(launch.world, character, PlayerShooterTuning{}, &money);
  }
  Engine::World& world() { return launch.world; }
  void StartLevel() { Orlimo::EventBus<Orlimo::LevelStartEvent>::Emit(nullptr, Orlimo::LevelStartEvent(1, 1)); }
  void Finish() { Orlimo::EventBus<Orlimo::FinishPassedEvent>::Emit(nullptr, Orlimo::FinishPassedEvent{}); }
  // Lists the levels in queue order, so a test sees a wrong level together with its position.
  std::vector<int> QueueLevels() const {
    std::vector<int> out;
    for (const auto& b : queue->ballQueue()) out.push_back(b->level);
    return out;
  }
  // Steps frames for `seconds` of real time and returns, relative to `since`, the real times at
  // which the rolling ball left the character (thrown or destroyed).
  std::vector<float> StepAndRecordThrows(float seconds, float since, std::vector<float> times = {}) {
    Engine::Handle<ThrowableBall> rolling(shooter->CurrentBall());
    const float end = world().time().realtimeSinceStartup() + seconds;
    // The small margin keeps float rounding in the summed frame times from adding one frame too
    // many.
    while (world().time().realtimeSinceStartup() < end - 1e-4f) {
      world().Step();
      Engine::Handle<ThrowableBall> now(shooter->CurrentBall());
      // Generation 0 marks a handle that held no ball, so going from no ball to a first or
      // replacement ball is not counted. Going from a ball to none is counted, which is how a
      // destroyed ball gets its entry.
      if (!(now == rolling) && rolling.Id().generation != 0) {
        times.push_back(world().time().realtimeSinceStartup() - since);
      }
      rolling = now;
    }
    return times;
  }
};

TEST(PlayerShooterTest, CoolDownFollowsTheFireRate) {
  struct Case {
    float rate, coolDown;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {{1.0f, 2.5f},   {0.25f, 5.5f}, {0.0f, 11.5f},  {40.0f, 1.55f}, {20.0f, 1.55f},
                        {19.0f, 1.5526316f}, {0.1f, 11.5f}, {0.05f, 11.5f}, {2.0f, 2.0f},
                        // No rate (or a broken one) is the slowest, never the fastest.
                        {-1.0f, 11.5f}, {nan, 11.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    PlayerShooterController shooter;
    shooter.BaseFireRate = c.rate;
    EXPECT_NEAR(shooter.FinalCoolDown(), c.coolDown, 1e-5f);
  }
}

// The same damage is rounded two ways: 3.4 shows level 4 on the queued balls but throws with power
// 3. The queue changes level inside the SetBasePower call, without a step in between.
TEST(PlayerShooterTest, TheStatUpgradesSetTheStatsAtStartAndDamageRelevelsTheQueue) {
  LevelRun run;
  EXPECT_THAT(run.QueueLevels(), ElementsAre(0, 0, 0)) << "the queue starts at level 0";
  // The queue is still at level 0 before this step. The step applies the authored initial values,
  // and setting the damage to 1 relevels the queue.
  run.world().Step();
  EXPECT_FLOAT_EQ(run.shooter->BasePower(), 1.0f) << "the authored initial values";
  EXPECT_FLOAT_EQ(run.shooter->BaseDistance, 8.0f);
  EXPECT_FLOAT_EQ(run.shooter->BaseFireRate, 0.5f);
  EXPECT_THAT(run.QueueLevels(), ElementsAre(1, 1, 1));

  run.shooter->SetBasePower(3.4f);
  EXPECT_THAT(run.QueueLevels(), ElementsAre(4, 4, 4)) << "queued balls show the damage rounded up";
  EXPECT_EQ(run.shooter->FinalPower(), 3) << "the thrown power is the damage rounded down";

  auto& damage = run.launch.Load<DamageUpgrade>("upgrades/DamageUpgrade");
  // The fraction is dropped before the value reaches the shooter: 5.9 becomes 5, so the queue
  // shows 5 and not the 6 that rounding up would give.
  damage.ApplyValue(*run.shooter, 5.9f);
  EXPECT_FLOAT_EQ(run.shooter->BasePower(), 5.0f) << "the damage upgrade writes whole numbers";
  EXPECT_THAT(run.QueueLevels(), ElementsAre(5, 5, 5));
  run.launch.Load<DistanceUpgrade>("upgrades/DistanceUpgrade").ApplyValue(*run.shooter, 12.5f);
  run.launch.Load<FirerateUpgrade>("upgrades/FirerateUpgrade").ApplyValue(*run.shooter, 1.3f);
  EXPECT_FLOAT_EQ(run.shooter->FinalDistance(), 12.5f);
  EXPECT_FLOAT_EQ(run.shooter->BaseFireRate, 1.3f);

  // An upgradeable that is not a shooter gets a warning in the log, and the call returns instead
  // of throwing.
  ShootingTest::StatSheet& other = run.world().CreateGameObject("Other").AddComponent<ShootingTest::StatSheet>();
  damage.ApplyValue(other, 3.0f);
  EXPECT_TRUE(run.world().log().Contains(Engine::LogSeverity::Warning, "applies to the shooter only"));
}

TEST(PlayerShooterTest, TakesRollsAndThrowsAfterEveryCoolDown) {
  LevelRun run;
  run.world().Step();
  run.shooter->BaseFireRate = 1.0f;  // 2.5 s
  // Remembered before the level starts, because taking a ball removes it from the front and
  // appends a replacement, after which front() is another ball.
  Engine::Handle<ThrowableBall> front(run.queue->ballQueue().front().Get());
  run.StartLevel();
  run.world().Step();
  ThrowableBall* ball = run.shooter->CurrentBall();
  ASSERT_NE(ball, nullptr) << "the first ball is taken at once";
  EXPECT_EQ(ball, front.Get()) << "the front of the queue";
  EXPECT_EQ(ball->ballState(), BallState::InPlayer);
  EXPECT_FLOAT_EQ(ball->maxDistance(), 8.0f) << "it may roll BaseDistance once thrown";
  EXPECT_EQ(ball->gridModifier()->power, ball->BallPower());
  EXPECT_EQ(&ball->transform().parent()->gameObject(), &run.shooter->ballSpawnPos->gameObject());
  EXPECT_EQ(run.queue->ballQueue().size(), 3u) << "a replacement is queued";
  EXPECT_THAT(run.QueueLevels(), ElementsAre(1, 1, 1));
  EXPECT_EQ(static_cast<IRollingBallHolder*>(run.shooter)->CurrentBall(), ball) << "the door positioner sees it";

  // Longer than the default 0.3 s a ball needs from the queue to the spawn point, so it has
  // arrived, but well short of the 2.5 s cool-down.
  run.world().StepSeconds(0.5f);
  const glm::vec3 offset = ball->transform().position() - run.shooter->ballSpawnPos->position();
  EXPECT_NEAR(offset.x, 0.0f, 0.01f) << "brought in front of the character";
  EXPECT_LT(std::abs(offset.z), 0.3f);

  // Brings the time since the start to just over 2.6 s, past the first cool-down of 2.5 s.
  run.world().StepSeconds(2.1f);
  EXPECT_EQ(ball->ballState(), BallState::Thrown);
  EXPECT_EQ(ball->transform().parent(), nullptr) << "a thrown ball leaves the character";
  ASSERT_NE(run.shooter->CurrentBall(), nullptr);
  EXPECT_NE(run.shooter->CurrentBall(), ball) << "the next ball is taken right after the throw";

  // A handle, so the next lines can tell a ball parked in the pool, which is still alive, from one
  // that was destroyed.
  Engine::Handle<ThrowableBall> thrown(ball);
  // Rolling 8 units at speed 10 takes 0.8 s, which leaves time for the shrinking as well.
  run.world().StepSeconds(1.2f);
  ASSERT_TRUE(thrown.IsAlive());
  EXPECT_TRUE(thrown->IsParked()) << "it rolls its 8 units at speed 10, shrinks and goes back to the pool";
  EXPECT_FALSE(thrown->gameObject().activeSelf());
}

TEST(PlayerShooterTest, TheCadenceRunsInRealTimeWhetherTheGameIsPausedOrNot) {
  std::vector<float> timesByScale[2];
  for (int scale : {0, 1}) {
    SCOPED_TRACE(scale);
    LevelRun run;
    run.world().Step();
    run.shooter->BaseFireRate = 1.0f;
    // Scale 0 stops game time while real time runs on. It is set after the first step, so both
    // runs start from the same state.
    run.world().time().SetTimeScale(static_cast<float>(scale));
    const float start = run.world().time().realtimeSinceStartup();
    run.StartLevel();
    // 10.1 s holds the throws at 2.5, 5, 7.5 and 10 s; a fifth would come at 12.5 s.
    timesByScale[scale] = run.StepAndRecordThrows(10.1f, start);
    ASSERT_EQ(timesByScale[scale].size(), 4u);
    // A throw lands on a whole frame, so it may be off by up to one and a half frames of 1/60 s.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(timesByScale[scale][i], 2.5f * static_cast<float>(i + 1), 1.5f / 60.0f);
  }
  EXPECT_EQ(timesByScale[0], timesByScale[1]) << "a paused game throws on the same frames";

  // The cool-down is read again before every wait: a door raising the rate counts from the next ball.
  LevelRun run;
  run.world().Step();
  run.shooter->BaseFireRate = 0.25f;  // 5.5 s
  const float start = run.world().time().realtimeSinceStartup();
  run.StartLevel();
  std::vector<float> times = run.StepAndRecordThrows(1.0f, start);
  // Changed 1 s into the first wait, which still runs its full 5.5 s. The next two waits take 1.55
  // s each, giving throws at 7.05 and 8.6 s.
  run.shooter->BaseFireRate = 40.0f;  // 1.55 s from the next wait on
  times = run.StepAndRecordThrows(8.7f, start, times);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0], 5.5f, 0.03f);
  EXPECT_NEAR(times[1], 7.05f, 0.03f);
  EXPECT_NEAR(times[2], 8.6f, 0.03f);
}

TEST(PlayerShooterTest, TheFinishLineStopsTheShooterAndTheRollingBallShrinksAway) {
  LevelRun run;
  run.world().Step();
  run.shooter->BaseFireRate = 1.0f;
  run.StartLevel();
  run.world().StepSeconds(3.0f);  // one thrown, the second rolling
  Engine::Handle<ThrowableBall> rolling(run.shooter->CurrentBall());
  ASSERT_TRUE(rolling.IsAlive());
  run.Finish();
  // Checked without a step: the finish event stops the shooter before Finish returns.
  EXPECT_FALSE(run.shooter->IsShooting());
  EXPECT_EQ(rolling->ballState(), BallState::OnDestroyWait);
  run.world().StepSeconds(0.3f);
  ASSERT_TRUE(rolling.IsAlive());
  EXPECT_TRUE(rolling->IsParked()) << "the rolling ball shrinks away, back to the pool";
  EXPECT_EQ(run.shooter->CurrentBall(), nullptr);

  // Taking a ball also queues a replacement, so the queue's size would not reveal it. Comparing
  // the balls themselves does, since a pop shifts each one forward.
  std::vector<Engine::Handle<ThrowableBall>> queued(run.queue->ballQueue().begin(), run.queue->ballQueue().end());
  // Long enough for eight cool-downs of 2.5 s, had the routine kept running.
  run.world().StepSeconds(20.0f);
  EXPECT_EQ(run.shooter->CurrentBall(), nullptr) << "no ball is taken after the finish";
  EXPECT_TRUE(std::equal(queued.begin(), queued.end(), run.queue->ballQueue().begin())) << "nor popped";

  run.StartLevel();  // a new level starts a new routine
  run.world().Step();
  EXPECT_NE(run.shooter->CurrentBall(), nullptr);
  EXPECT_TRUE(run.shooter->IsShooting());
}

TEST(PlayerShooterTest, ABallDestroyedByOthersIsReplacedAndStartsNeverDoubleTheRate) {
  LevelRun run;
  run.world().Step();
  run.shooter->BaseFireRate = 1.0f;
  const float start = run.world().time().realtimeSinceStartup();
  run.StartLevel();
  // Two routines side by side would take and throw balls twice as often, which would show up as
  // extra entries in the recorded times.
  run.StartLevel();  // a second start replaces the routine
  std::vector<float> times = run.StepAndRecordThrows(1.0f, start);
  ThrowableBall* ball = run.shooter->CurrentBall();
  ASSERT_NE(ball, nullptr);
  // The shooter is not told about this. It must notice the dead ball by itself, report no current
  // ball and still finish the running cool-down before taking another.
  run.world().Destroy(&ball->gameObject());  // a grinder took it
  times = run.StepAndRecordThrows(0.1f, start, times);
  EXPECT_EQ(run.shooter->CurrentBall(), nullptr);
  times = run.StepAndRecordThrows(1.5f, start, times);
  ASSERT_NE(run.shooter->CurrentBall(), nullptr) << "the next ball is taken at the end of the cool-down";
  Engine::Handle<ThrowableBall> replacement(run.shooter->CurrentBall());
  times = run.StepAndRecordThrows(2.5f, start, times);
  // The ball is missed on the first frame after 1 s. The replacement is taken at 2.5 s and thrown
  // at 5 s, so losing a ball does not shorten the next wait.
  EXPECT_THAT(times, ElementsAre(::testing::FloatNear(1.02f, 0.02f), ::testing::FloatNear(5.0f, 0.03f)))
      << "the destroyed ball, then the replacement thrown one whole cool-down later";
  EXPECT_EQ(replacement->ballState(), BallState::Thrown);
}

TEST(PlayerShooterTest, PaysFromTheMainMoney) {
  LevelRun run(120.0f);
  run.world().Step();
  std::vector<std::pair<float, float>> calls;
  run.shooter->OnUpgradeResourceCountChanged.Add([&](float o, float n) { calls.emplace_back(o, n); });
  int notified = 0;
  run.money.onResourceChanged.Add([&] { ++notified; });
  EXPECT_FLOAT_EQ(run.shooter->UpgradeResourceCount(), 120.0f);
  // Setting the amount it already has must not reach the listeners, neither the shooter's own nor
  // those of the money.
  run.shooter->SetUpgradeResourceCount(120.0f);
  EXPECT_TRUE(calls.empty()) << "the same amount changes nothing and calls nobody";
  EXPECT_EQ(notified, 0);
  run.shooter->SetUpgradeResourceCount(120.0f - 120.0f);
  EXPECT_THAT(calls, ElementsAre(std::pair(120.0f, 0.0f)));
  EXPECT_EQ(notified, 1);
  EXPECT_FLOAT_EQ(run.money.value, 0.0f);
  // The fallback of -1 separates a stored 0 from an amount that was never written.
  EXPECT_FLOAT_EQ(run.world().preferences().GetFloat(SavedMoneyResourceName, -1.0f), 0.0f) << "saved at once";

  // Without a main resource, reading the amount throws instead of reporting 0.
  run.shooter->mainResource = nullptr;
  EXPECT_THROW(run.shooter->UpgradeResourceCount(), Orlimo::NullReferenceError);
}

TEST(PlayerShooterTest, AnEmptyQueueGivesNoBall) {
  LevelRun run(0.0f, 0);
  run.world().Step();
  run.StartLevel();
  // At the authored rate of 0.5 a cool-down lasts 3.5 s, so this spans more than three of them.
  // The shooter stays in its shooting state although it never gets a ball.
  run.world().StepSeconds(12.0f);
  EXPECT_TRUE(run.shooter->IsShooting());
  EXPECT_EQ(run.shooter->CurrentBall(), nullptr);
  run.shooter->SetBasePower(2.0f);  // no queue to re-level
  EXPECT_FLOAT_EQ(run.shooter->BasePower(), 2.0f);
}

}  // namespace
}  // namespace Zephlark::Game
