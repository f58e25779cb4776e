// The authored levels of assets/, in the level database's order, checked as built: each reads,
// stands on the level base (whose finish line and board are there), ends in a grinder before the
// finish, leaves a lane for the character past every obstacle, and has every door's lane within
// the steering limits and not walled off. Only the props are built, one level at a time, and the
// base once; nothing is played.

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
#include "game/game_setup.h"
#include "game/plinko/grinder.h"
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

  struct Reset {
    Reset() { Orlimo::ResetStaticState(); }
  } reset;
  Engine::World world;
};

TEST_F(AuthoredLevelsTest, EveryLevelIsPlayableByConstruction) {
  auto* database = world.assets().Load<Orlimo::PrefabLevelDatabase>("modules/PrefabLevelDatabase");
  ASSERT_NE(database, nullptr);
  ASSERT_EQ(database->levels.size(), 30u);

  // The level base once: the finish line and the board past it, and the character's steering limits.
  const Orlimo::LevelLayout* first = database->levels.front().Prefab();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->base);
  Engine::GameObject* base = first->base->Instantiate(world, world.Service<Engine::TemplateRegistry>(), nullptr);
  ASSERT_NE(base, nullptr);
  const auto* finish = world.FindObjectOfType<Plinko::FinishLine>();
  const auto* board = world.FindObjectOfType<PlinkoManager>();
  const auto* run = world.FindObjectOfType<PlayerRunController>();
  ASSERT_NE(finish, nullptr);
  ASSERT_NE(board, nullptr);
  ASSERT_NE(run, nullptr);
  const float finishZ = finish->transform().position().z;
  const float startZ = run->transform().position().z;
  EXPECT_GT(board->transform().position().z, finishZ);
  const glm::vec2 limits = run->platformLimits;
  world.DestroyImmediate(base);

  std::set<std::string> names;
  for (const Orlimo::PrefabLevel& entry : database->levels) {
    const Orlimo::LevelLayout* layout = entry.Prefab();
    ASSERT_NE(layout, nullptr);
    SCOPED_TRACE(layout->Name());
    EXPECT_TRUE(names.insert(layout->Name()).second) << "listed twice";
    // Every level stands on the same base, so the finish, the board and the limits above are its own.
    ASSERT_TRUE(layout->base);
    EXPECT_EQ(layout->base->templateName, first->base->templateName);
    EXPECT_EQ(layout->base->tuning == nullptr, first->base->tuning == nullptr);

    Engine::GameObject& root = world.CreateGameObject(layout->Name());
    for (const Engine::TemplatePlacement& prop : layout->props) {
      ASSERT_NE(prop.Instantiate(world, world.Service<Engine::TemplateRegistry>(), &root.transform()), nullptr)
          << prop.templateName;
    }
    ASSERT_EQ(world.log().Count(Engine::LogSeverity::Error), 0u);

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
}

}  // namespace
}  // namespace Zephlark::Game
