// The character running over the track's plinko balls, with real physics: the character from its
// template with the collector the level gives it, a real grid (untouched, or dug into a trench
// as the balls roll it), track balls released there the way the grinder releases them, and the
// board they fly to. Every ball the character runs over is collected, whatever the ball's size
// and however deep it lies, none it passes beside is, and each collected one becomes a board
// ball of ten times its value.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "framework/events/interface_bus.h"
#include "game/grid/grid_manager.h"
#include "game/grid/grid_node.h"
#include "game/grid/grid_settings.h"
#include "game/grid/grid_templates.h"
#include "game/grid/grid_test_support.h"
#include "game/plinko/plinko_test_support.h"
#include "game/runner/props/collector_controller.h"
#include "game/runner/runner_templates.h"

namespace Zephlark::Game::PlinkoTests {
namespace {

constexpr glm::vec3 ReleasedAt{0.0f, 0.3f, 3.0f};
constexpr int ReleasedBalls = 12;
constexpr float RunSpeed = 5.0f;
// Lanes a touch box apart, so the runs together sweep x -1.2 ... 1.2, where the balls land.
constexpr float Lanes[] = {-0.9f, -0.3f, 0.3f, 0.9f};

struct CollectCase {
  const char* name;
  int trenchDepth;        // the grid's depth under the landing area; 0: untouched
  float thrownBallScale;  // the size of the ball they were ground from (their own scale follows)
};

// The board's level with a 25 x 40 grid (x -2.5 ... 2.3, z 0 ... 7.8) and the character on it.
class CollectFixture {
 public:
  explicit CollectFixture(const CollectCase& c) : level(Options()) {
    level.Step();
    grid = Orlimo::InterfaceBus<GridManager>::Get();
    DigTrench(c.trenchDepth);
    Engine::World::BuildScope scope(level.world);
    CharacterObjects character = BuildCharacter(level.world, nullptr, CharacterTuning{});
    // As the level base gives it to the character.
    character.root->AddComponent<CollectorController>();
    this->character = &character.root->transform();
    this->character->SetPosition({Lanes[0], 0.0f, 0.0f});
  }

  // The cells under the landing area and one around it (x -1.3 ... 1.3, z 1.8 ... 4.8) pressed to
  // `depth`.
  void DigTrench(int depth) {
    if (depth == 0) return;
    for (int x = 6; x <= 19; ++x) {
      for (int z = 9; z <= 24; ++z) grid->GetNode(x, z)->ChangeDepth(depth);
    }
  }

  // Track balls under a thrown ball of `scale`, released onto the grid as the grinder does it.
  std::vector<PlinkoBall*> Release(float scale) {
    std::vector<PlinkoBall*> balls;
    {
      Engine::World::BuildScope scope(level.world);
      Engine::GameObject& thrown = level.world.CreateGameObject("ThrownBall");
      thrown.transform().SetPosition(ReleasedAt);
      thrown.transform().SetLocalScale(glm::vec3(scale));
      Engine::GameObject& parent = level.world.CreateGameObject("BallParent", &thrown.transform());
      for (int i = 0; i < ReleasedBalls; ++i) {
        Engine::GameObject* go = level.world.Service<Engine::TemplateRegistry>().Instantiate(
            level.world, PlinkoTemplateNames::TrackBall, &parent.transform());
        go->SetActive(false);
        balls.push_back(go->GetComponent<PlinkoBall>());
      }
    }
    // Made (hidden) with their thrown ball; released later, in play.
    for (size_t i = 0; i < balls.size(); ++i) {
      balls[i]->gameObject().SetActive(true);
      balls[i]->val = 1 + static_cast<int>(i % 3);
      balls[i]->DropRandomly();
    }
    return balls;
  }

  // The character runs the length of the landing area along x = laneX, at its running speed.
  void RunLane(float laneX) {
    const float from = ReleasedAt.z - 1.5f, to = ReleasedAt.z + 2.5f;
    character->SetPosition({laneX, 0.0f, from});
    level.Step();
    for (float z = from; z < to; z += RunSpeed / 60.0f) {
      character->SetPosition({laneX, 0.0f, z});
      level.Step();
    }
  }

  std::unique_ptr<GridSettings> settings = std::make_unique<GridSettings>();
  PlinkoModules modules;
  PlinkoLevel level;
  GridManager* grid = nullptr;
  Engine::Transform* character = nullptr;

 private:
  LevelOptions Options() {
    LevelOptions options;
    options.beforeBuild = [this](Engine::World& w) {
      auto& templates = w.Service<Engine::TemplateRegistry>();
      RegisterGridTemplates(templates);
      RunnerTemplateTunings tunings;
      tunings.ball.plinkoBallCount = 0;  // the queue's balls carry none: only the released ones count
      tunings.ball.partsPerShell = 8;
      RegisterRunnerTemplates(templates, tunings);
      settings->gridAmountX = 25;
      settings->gridAmountZ = 40;
      settings->numberOfPooledObjects = 300;
      settings->SetDepthColors(GridTest::TestDepthColors(settings->maxDepth + 1));
      settings->Bootstrap();
      templates.Instantiate(w, GridTemplateNames::Grid, nullptr);
    };
    return options;
  }
};

class TrackBallCollectionTest : public ::testing::TestWithParam<CollectCase> {};

TEST_P(TrackBallCollectionTest, TheCharacterCollectsTheBallsItRunsOverAndTheBoardGetsThem) {
  const CollectCase& c = GetParam();
  CollectFixture fixture(c);
  fixture.level.StepSeconds(1.2f);  // the ten start balls are in the glass
  ASSERT_EQ(fixture.level.manager->SpawnedBallCount(), PlinkoManager::ExtraBallsOnStart);

  std::vector<PlinkoBall*> balls = fixture.Release(c.thrownBallScale);
  fixture.level.StepSeconds(PlinkoBall::DropJumpSeconds + 0.1f);
  std::vector<Engine::Handle<PlinkoBall>> handles;
  std::vector<glm::vec3> restingAt;
  std::vector<int> expectedPowers;
  for (PlinkoBall* ball : balls) {
    const glm::vec3 p = ball->transform().position();
    const GridNode* node = fixture.grid->GetGridFromWorldPosition(p);
    ASSERT_EQ(node->depthLevel, c.trenchDepth) << "landed in the dug area";
    ASSERT_NEAR(p.y, node->GetCeilPosition().y + ball->transform().localScale().y, 1e-4f) << "resting on the grid";
    ASSERT_FALSE(ball->IsFlyingToBoard());
    handles.emplace_back(ball);
    restingAt.push_back(p);
    expectedPowers.push_back(ball->val * 10);
  }

  // Lane by lane: what lies in the touch box's width is collected, what lies beside it stays.
  const float boxHalfWidth = CharacterTuning{}.colliderSize.x * 0.5f;
  std::vector<bool> collected(balls.size(), false);
  for (float lane : Lanes) {
    fixture.RunLane(lane);
    for (size_t i = 0; i < balls.size(); ++i) {
      const float reach = boxHalfWidth + balls[i]->transform().localScale().x * 0.5f;
      const float dx = std::fabs(restingAt[i].x - lane);
      if (!collected[i] && dx < reach - 0.01f) {
        EXPECT_TRUE(balls[i]->IsFlyingToBoard()) << "ball " << i << " under lane " << lane << " at dx " << dx;
      }
      if (!collected[i] && dx > reach + 0.01f) {
        EXPECT_FALSE(balls[i]->IsFlyingToBoard()) << "ball " << i << " beside lane " << lane << " at dx " << dx;
      }
      collected[i] = balls[i]->IsFlyingToBoard();
    }
  }
  EXPECT_EQ(std::count(collected.begin(), collected.end(), true), ReleasedBalls) << "every ball was run over";

  // Each flies to the glass and becomes a board ball of ten times its value.
  ASSERT_TRUE(fixture.level.StepUntil(
      [&] { return std::none_of(handles.begin(), handles.end(), [](const auto& h) { return h.IsAlive(); }); }, 30.0f));
  EXPECT_EQ(fixture.level.manager->SpawnedBallCount(), PlinkoManager::ExtraBallsOnStart + ReleasedBalls);
  std::vector<int> boardPowers;
  for (PlinkoBall* b : fixture.level.world.FindObjectsOfType<PlinkoBall>()) {
    if (b->gameObject().name() == PlinkoTemplateNames::BoardBall && b->val >= 10) boardPowers.push_back(b->val);
  }
  std::sort(boardPowers.begin(), boardPowers.end());
  std::sort(expectedPowers.begin(), expectedPowers.end());
  EXPECT_EQ(boardPowers, expectedPowers);
  EXPECT_EQ(fixture.level.world.log().Count(Engine::LogSeverity::Error), 0u);
}

// Thrown balls range from 0.6 (level 1) upwards; the deepest trench is the grid's maxDepth, 6.
INSTANTIATE_TEST_SUITE_P(Collecting, TrackBallCollectionTest,
                         ::testing::Values(CollectCase{"BigBallsOnTheTrack", 0, 1.0f},
                                           CollectCase{"SmallBallsOnTheTrack", 0, 0.6f},
                                           CollectCase{"InATrenchOneDeep", 1, 1.0f},
                                           CollectCase{"InATrenchThreeDeep", 3, 0.6f},
                                           CollectCase{"InTheDeepestTrench", 6, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zephlark::Game::PlinkoTests
