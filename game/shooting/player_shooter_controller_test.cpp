#include "game/shooting/player_shooter_controller.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/saved_money.h"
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

// A ball that records what the shooter asks of it, with the real time of each request.
class FakeBall : public Engine::Behaviour, public IShooterBall {
 public:
  int level = 0;
  std::vector<std::string>* journal = nullptr;

  Engine::Behaviour& BallBehaviour() override { return *this; }
  void InitializeOnMove(float maxDistance, int power) override {
    Note("take d=" + std::to_string(static_cast<int>(maxDistance)) + " p=" + std::to_string(power));
  }
  float GetCurrentScale() const override { return 0.6f; }
  void Throw() override {
    thrownAt = world().time().realtimeSinceStartup();
    Note("throw");
  }
  void PlayDisappearAnimation() override {
    Note("disappear");
    world().Destroy(&gameObject(), 0.2f);
  }
  float thrownAt = -1.0f;

 private:
  void Note(const std::string& what) {
    if (journal) journal->push_back(gameObject().name() + " " + what);
  }
};

// A queue of fake balls: "Ball1", "Ball2", ... in creation order; a pop queues a replacement of
// the popped ball's level.
class FakeQueue : public Engine::Behaviour, public IShooterBallQueue {
 public:
  std::vector<Engine::Handle<FakeBall>> balls;
  std::vector<std::string> journal;
  int made = 0;

  FakeQueue() { SetFrameMoments(Engine::FrameMoment::None); }
  void OnCreated() override {
    for (int i = 0; i < 3; ++i) Add(0);
  }
  IShooterBall* Pop() override {
    if (balls.empty()) return nullptr;
    FakeBall* front = balls.front().Get();
    balls.erase(balls.begin());
    Add(front->level);
    return front;
  }
  void SetPowerOfList(int level) override {
    for (auto& b : balls) b->level = level;
  }
  std::vector<int> Levels() const {
    std::vector<int> out;
    for (auto& b : balls) out.push_back(b->level);
    return out;
  }

 private:
  void Add(int level) {
    auto& ball = world().CreateGameObject("Ball" + std::to_string(++made)).AddComponent<FakeBall>();
    ball.level = level;
    ball.journal = &journal;
    ball.transform().SetPosition({0.0f, 0.0f, -2.0f});
    balls.emplace_back(&ball);
  }
};

// A character with the queue and the shooter, the saved money, and the authored stat upgrades.
struct LevelRun {
  Launch launch;
  Orlimo::UpgradeSystem::UpgradeResource& money;
  Engine::GameObject& character;
  FakeQueue* queue = nullptr;
  PlayerShooterController* shooter = nullptr;

  explicit LevelRun(const std::filesystem::path* store = nullptr, float startMoney = 0.0f, bool withQueue = true)
      : launch(store),
        money(BuildSavedMoneyResource(launch.world, startMoney)),
        character(launch.world.CreateGameObject("Character")) {
    launch.WriteRegistry({"upgrades/UpgradeSettings"});
    Engine::World::BuildScope scope(launch.world);
    if (withQueue) queue = &character.AddComponent<FakeQueue>();
    shooter = &AddPlayerShooter(launch.world, character, PlayerShooterTuning{}, &money);
  }
  Engine::World& world() { return launch.world; }
  std::vector<std::string>& journal() { return queue->journal; }
  void StartLevel() { Orlimo::EventBus<Orlimo::LevelStartEvent>::Emit(nullptr, Orlimo::LevelStartEvent(1, 1)); }
  void Finish() { Orlimo::EventBus<Orlimo::FinishPassedEvent>::Emit(nullptr, Orlimo::FinishPassedEvent{}); }
  // Real times at which balls were thrown, from the level start.
  std::vector<float> ThrowTimes(float since) {
    std::vector<float> out;
    for (auto* ball : world().FindObjectsOfType<FakeBall>()) {
      if (ball->thrownAt >= 0.0f) out.push_back(ball->thrownAt - since);
    }
    std::sort(out.begin(), out.end());
    return out;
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

TEST(PlayerShooterTest, TheStatUpgradesSetTheStatsAtStartAndDamageRelevelsTheQueue) {
  LevelRun run;
  run.world().Step();
  EXPECT_FLOAT_EQ(run.shooter->BasePower(), 1.0f) << "the authored initial values";
  EXPECT_FLOAT_EQ(run.shooter->BaseDistance, 8.0f);
  EXPECT_FLOAT_EQ(run.shooter->BaseFireRate, 0.5f);
  EXPECT_THAT(run.queue->Levels(), ElementsAre(1, 1, 1));

  run.shooter->SetBasePower(3.4f);
  EXPECT_THAT(run.queue->Levels(), ElementsAre(4, 4, 4)) << "queued balls show the damage rounded up";
  EXPECT_EQ(run.shooter->FinalPower(), 3) << "the thrown power is the damage rounded down";

  auto& damage = run.launch.Load<DamageUpgrade>("upgrades/DamageUpgrade");
  damage.ApplyValue(*run.shooter, 5.9f);
  EXPECT_FLOAT_EQ(run.shooter->BasePower(), 5.0f) << "the damage upgrade writes whole numbers";
  EXPECT_THAT(run.queue->Levels(), ElementsAre(5, 5, 5));
  run.launch.Load<DistanceUpgrade>("upgrades/DistanceUpgrade").ApplyValue(*run.shooter, 12.5f);
  run.launch.Load<FirerateUpgrade>("upgrades/FirerateUpgrade").ApplyValue(*run.shooter, 1.3f);
  EXPECT_FLOAT_EQ(run.shooter->FinalDistance(), 12.5f);
  EXPECT_FLOAT_EQ(run.shooter->BaseFireRate, 1.3f);

  ShootingTest::StatSheet& other = run.world().CreateGameObject("Other").AddComponent<ShootingTest::StatSheet>();
  damage.ApplyValue(other, 3.0f);
  EXPECT_TRUE(run.world().log().Contains(Engine::LogSeverity::Warning, "applies to the shooter only"));
}

TEST(PlayerShooterTest, TakesRollsAndThrowsAfterEveryCoolDown) {
  LevelRun run;
  run.world().Step();
  run.shooter->BaseFireRate = 1.0f;  // 2.5 s
  run.StartLevel();
  run.world().Step();
  ASSERT_THAT(run.journal(), ElementsAre("Ball1 take d=8 p=1")) << "the first ball is taken at once";
  auto* ball = dynamic_cast<FakeBall*>(run.shooter->CurrentBall());
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->transform().parent(), run.shooter->ballSpawnPos.Get());
  EXPECT_EQ(run.queue->balls.size(), 3u) << "a replacement is queued";

  run.world().StepSeconds(0.5f);
  EXPECT_NEAR(glm::length(ball->transform().localPosition()), 0.0f, 1e-4f) << "brought to the spawn point";
  EXPECT_NEAR(ball->transform().localScale().x, 0.6f, 1e-4f) << "grown to its current scale";

  run.world().StepSeconds(2.1f);
  EXPECT_THAT(run.journal(), ElementsAre("Ball1 take d=8 p=1", "Ball1 throw", "Ball2 take d=8 p=1"));
  EXPECT_EQ(ball->transform().parent(), nullptr) << "a thrown ball leaves the character";
  EXPECT_NE(run.shooter->CurrentBall(), ball);
}

TEST(PlayerShooterTest, TheCadenceRunsInRealTimeWhetherTheGameIsPausedOrNot) {
  std::vector<float> timesByScale[2];
  for (int scale : {0, 1}) {
    SCOPED_TRACE(scale);
    LevelRun run;
    run.world().Step();
    run.shooter->BaseFireRate = 1.0f;
    run.world().time().SetTimeScale(static_cast<float>(scale));
    const float start = run.world().time().realtimeSinceStartup();
    run.StartLevel();
    run.world().StepSeconds(10.1f);
    timesByScale[scale] = run.ThrowTimes(start);
    ASSERT_EQ(timesByScale[scale].size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(timesByScale[scale][i], 2.5f * static_cast<float>(i + 1), 1.5f / 60.0f);
  }
  EXPECT_EQ(timesByScale[0], timesByScale[1]) << "a paused game throws on the same frames";

  // The cool-down is read again before every wait: a door raising the rate counts from the next ball.
  LevelRun run;
  run.world().Step();
  run.shooter->BaseFireRate = 0.25f;  // 5.5 s
  const float start = run.world().time().realtimeSinceStartup();
  run.StartLevel();
  run.world().StepSeconds(1.0f);
  run.shooter->BaseFireRate = 40.0f;  // 1.55 s from the next wait on
  run.world().StepSeconds(8.7f);
  const std::vector<float> times = run.ThrowTimes(start);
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
  run.Finish();
  EXPECT_FALSE(run.shooter->IsShooting());
  EXPECT_THAT(run.journal(), ElementsAre("Ball1 take d=8 p=1", "Ball1 throw", "Ball2 take d=8 p=1", "Ball2 disappear"));
  run.world().StepSeconds(20.0f);
  EXPECT_EQ(run.journal().size(), 4u) << "nothing is taken or thrown after the finish";
  EXPECT_EQ(run.shooter->CurrentBall(), nullptr) << "the dismissed ball is gone";

  run.StartLevel();  // a new level starts a new routine
  run.world().Step();
  EXPECT_EQ(run.journal().back(), "Ball3 take d=8 p=1");
}

TEST(PlayerShooterTest, ABallDestroyedByOthersIsReplacedAndStartsNeverDoubleTheRate) {
  LevelRun run;
  run.world().Step();
  run.shooter->BaseFireRate = 1.0f;
  const float start = run.world().time().realtimeSinceStartup();
  run.StartLevel();
  run.StartLevel();  // a second start replaces the routine
  run.world().StepSeconds(1.0f);
  auto* ball = dynamic_cast<FakeBall*>(run.shooter->CurrentBall());
  ASSERT_NE(ball, nullptr);
  run.world().Destroy(&ball->gameObject());  // a grinder took it
  run.world().StepSeconds(1.6f);
  EXPECT_THAT(run.journal(), ElementsAre("Ball1 take d=8 p=1", "Ball2 take d=8 p=1"))
      << "nothing to throw at the end of the cool-down; the next ball is taken then";
  run.world().StepSeconds(2.5f);
  EXPECT_THAT(run.ThrowTimes(start), ElementsAre(::testing::FloatNear(5.0f, 0.03f)));
}

TEST(PlayerShooterTest, PaysFromTheMainMoney) {
  LevelRun run(nullptr, 120.0f);
  run.world().Step();
  std::vector<std::pair<float, float>> calls;
  run.shooter->OnUpgradeResourceCountChanged.Add([&](float o, float n) { calls.emplace_back(o, n); });
  int notified = 0;
  run.money.onResourceChanged.Add([&] { ++notified; });
  EXPECT_FLOAT_EQ(run.shooter->UpgradeResourceCount(), 120.0f);
  run.shooter->SetUpgradeResourceCount(120.0f);
  EXPECT_TRUE(calls.empty()) << "the same amount changes nothing and calls nobody";
  EXPECT_EQ(notified, 0);
  run.shooter->SetUpgradeResourceCount(120.0f - 120.0f);
  EXPECT_THAT(calls, ElementsAre(std::pair(120.0f, 0.0f)));
  EXPECT_EQ(notified, 1);
  EXPECT_FLOAT_EQ(run.money.value, 0.0f);
  EXPECT_FLOAT_EQ(run.world().preferences().GetFloat(SavedMoneyResourceName, -1.0f), 0.0f) << "saved at once";

  run.shooter->mainResource = nullptr;
  EXPECT_THROW(run.shooter->UpgradeResourceCount(), Orlimo::NullReferenceError);
}

TEST(PlayerShooterTest, AnEmptyQueueGivesNoBall) {
  LevelRun run(nullptr, 0.0f, false);
  run.world().Step();
  run.StartLevel();
  run.world().StepSeconds(12.0f);
  EXPECT_TRUE(run.shooter->IsShooting());
  EXPECT_EQ(run.shooter->CurrentBall(), nullptr);
  run.shooter->SetBasePower(2.0f);  // no queue to re-level
  EXPECT_FLOAT_EQ(run.shooter->BasePower(), 2.0f);
}

}  // namespace
}  // namespace Zephlark::Game
