// The authored levels of assets/, in the level database's order, checked as built: each reads,
// stands on its level base (whose finish line and board are there, on a grid that runs on under
// the board), ends in a grinder before the finish, leaves a lane for the character past every
// obstacle, and has every door's lane within the steering limits and not walled off. Each level's
// base and props are built in turn (the base while the previous one still stands, as a level
// change does, so the grid is taken over); nothing is played.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "framework/core/bootstrapper.h"
#include "framework/core/static_state.h"
#include "game/doors/door.h"
#include "game/flow/camera_manager.h"
#include "game/game_setup.h"
#include "game/grid/grid_manager.h"
#include "game/grid/grid_settings.h"
#include "game/plinko/grinder.h"
#include "game/plinko/plinko_ball.h"
#include "game/plinko/plinko_finish_line.h"
#include "game/plinko/plinko_manager.h"
#include "game/runner/player_run_controller.h"
#include "game/runner/props/back_and_forth_movement.h"
#include "game/runner/props/obstacle.h"
#include "levels/level_layout.h"
#include "levels/prefab_level_database.h"

namespace Zephlark::Game {
namespace {

struct Span {
  float from, to;
};

// The character's touch box: 0.6 wide and deep.
constexpr float CharacterHalf = 0.3f;

// A box collider's extent across and along the track, in world units.
struct Footprint {
  Span x, z;
};

Footprint FootprintOf(const Engine::BoxCollider& box, float shiftX = 0.0f) {
  const glm::vec3 at = box.transform().position() + box.center();
  const glm::vec3 half = box.size() * 0.5f;
  return {{at.x - half.x + shiftX, at.x + half.x + shiftX}, {at.z - half.z, at.z + half.z}};
}

// Whether some x in [left, right] for the character's centre stays clear of every blocked span.
bool LaneLeft(float left, float right, std::vector<Span> blocked) {
  std::sort(blocked.begin(), blocked.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
  float x = left;
  for (const Span& b : blocked) {
    const Span centres{b.from - CharacterHalf, b.to + CharacterHalf};
    if (centres.from > x) break;
    x = std::max(x, centres.to);
  }
  return x < right;
}

class AuthoredLevelsTest : public ::testing::Test {
 protected:
  AuthoredLevelsTest() {
    world.SetManualFrameTime(1.0f / 60.0f);
    world.SetAssets(std::make_unique<Engine::AssetDatabase>(PLINKOROLL_ASSETS_DIR, world.log()));
    SetupGame(world);
    Orlimo::Bootstrapper::Bootstrap();
  }
  ~AuthoredLevelsTest() override { Orlimo::ResetStaticState(); }

  // A level's base as built: where its finish line and board stand, its grid and its views.
  struct Base {
    float finishZ = 0.0f, boardZ = 0.0f, startZ = 0.0f;
    glm::vec2 limits{0.0f};
    GridManager* grid = nullptr;
    const CameraManager* cameras = nullptr;
  };

  // Builds the level's base as a level change does: the previous one is unloaded (it goes at the
  // end of the frame) and the new one built while it still stands.
  Base BuildBase(const Orlimo::LevelLayout& layout) {
    Base out;
    if (Engine::GameObject* previous = _base.Get()) world.Destroy(previous);
    Engine::GameObject* root = layout.base->Instantiate(world, world.Service<Engine::TemplateRegistry>(), nullptr);
    world.Step();
    if (!root) return out;
    _base = Engine::Handle<Engine::GameObject>(root);
    const auto* finish = root->GetComponentInChildren<Plinko::FinishLine>();
    const auto* board = root->GetComponentInChildren<PlinkoManager>();
    const auto* run = root->GetComponentInChildren<PlayerRunController>();
    out.grid = root->GetComponentInChildren<GridManager>();
    out.cameras = root->GetComponentInChildren<CameraManager>();
    if (!finish || !board || !run || !out.grid || !out.cameras) return Base{};
    out.finishZ = finish->transform().position().z;
    out.boardZ = board->transform().position().z;
    out.startZ = run->transform().position().z;
    out.limits = run->platformLimits;
    return out;
  }
  std::string ErrorLines() {
    std::string lines;
    for (const auto& record : world.log().Records()) {
      if (record.severity == Engine::LogSeverity::Error) lines += record.text + "\n";
    }
    return lines;
  }
  const Orlimo::PrefabLevelDatabase& Database() {
    return *world.assets().Load<Orlimo::PrefabLevelDatabase>("modules/PrefabLevelDatabase");
  }

  struct Reset {
    Reset() { Orlimo::ResetStaticState(); }
  } reset;
  Engine::World world;
  Engine::Handle<Engine::GameObject> _base;
};

TEST_F(AuthoredLevelsTest, EveryLevelIsPlayableByConstruction) {
  const Orlimo::PrefabLevelDatabase& database = Database();
  ASSERT_EQ(database.levels.size(), 30u);

  std::set<std::string> names;
  std::vector<float> lengths;
  int longestRows = 0;
  for (const Orlimo::PrefabLevel& entry : database.levels) {
    const Orlimo::LevelLayout* layout = entry.Prefab();
    ASSERT_NE(layout, nullptr);
    SCOPED_TRACE(layout->Name());
    EXPECT_TRUE(names.insert(layout->Name()).second) << "listed twice";
    // The level's base: the finish line, the board past it and the grid on under the board.
    ASSERT_TRUE(layout->base);
    const Base base = BuildBase(*layout);
    ASSERT_NE(base.grid, nullptr) << "a base without its finish, board, character, grid or cameras";
    const float finishZ = base.finishZ, startZ = base.startZ;
    const glm::vec2 limits = base.limits;
    EXPECT_GT(base.boardZ, finishZ);
    EXPECT_GT(static_cast<float>(base.grid->gridAmountZ()) * base.grid->nodeSize(), base.boardZ + 1.0f);
    // The grid holds the longest track from the session's start: none may be longer.
    EXPECT_LE(base.grid->gridAmountZ(), GridSettings::Instance().heldRows);
    longestRows = std::max(longestRows, base.grid->gridAmountZ());
    lengths.push_back(finishZ);

    Engine::GameObject& root = world.CreateGameObject(layout->Name());
    for (const Engine::TemplatePlacement& prop : layout->props) {
      ASSERT_NE(prop.Instantiate(world, world.Service<Engine::TemplateRegistry>(), &root.transform()), nullptr)
          << prop.templateName;
    }
    ASSERT_EQ(world.log().Count(Engine::LogSeverity::Error), 0u) << ErrorLines();

    // Every prop stands on the run, between the start and the finish line.
    for (Engine::Transform* child : root.transform().children()) {
      const float z = child->position().z;
      EXPECT_GT(z, startZ) << child->gameObject().name();
      EXPECT_LT(z, finishZ) << child->gameObject().name();
    }
    // The grinder that turns the thrown balls into plinko balls for the board.
    const std::vector<Grinder*> grinders = world.FindObjectsOfType<Grinder>();
    ASSERT_EQ(grinders.size(), 1u);

    // Standing obstacles, and movers at both ends of their way (one end at a time).
    std::vector<Footprint> obstacles;
    std::vector<std::pair<Footprint, Footprint>> movers;
    for (Obstacle* obstacle : world.FindObjectsOfType<Obstacle>()) {
      const auto* box = obstacle->GetComponent<Engine::BoxCollider>();
      ASSERT_NE(box, nullptr);
      if (const auto* mover = obstacle->GetComponent<BackAndForthMovement>()) {
        movers.emplace_back(FootprintOf(*box), FootprintOf(*box, mover->xOffSet));
      } else {
        obstacles.push_back(FootprintOf(*box));
      }
    }
    const auto across = [](const std::vector<Footprint>& all, float z0, float z1) {
      std::vector<Span> spans;
      for (const Footprint& f : all) {
        if (f.z.to > z0 && f.z.from < z1) spans.push_back(f.x);
      }
      return spans;
    };
    // Nothing walls off the whole track: at every step along it a lane stays open, wherever a
    // mover is on its way.
    for (float z = startZ; z < finishZ; z += 0.25f) {
      const std::vector<Span> standing = across(obstacles, z - CharacterHalf, z + CharacterHalf);
      EXPECT_TRUE(LaneLeft(limits.x, limits.y, standing)) << "walled off at z " << z;
      for (const auto& [from, to] : movers) {
        for (const Footprint& end : {from, to}) {
          std::vector<Span> with = standing;
          const std::vector<Span> mover = across({end}, z - CharacterHalf, z + CharacterHalf);
          with.insert(with.end(), mover.begin(), mover.end());
          EXPECT_TRUE(LaneLeft(limits.x, limits.y, with)) << "walled off by a mover at z " << z;
        }
      }
    }
    // Every door's lane: within the steering limits, and not walled off just before the door.
    int doors = 0;
    for (Door* door : world.FindObjectsOfType<Door>()) {
      ++doors;
      const auto* frame = door->GetComponent<Engine::BoxCollider>();
      ASSERT_NE(frame, nullptr);
      const Footprint f = FootprintOf(*frame);
      const float left = std::max(f.x.from + CharacterHalf, limits.x);
      const float right = std::min(f.x.to - CharacterHalf, limits.y);
      EXPECT_LT(left, right) << "door at x " << door->transform().position().x << " is out of reach";
      const std::vector<Span> before = across(obstacles, f.z.from - 3.0f, f.z.to);
      EXPECT_TRUE(LaneLeft(left, right, before)) << "door at z " << f.z.from << " is walled off";
    }
    EXPECT_GE(doors, 1);
    world.DestroyImmediate(&root);
  }
  // The tracks grow longer in the later levels, the last one the longest; the first half keeps
  // the first level's length.
  ASSERT_EQ(lengths.size(), 30u);
  EXPECT_EQ(*std::max_element(lengths.begin(), lengths.end()), lengths.back());
  EXPECT_GT(lengths.back(), lengths.front());
  EXPECT_TRUE(std::all_of(lengths.begin(), lengths.begin() + 15, [&](float z) { return z == lengths.front(); }));
  EXPECT_EQ(longestRows, GridSettings::Instance().heldRows) << "rows held past the longest track no level uses";
}

// A level of another length stands on a grid of its own length, and the bonus and success views
// and the track balls' flight to the board keep to its board as they do on the first level's.
TEST_F(AuthoredLevelsTest, ALongerLevelHasItsGridViewsAndBoardFlightWithItsBoard) {
  const Orlimo::PrefabLevelDatabase& database = Database();
  const Orlimo::LevelLayout* shortLevel = database.levels.front().Prefab();
  const Orlimo::LevelLayout* longLevel = database.levels.back().Prefab();
  ASSERT_TRUE(shortLevel && longLevel);
  const float nodeSize = GridSettings::Instance().nodeSize;

  struct Seen {
    float boardZ;
    int rows;
    glm::vec3 plinkoView, successView, end, glass;  // relative to the board
    Engine::GameObject* pools;
  };
  const auto see = [&](const Orlimo::LevelLayout& layout) {
    const Base base = BuildBase(layout);
    EXPECT_NE(base.grid, nullptr);
    if (!base.grid) return Seen{};
    const glm::vec3 board(0.0f, 0.0f, base.boardZ);
    const CameraView* plinko = base.cameras->FindView("Plinko");
    const CameraView* success = base.cameras->FindView("Success");
    EXPECT_TRUE(plinko && success);
    if (!plinko || !success) return Seen{};
    return Seen{base.boardZ, base.grid->gridAmountZ(), plinko->position - board, success->position - board,
                glm::vec3(PlinkoBall::EndPosX, 0.0f, PlinkoBall::EndZ()) - board, PlinkoBall::GlassPosition() - board,
                GridSettings::Instance().poolParent.Get()};
  };
  const Seen first = see(*shortLevel);
  const Seen longer = see(*longLevel);
  const Seen again = see(*shortLevel);
  EXPECT_FLOAT_EQ(first.boardZ, PlinkoBall::StandardBoardZ);
  EXPECT_EQ(first.rows, 1000);
  EXPECT_FLOAT_EQ(first.end.z, PlinkoBall::EndPosZ - PlinkoBall::StandardBoardZ);
  EXPECT_EQ(first.glass, PlinkoBall::GlassPosZ - glm::vec3(0.0f, 0.0f, PlinkoBall::StandardBoardZ));
  ASSERT_GT(longer.boardZ, first.boardZ + 50.0f);
  for (const Seen* seen : {&longer, &again}) {
    EXPECT_NEAR(seen->plinkoView.z, first.plinkoView.z, 1e-3f);
    EXPECT_EQ(seen->plinkoView.y, first.plinkoView.y);
    EXPECT_NEAR(seen->successView.z, first.successView.z, 1e-3f);
    EXPECT_NEAR(seen->end.z, first.end.z, 1e-3f);
    EXPECT_NEAR(seen->glass.z, first.glass.z, 1e-3f);
    EXPECT_EQ(seen->glass.y, first.glass.y);
    EXPECT_EQ(seen->pools, first.pools) << "the grid was built afresh instead of taken over";
  }
  // The long level's grid runs on under its board; going back, the grid is the short one again.
  EXPECT_GT(static_cast<float>(longer.rows) * nodeSize, longer.boardZ);
  EXPECT_LT(static_cast<float>(longer.rows) * nodeSize, longer.boardZ + 5.0f);
  EXPECT_EQ(again.rows, first.rows);
  EXPECT_EQ(world.log().Count(Engine::LogSeverity::Error), 0u) << ErrorLines();
}

}  // namespace
}  // namespace Zephlark::Game
