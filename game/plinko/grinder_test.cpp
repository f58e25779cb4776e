// The grinder and the track's plinko balls, on a small real grid beside the board: how many balls
// a thrown ball releases and what they are worth, where they settle, their flight to the board
// and the board ball each becomes, and the grinder sinking away before the character.

#include "game/plinko/grinder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/sphere_collider.h"
#include "engine/standins/audio_source.h"
#include "engine/standins/renderer.h"
#include "framework/events/interface_bus.h"
#include "game/grid/grid_manager.h"
#include "game/grid/grid_node.h"
#include "game/grid/grid_settings.h"
#include "game/grid/grid_templates.h"
#include "game/grid/grid_test_support.h"
#include "game/plinko/plinko_ball_pool.h"
#include "game/plinko/plinko_test_support.h"
#include "game/plinko/thrown_ball.h"
#include "game/grid/throwable_ball.h"
#include "game/runner/runner_test_support.h"

namespace Zephlark::Game::PlinkoTests {
namespace {

// The division drops the remainder before the limits apply: 519 / 40 gives 12 and 520 / 40 gives
// 13. 479 / 40 gives 11, which is raised to 12, and 90000 / 40 gives 2250, which is cut to 100.
TEST(GrinderBallCountTest, OneBallPerFortyPiecesBetweenTwelveAndAHundred) {
  const struct {
    int totalFraction;
    int balls;
  } cases[] = {{0, 12}, {479, 12}, {480, 12}, {519, 12}, {520, 13}, {2000, 50}, {3999, 99}, {4000, 100}, {90000, 100}};
  for (const auto& c : cases) EXPECT_EQ(Grinder::BallCountFor(c.totalFraction), c.balls) << c.totalFraction;
}

// A thrown ball as the grinder sees it: the number of plinko balls it carries, where they come out,
// a body to touch with.
class FakeThrownBall final : public Engine::Behaviour, public IThrownBall {
 public:
  FakeThrownBall() { SetFrameMoments(Engine::FrameMoment::None); }
  int carried = 0;
  Engine::Transform* ballParent = nullptr;
  int power = 1;
  int fraction = 0;
  int disappearCalls = 0;
  int TakePlinkoBalls(int count) override {
    const int given = std::clamp(count, 0, carried);
    carried -= given;
    return given;
  }
  std::string_view PlinkoBallTemplate() const override { return PlinkoTemplateNames::TrackBall; }
  Engine::Transform* PlinkoBallParent() const override { return ballParent; }
  int BallPower() const override { return power; }
  int TotalFraction() const override { return fraction; }
  void PlayDisappearAnimation() override { ++disappearCalls; }
};

// The middle of the fixture's grid in both directions: x lies halfway between -2.5 and -1.3, z
// halfway between 0 and 6.
constexpr glm::vec3 GrinderAt{-1.9f, 0.0f, 3.0f};

// The board's level with a 7 x 30 grid of 0.2 cells (x -2.5 ... -1.3, z 0 ... 6) in front of it.
class TrackFixture {
 public:
  TrackFixture() : level(Options()) {
    level.Step();
    grid = Orlimo::InterfaceBus<GridManager>::Get();
  }

  GridSettings& settings() { return *_settings; }

  FakeThrownBall& MakeThrownBall(int carried, int power, int fraction, glm::vec3 at) {
    Engine::World::BuildScope scope(level.world);
    Engine::GameObject& go = level.world.CreateGameObject("ThrownBall");
    go.transform().SetPosition(at);
    go.AddComponent<Engine::SphereCollider>(0.3f);
    go.AddComponent<Engine::Rigidbody>().isKinematic = true;
    auto& ball = go.AddComponent<FakeThrownBall>();
    ball.power = power;
    ball.fraction = fraction;
    ball.carried = carried;
    ball.ballParent = &level.world.CreateGameObject("BallParent", &go.transform()).transform();
    return ball;
  }

  PlinkoBallPool& pool() { return level.world.Service<PlinkoBallPool>(); }

  // A track ball out of the pool, let loose at `at` with value `val` as the grinder does it.
  PlinkoBall& LooseTrackBall(glm::vec3 at, int val) {
    PlinkoBall& ball = *pool().Take(PlinkoTemplateNames::TrackBall, nullptr, 0, nullptr);
    ball.transform().SetPosition(at);
    ball.gameObject().SetActive(true);
    ball.val = val;
    ball.DropRandomly();
    return ball;
  }

  // The track balls out on the track (active ones).
  std::vector<PlinkoBall*> TrackBallsOut() {
    std::vector<PlinkoBall*> out;
    for (PlinkoBall* ball : level.world.FindObjectsOfType<PlinkoBall>()) {
      if (ball->gameObject().name() == PlinkoTemplateNames::TrackBall) out.push_back(ball);
    }
    return out;
  }

  Engine::GameObject& MakeGrinder(Engine::Transform* parent = nullptr) {
    Engine::GameObject* go =
        level.world.Service<Engine::TemplateRegistry>().Instantiate(level.world, PlinkoTemplateNames::Grinder, parent);
    go->transform().SetPosition(GrinderAt);
    return *go;
  }

  // Members are initialised in declaration order and destroyed in reverse. The settings have to
  // stand before level, whose options carry a hook that writes to them, and they go only after it.
  std::unique_ptr<GridSettings> _settings = std::make_unique<GridSettings>();
  PlinkoModules modules;
  PlinkoLevel level;
  GridManager* grid = nullptr;

 private:
  LevelOptions Options() {
    LevelOptions options;
    options.beforeBuild = [this](Engine::World& w) {
      // The sinking test puts its player on this layer and expects the grinder's mask to contain
      // it.
      w.Service<Engine::PhysicsLayers>().SetLayerName(8, "Player");
      RegisterGridTemplates(w.Service<Engine::TemplateRegistry>());
      _settings->gridAmountX = 7;
      _settings->gridAmountZ = 30;
      _settings->numberOfPooledObjects = 200;
      // One more colour than maxDepth, which covers the indices 0 to maxDepth. The colours and
      // Bootstrap come before the grid is instantiated.
      _settings->SetDepthColors(GridTest::TestDepthColors(_settings->maxDepth + 1));
      _settings->Bootstrap();
      w.Service<Engine::TemplateRegistry>().Instantiate(w, GridTemplateNames::Grid, nullptr);
    };
    return options;
  }
};

// The colour it is drawn in (read without giving it a material of its own).
Engine::Color ColorOf(const PlinkoBall& ball) { return ball.GetComponent<Engine::Renderer>()->sharedMaterial()->color(); }

struct GrindCase {
  const char* name;
  int carried;
  int power;
  int fraction;
  // The smaller of carried and BallCountFor(fraction).
  int released;
};

class GrinderReleaseTest : public ::testing::TestWithParam<GrindCase> {};

TEST_P(GrinderReleaseTest, AThrownBallRollingInReleasesItsPlinkoBallsOntoTheGrid) {
  const GrindCase& c = GetParam();
  TrackFixture track;
  Engine::GameObject& grinderObject = track.MakeGrinder();
  FakeThrownBall& thrown = track.MakeThrownBall(c.carried, c.power, c.fraction, GrinderAt + glm::vec3(0, 0.5f, -3.0f));
  track.level.Step();
  EXPECT_EQ(thrown.disappearCalls, 0);

  const glm::vec3 releasedAt = GrinderAt + glm::vec3(0.0f, 0.5f, 0.0f);
  thrown.transform().SetPosition(releasedAt);  // rolled into the grinder
  track.level.Step();
  EXPECT_EQ(thrown.disappearCalls, 1);
  EXPECT_EQ(grinderObject.GetComponent<Engine::AudioSource>()->playCount(), 1);

  std::vector<PlinkoBall*> released = track.TrackBallsOut();
  ASSERT_EQ(released.size(), static_cast<size_t>(c.released));
  EXPECT_EQ(thrown.carried, c.carried - c.released) << "what it released it carries no more";
  EXPECT_EQ(track.pool().CountAll(PlinkoTemplateNames::TrackBall), static_cast<size_t>(c.released))
      << "taken from the session's pool, none built beyond them";

  // Rolling in again, it has nothing more to give (unless it carried more than one grinding takes).
  thrown.transform().SetPosition(releasedAt + glm::vec3(0.0f, 0.0f, -3.0f));
  track.level.Step();
  thrown.transform().SetPosition(releasedAt);
  track.level.Step();
  EXPECT_EQ(track.TrackBallsOut().size(), static_cast<size_t>(std::min(c.carried, 2 * c.released)));

  track.level.StepSeconds(PlinkoBall::DropJumpSeconds + 0.1f);
  for (PlinkoBall* ball : released) {
    EXPECT_GE(ball->val, 1);
    EXPECT_LE(ball->val, c.power);
    EXPECT_EQ(ColorOf(*ball), track.settings().DepthColor(ball->val - 1)) << "coloured by its value";
    EXPECT_EQ(ball->GetComponent<Engine::Renderer>()->sharedMaterial(),
              track.settings().DepthMaterials()[static_cast<size_t>(ball->val - 1)])
        << "balls of one value share its depth's material";
    EXPECT_EQ(ball->transform().parent(), nullptr) << "left its thrown ball behind (the grinder stands alone here)";
    EXPECT_TRUE(ball->GetComponent<Engine::Rigidbody>()->isKinematic);
    const glm::vec3 p = ball->transform().position();
    EXPECT_GE(p.z, releasedAt.z - 1e-4f) << "never behind the grinder";
    EXPECT_LE(glm::distance(glm::vec2(p.x, p.z), glm::vec2(releasedAt.x, releasedAt.z)), 1.0f + 1e-4f);
    GridNode* node = track.grid->GetGridFromWorldPosition(p);
    EXPECT_NEAR(p.y, node->GetCeilPosition().y + ball->transform().localScale().y, 1e-4f) << "settled on the grid";
  }
}

// The fractions and the supply each get to decide once: 0 pieces are raised to 12, a supply of 5
// cuts 12 down to 5, 520 pieces give 13 out of 20, and 4000 pieces give 100 out of 150.
INSTANTIATE_TEST_SUITE_P(Grinding, GrinderReleaseTest,
                         ::testing::Values(GrindCase{"NoFractionsStillTwelve", 20, 3, 0, 12},
                                           GrindCase{"NeverMoreThanItCarries", 5, 3, 0, 5},
                                           GrindCase{"OnePerFortyPieces", 20, 4, 520, 13},
                                           GrindCase{"AtMostAHundred", 150, 6, 4000, 100},
                                           GrindCase{"PowerOneGivesOnlyOnes", 15, 1, 480, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// Balls the character left on a level's track are back in the pool when the next level's board is
// made (in the frame the finished level goes), out of play, and the next grinding takes them again.
TEST(GrinderReleaseTest, BallsLeftOnTheTrackComeBackToThePoolWhenTheirLevelGoes) {
  TrackFixture track;
  track.level.StepSeconds(1.2f);  // the ten start balls are in the glass
  Engine::GameObject& levelRoot = track.level.world.CreateGameObject("Level_01");
  track.MakeGrinder(&levelRoot.transform());
  FakeThrownBall& thrown = track.MakeThrownBall(12, 2, 0, GrinderAt + glm::vec3(0, 0.5f, -3.0f));
  track.level.Step();
  thrown.transform().SetPosition(GrinderAt + glm::vec3(0.0f, 0.5f, 0.0f));
  track.level.Step();
  // One still hopping into place, the rest settled.
  track.level.StepSeconds(0.3f);
  std::vector<PlinkoBall*> released = track.TrackBallsOut();
  ASSERT_EQ(released.size(), static_cast<size_t>(Grinder::MinBallAmount));
  for (PlinkoBall* ball : released) EXPECT_EQ(ball->transform().parent(), &levelRoot.transform()) << "on the level's track";
  std::vector<Engine::Handle<PlinkoBall>> handles(released.begin(), released.end());
  released[0]->OnCollect();  // one flying to the board when the level goes

  track.level.world.Destroy(&levelRoot);  // the level is unloaded...
  track.pool().TakeBackFromLevelsGoing();  // ...as the next one's board is made
  track.level.Step();
  for (const auto& ball : handles) {
    ASSERT_TRUE(ball.IsAlive()) << "kept for the next level";
    EXPECT_FALSE(ball->gameObject().activeSelf());
  }
  EXPECT_EQ(track.pool().CountWaiting(PlinkoTemplateNames::TrackBall), handles.size());
  const int spawned = track.level.manager->SpawnedBallCount();
  track.level.StepSeconds(6.0f);
  EXPECT_EQ(track.level.manager->SpawnedBallCount(), spawned) << "the flight was called off: no board ball";

  // The next grinding takes them instead of building new ones.
  Engine::GameObject& grinder = track.MakeGrinder();
  grinder.transform().SetPosition(GrinderAt + glm::vec3(0.0f, 0.0f, 2.0f));
  FakeThrownBall& next = track.MakeThrownBall(12, 2, 0, GrinderAt + glm::vec3(0, 0.5f, -3.0f));
  track.level.Step();
  next.transform().SetPosition(GrinderAt + glm::vec3(0.0f, 0.5f, 2.0f));
  track.level.Step();
  EXPECT_EQ(track.TrackBallsOut().size(), static_cast<size_t>(Grinder::MinBallAmount));
  EXPECT_EQ(track.pool().CountAll(PlinkoTemplateNames::TrackBall), handles.size());
}

TEST(GrinderReleaseTest, TheRunsThrowableBallIsGroundIntoItsOwnPlinkoBalls) {
  RunnerTest::RunnerWorld rw;
  rw.tunings.ball.plinkoBallCount = 30;
  rw.Retune();
  // The bonus's track balls replace the runner's plain ones.
  RegisterPlinkoTemplates(rw.templates);
  rw.BuildGrid();
  Engine::GameObject* grinderObject = rw.templates.Instantiate(rw.world, PlinkoTemplateNames::Grinder, nullptr);
  grinderObject->transform().SetPosition({0.1f, 0.0f, 20.0f});
  ThrowableBall& ball = rw.MakeBall(6, {0.1f, 0.0f, 10.0f});
  ball.EnsureCarriedParts();  // as the shooter's taking it from the queue does
  rw.world.Step();
  ASSERT_EQ(ball.PlinkoBallsLeft(), 30);
  ASSERT_EQ(ball.fractionManager->TotalFraction(), 0);

  ball.transform().SetPosition({0.1f, 0.4f, 20.0f});
  rw.world.Step();
  int released = 0;
  for (PlinkoBall* p : rw.world.FindObjectsOfType<PlinkoBall>()) {
    ++released;
    EXPECT_GE(p->val, 1);
    EXPECT_LE(p->val, ball.BallPower());
    EXPECT_LE(glm::distance(p->transform().position(), ball.ballParent->position()), 1.0f + 1e-3f)
        << "let loose from where the ball carries them";
  }
  EXPECT_EQ(released, Grinder::MinBallAmount);
  EXPECT_EQ(ball.PlinkoBallsLeft(), 30 - Grinder::MinBallAmount);
  EXPECT_EQ(ball.ballState(), BallState::OnDestroyWait) << "the ground ball disappears";
}

TEST(TrackPlinkoBallTest, CollectedItFliesToTheGlassAndBecomesABoardBallOfTenTimesItsValue) {
  TrackFixture track;
  track.level.StepSeconds(1.2f);  // the ten start balls are in the glass
  ASSERT_EQ(track.level.manager->SpawnedBallCount(), 10);
  PlinkoBall& ball = track.LooseTrackBall(GrinderAt + glm::vec3(0, 0.5f, 0), 3);
  Engine::GameObject& go = ball.gameObject();
  track.level.StepSeconds(1.0f);
  const float z = ball.transform().position().z;

  ball.OnCollect();
  ball.OnCollect();  // the collector brushing it twice
  EXPECT_TRUE(ball.IsFlyingToBoard());
  track.level.StepSeconds(1.0f);  // the hop to the side of the track
  glm::vec3 p = ball.transform().position();
  EXPECT_NEAR(p.x, PlinkoBall::EndPosX, 1e-3f);
  EXPECT_NEAR(p.y, 0.3f, 1e-3f);
  EXPECT_NEAR(p.z, z + 3.0f, 1e-3f);
  const float along = (PlinkoBall::EndPosZ - (z + 3.0f)) / PlinkoBall::MoveZSpeed;
  track.level.StepSeconds(along);
  EXPECT_NEAR(ball.transform().position().z, PlinkoBall::EndPosZ, 0.05f);
  ASSERT_TRUE(track.level.StepUntil([&] { return !go.activeSelf(); }, 2.0f))
      << "it goes (back into the pool) once it reached the glass";
  EXPECT_EQ(track.pool().CountWaiting(PlinkoTemplateNames::TrackBall), 1u);

  EXPECT_EQ(track.level.manager->SpawnedBallCount(), 11) << "one board ball, however often it was touched";
  std::vector<PlinkoBall*> boardBalls = track.level.world.FindObjectsOfType<PlinkoBall>();
  PlinkoBall* newest = nullptr;
  for (PlinkoBall* b : boardBalls) {
    if (b->val == 30) newest = b;
  }
  ASSERT_NE(newest, nullptr) << "a board ball of power 10 x 3";
  EXPECT_EQ(ColorOf(*newest), track.settings().DepthColor(2));
  EXPECT_NEAR(newest->transform().position().y, track.level.manager->SpawnPosition().y, 0.5f);
}

TEST(TrackPlinkoBallTest, ABallDestroyedMidFlightBringsNoBoardBall) {
  TrackFixture track;
  track.level.StepSeconds(1.2f);
  ASSERT_EQ(track.level.manager->SpawnedBallCount(), 10);
  PlinkoBall& ball = track.LooseTrackBall(GrinderAt + glm::vec3(0, 0.5f, 0), 2);
  Engine::GameObject& go = ball.gameObject();
  track.level.StepSeconds(1.0f);
  ball.OnCollect();
  track.level.StepSeconds(2.0f);
  // Its tweens are completed as it goes; reaching the end must not count as reaching the board.
  track.level.world.DestroyImmediate(&go);
  track.level.StepSeconds(25.0f);
  EXPECT_EQ(track.level.manager->SpawnedBallCount(), 10);
  EXPECT_EQ(track.level.world.log().Count(Engine::LogSeverity::Error), 0u);
}

TEST(GrinderTest, SinksAwayOnceTheCharacterComesWithinItsDetectionBox) {
  TrackFixture track;
  Engine::GameObject& grinderObject = track.MakeGrinder();
  Grinder& grinder = *grinderObject.GetComponent<Grinder>();
  // Without this layer in the mask the player could never be detected, and the checks below would
  // fail for a reason unrelated to sinking.
  ASSERT_TRUE(grinder.playerLayer.Contains(8));
  Engine::GameObject& player = track.level.world.CreateGameObject("Player");
  player.SetLayer(8);
  player.transform().SetPosition(GrinderAt + glm::vec3(0.0f, 1.0f, -12.0f));
  player.AddComponent<Engine::BoxCollider>(glm::vec3(0.6f, 2.0f, 0.6f));
  // Several steps with the player 12 units short of the grinder, each of which runs the detection
  // and must find nothing.
  track.level.Step(10);
  EXPECT_FALSE(grinder.IsHidden());

  // The detection box is centred distanceZ ahead of the grinder, so this places the player in its
  // middle along z.
  player.transform().SetPosition(GrinderAt + glm::vec3(0.0f, 1.0f, grinder.distanceZ));
  track.level.Step();
  EXPECT_TRUE(grinder.IsHidden());
  track.level.StepSeconds(5.0f);
  // Halfway through the ten seconds the grinder must be on its way, neither still at height 0 nor
  // already at -20.
  EXPECT_LT(grinderObject.transform().position().y, -1.0f);
  EXPECT_GT(grinderObject.transform().position().y, Grinder::SinkDepthY);
  // Makes 10.1 seconds in all, just over SinkSeconds, so the movement has ended.
  track.level.StepSeconds(5.1f);
  EXPECT_NEAR(grinderObject.transform().position().y, Grinder::SinkDepthY, 1e-4f);
}

}  // namespace
}  // namespace Zephlark::Game::PlinkoTests
