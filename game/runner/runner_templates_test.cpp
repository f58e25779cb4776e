/*
 * Loads the runner's real content into a test world and checks what comes out of it. The fixture
 * registers the asset types, then most tests register the templates from the content file and
 * either build a character and inspect its parts or lay the tuning beside the grid's settings.
 * Others feed small JSON files held in memory to the same asset database, to see which values win
 * over the defaults and which field a refusal names. Type registration has to come before a load,
 * and template registration before anything is instantiated.
 */
#include "game/runner/runner_templates.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/asset_error.h"
#include "engine/physics/layer_mask.h"
#include "engine/standins/mesh_renderer.h"
#include "engine/standins/text_label_3d.h"
#include "framework/input/single_pointer_runner_input_handler.h"
#include "game/grid/ball_fractions.h"
#include "game/grid/grid_asset_types.h"
#include "game/grid/grid_settings.h"
#include "game/grid/player_positioner_on_doors.h"
#include "game/runner/ball_data.h"
#include "game/runner/character_visual_position_controller.h"
#include "game/runner/collectible_ball.h"
#include "game/runner/player_data.h"
#include "game/runner/player_run_controller.h"
#include "game/runner/runner_asset_types.h"
#include "game/runner/runner_test_support.h"
#include "game/runner/runner_tuning.h"
#include "levels/level_asset_types.h"
#include "levels/level_layout.h"

namespace Zephlark::Game {
namespace {

using RunnerTest::RunnerWorld;

// The project's content, with the runner's asset types registered.
class RunnerContentTest : public ::testing::Test {
 protected:
  RunnerWorld rw;
  // Refers to the database inside rw, so rw must stay declared above it: members are initialised
  // in declaration order.
  Engine::AssetDatabase& assets = rw.world.assets();

  RunnerContentTest() {
    RegisterRunnerAssetTypes(assets.Types());
    Orlimo::RegisterLevelAssetTypes(assets.Types());
  }
  // The field an asset error names, or "" when loading `path` as T succeeds.
  template <class T>
  std::string RefusedField(const std::string& path, std::string text) {
    assets.AddMemoryFile(path, std::move(text));
    // Only an AssetError becomes a field name. Any other exception leaves the helper, and gtest
    // reports the test as failed.
    try {
      assets.Load<T>(path);
    } catch (const Engine::AssetError& e) {
      return e.Field();
    }
    return "";
  }
};

TEST_F(RunnerContentTest, TheGamesTuningBuildsACharacterWithAQueueOfTunedBalls) {
  // RunnerWorld's constructor already registered templates with 4 plinko balls and 8 parts per
  // shell. The 100 balls and 60 parts expected below therefore also show that registering again
  // replaces the earlier tuning.
  const RunnerTuning& tuning = RegisterRunnerTemplatesFromContent(rw.world);
  EXPECT_FLOAT_EQ(tuning.tunings.character.inputSensitivity, 5.5f);
  EXPECT_EQ(tuning.tunings.ball.plinkoBallCount, 100);
  rw.BuildGrid();
  Engine::GameObject* go = rw.templates.Instantiate(rw.world, RunnerTemplateNames::Character, nullptr);
  ASSERT_NE(go, nullptr);

  auto* run = go->GetComponent<PlayerRunController>();
  ASSERT_NE(run, nullptr);
  // The record's own defaults are -4.5 and 4.5, so these narrower limits can only have come from
  // the content file.
  EXPECT_EQ(run->platformLimits, glm::vec2(-2.3f, 2.1f));
  EXPECT_FLOAT_EQ(run->moveForwardSpeed(), 5.0f);
  ASSERT_TRUE(run->singlePointerRunnerInputHandler.IsAlive());
  // No scene holds a steering area here, so the builder makes one. One listener means the new
  // character subscribed once, not twice.
  EXPECT_EQ(run->singlePointerRunnerInputHandler->ListenerCount(), 1);
  EXPECT_EQ(go->layer(), Engine::LayerMask::NameToLayer("Player"));
  const int ground = Engine::LayerMask::NameToLayer("UnbreakableGround");
  // A layer without a name would give a negative index, so the test stops before it builds masks
  // from it.
  ASSERT_GE(ground, 0);
  EXPECT_EQ(go->GetComponent<PlayerPositionerOnDoors>()->unbreakableGroundMask, Engine::LayerMask::Of(ground));
  EXPECT_EQ(go->transform().Find("BallSpawnPos")->localPosition(), glm::vec3(0.0f, 0.0f, 0.9f));
  auto* visual = go->transform().Find("Visual");
  ASSERT_NE(visual, nullptr);
  EXPECT_EQ(visual->GetComponent<CharacterVisualPositionController>()->unbreakableGroundMask, Engine::LayerMask::Of(ground));

  const auto& queue = go->GetComponent<PlayerQueueController>()->ballQueue();
  // Has to be an ASSERT, since front() below needs a queue that is not empty.
  ASSERT_EQ(queue.size(), 3u);
  ThrowableBall& ball = *queue.front();
  EXPECT_FLOAT_EQ(ball.speed, 10.0f);
  EXPECT_EQ(ball.unbreakableGroundMask, Engine::LayerMask::Of(ground));
  EXPECT_EQ(ball.powerText->text, "0");
  // What a ball carries into play is built when it leaves the queue, not for every queued ball.
  EXPECT_EQ(ball.ballParent->children().size(), 0u);
  EXPECT_TRUE(ball.fractionManager->fractionsList().empty());
  // Called by hand in place of the ball leaving the queue. It builds the fraction shells at once,
  // but the plinko balls exist only as a count: 100 left while ballParent still has no children.
  ball.EnsureCarriedParts();
  EXPECT_EQ(ball.ballParent->children().size(), 0u) << "its track balls come from the session's pool";
  EXPECT_EQ(ball.PlinkoBallsLeft(), 100);
  EXPECT_EQ(ball.plinkoBallTemplate, "TrackPlinkoBall");
  ASSERT_EQ(ball.fractionManager->fractionsList().size(), 3u);
  for (const auto& shell : ball.fractionManager->fractionsList()) EXPECT_EQ(shell->totalAmount, 60);
}

// Steering reaches the grid's edges and never past them: at either limit the character's touch
// box still lies on the track, less than a cell from its edge.
TEST_F(RunnerContentTest, TheSteeringLimitsKeepTheCharacterOnTheGridUpToItsEdges) {
  const CharacterTuning& character = RegisterRunnerTemplatesFromContent(rw.world).tunings.character;
  RegisterGridAssetTypes(assets.Types());
  // These are the game's own grid settings, not the module RunnerWorld made in code, because the
  // steering limits must fit the track that is played.
  const GridSettings& grid = *assets.Load<GridSettings>("modules/GridSettings");
  // startPosX is the centre of the first cell, so the track's edge lies half a cell further left.
  // With a start of -2.5, cells of 0.2 and 25 across, the track runs from -2.6 to 2.4.
  const float left = grid.startPosX - grid.nodeSize / 2.0f;
  const float right = left + grid.nodeSize * static_cast<float>(grid.gridAmountX);
  const float half = character.colliderSize.x / 2.0f;
  // The limits bound the character's centre, so half the touch box is added on each side. A box
  // 0.6 wide at limits of -2.3 and 2.1 reaches -2.6 and 2.4, exactly the edges above, hence the
  // small tolerance for rounding.
  EXPECT_GE(character.platformLimits.x - half, left - 1e-4f);
  EXPECT_LE(character.platformLimits.y + half, right + 1e-4f);
  EXPECT_LT(character.platformLimits.x - half, left + grid.nodeSize) << "the left side of the track is reachable";
  EXPECT_GT(character.platformLimits.y + half, right - grid.nodeSize) << "the right side of the track is reachable";
}

TEST_F(RunnerContentTest, ALevelPlacementTunesItsTemplateOverTheContentsDefaults) {
  RegisterRunnerTemplatesFromContent(rw.world);
  rw.BuildGrid();
  assets.AddMemoryFile("levels/RunnerLevel", R"({
    "type": "LevelLayout",
    "props": [
      {"template": "CollectibleBall", "position": [0.1, 0.3, 6], "tuning": {"level": 4.2}},
      {"template": "CollectibleBall", "position": [1.1, 0.3, 9]},
      {"template": "Character", "position": [0.1, 0, 1], "tuning": {"startStackSize": 2, "moveForwardSpeed": 7}}
    ]})");
  const auto& layout = *assets.Load<Orlimo::LevelLayout>("levels/RunnerLevel");
  Engine::GameObject& level = layout.Instantiate(rw.world);
  std::vector<CollectıbleBall*> pickups;
  level.GetComponentsInChildren(pickups);
  ASSERT_EQ(pickups.size(), 2u);
  // A level of 4.2 shows as 5, so the label rounds up. The second pickup has no tuning of its own
  // and keeps level 1, which shows that one placement's tuning does not leak into the next.
  EXPECT_EQ(pickups[0]->powerText->text, "5");
  EXPECT_EQ(pickups[1]->powerText->text, "1");
  auto* run = level.GetComponentInChildren<PlayerRunController>();
  ASSERT_NE(run, nullptr);
  EXPECT_FLOAT_EQ(run->moveForwardSpeed(), 7.0f);
  EXPECT_FLOAT_EQ(run->targetPosX(), 0.1f);  // created where the level placed it
  EXPECT_EQ(level.GetComponentInChildren<PlayerQueueController>()->ballQueue().size(), 2u);
}

TEST_F(RunnerContentTest, BadTuningIsRefusedNamingTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // Covers a reversed range, numbers out of bounds, a misspelt key, unknown enum names and a zero
  // size. The expected field is the full path from the root, with an index for list entries.
  const Case cases[] = {
      {R"({"type": "RunnerTuning", "character": {"platformLimits": [1, -1]}})", "character.platformLimits"},
      {R"({"type": "RunnerTuning", "character": {"maxTilt": 200}})", "character.maxTilt"},
      {R"({"type": "RunnerTuning", "character": {"queueLerpSpeed": 2}})", "character.queueLerpSpeed"},
      {R"({"type": "RunnerTuning", "ball": {"sped": 3}})", "ball.sped"},
      {R"({"type": "RunnerTuning", "ball": {"fractionShells": 0}})", "ball.fractionShells"},
      {R"({"type": "RunnerTuning", "pickup": {"hitAnimation": [{"kind": "Wobble"}]}})", "pickup.hitAnimation[0].kind"},
      {R"({"type": "RunnerTuning", "pickup": {"hitAnimation": [{"ease": "OutWobble"}]}})", "pickup.hitAnimation[0].ease"},
      {R"({"type": "RunnerTuning", "ground": {"size": [1, 0, 1]}})", "ground.size"},
  };
  int i = 0;
  for (const Case& c : cases) {
    // The counter gives each case its own path, Bad0 to Bad7, so no case can meet another's file.
    EXPECT_EQ(RefusedField<RunnerTuning>("runner/Bad" + std::to_string(i++), c.json), c.field) << c.json;
  }
  // The control case: a record with a single valid field loads, so the refusals above are not
  // caused by leaving fields out.
  EXPECT_EQ(RefusedField<RunnerTuning>("runner/Good", R"({"type": "RunnerTuning", "ball": {"speed": 3}})"), "");
}

TEST_F(RunnerContentTest, TheShooterAndBallDataReadTheirFieldsOverTheDefaults) {
  const PlayerData& shooter = *assets.Load<PlayerData>("runner/ShooterData");
  EXPECT_FLOAT_EQ(shooter.maxDistance, 25.0f);
  EXPECT_FLOAT_EQ(shooter.fireRateDiminishing, 5.0f);
  // The ids held as constants must equal the hashes Animator computes from these names.
  EXPECT_EQ(PlayerData::Upgrade1, Engine::Animator::StringToHash("Upgrade"));
  EXPECT_EQ(PlayerData::Start1, Engine::Animator::StringToHash("Start"));
  EXPECT_EQ(std::string(PlayerData::MenuName), "ShooterData");

  assets.AddMemoryFile("runner/Shooter2", R"({"type": "PlayerData", "maxDamage": 40, "moneyAddition": 3})");
  const PlayerData& tuned = *assets.Load<PlayerData>("runner/Shooter2");
  EXPECT_FLOAT_EQ(tuned.maxDamage, 40.0f);
  EXPECT_EQ(tuned.moneyAddition, 3);
  // Not named in the JSON above, so it keeps its default.
  EXPECT_FLOAT_EQ(tuned.oddShootDegree, 4.0f);
  // 11 is refused, while the 5 in the shipped data is accepted.
  EXPECT_EQ(RefusedField<PlayerData>("runner/Shooter3", R"({"type": "PlayerData", "fireRateDiminishing": 11})"),
            "fireRateDiminishing");

  const BallData& ball = *assets.Load<BallData>("runner/BallData");
  ASSERT_NE(ball.ballMaterial, nullptr);
  EXPECT_EQ(ball.level, 1);
  EXPECT_EQ(std::string(BallData::MenuName), "Ball");
}

}  // namespace
}  // namespace Zephlark::Game
