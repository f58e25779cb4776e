/*
 * Checks how broken grid layers become coloured pieces on a ball's nested shells: which parts
 * show, in what colour, when the shells rotate and what is counted. Most tests build a
 * FractionBall with a chosen number of parts per shell, feed it pieces through the manager or
 * straight into a shell, and step the world only where a first frame or a tween matters. The last
 * test drives the display from a real grid modification instead.
 */
#include "game/grid/ball_fraction_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "game/grid/grid_modifier.h"
#include "game/grid/grid_test_support.h"

namespace Zephlark::Game {
namespace {

using GridTest::ColorOf;

// A ball's fraction display: shells of `parts[i]` parts each, built as a template would be.
struct FractionBall {
  // Declared first, so it is destroyed last, after the settings and the world.
  GridTest::StaticStateGuard guard;
  Engine::World world;
  GridSettings settings;
  BallFractionManager* manager = nullptr;
  std::vector<BallFractions*> shells;

  explicit FractionBall(std::vector<int> parts) {
    settings.SetDepthColors(GridTest::TestDepthColors(settings.maxDepth + 1));
    // The settings have to be up before the build scope below ends, because the manager's
    // OnCreated reads GridSettings::Instance().
    settings.Bootstrap();
    Engine::World::BuildScope scope(world);
    Engine::GameObject& root = world.CreateGameObject("Fractions");
    // Added before its shells exist. The manager still finds them, since its OnCreated waits for
    // the scope to end.
    manager = &root.AddComponent<BallFractionManager>();
    for (size_t i = 0; i < parts.size(); ++i) {
      Engine::GameObject& shell = world.CreateGameObject("Shell " + std::to_string(i), &root.transform());
      // The scales a template would give: 0.75, 0.85, 0.95 from the inside out.
      shell.transform().SetLocalScale(glm::vec3(BallFractionManager::startScale + BallFractionManager::ScaleDiff * i));
      shells.push_back(&shell.AddComponent<BallFractions>());
      for (int p = 0; p < parts[i]; ++p) {
        world.CreateGameObject("Part", &shell.transform()).AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Cube);
      }
    }
  }

  const Engine::Color& Depth(int d) const { return settings.DepthColor(d); }
  static int Visible(const BallFractions& shell) {
    int n = 0;
    // Reads each part's own flag, so the count does not depend on whether the shell or the ball is
    // active.
    for (Engine::Transform* part : shell.transform().children()) n += part->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  std::vector<BallFractions*> Order() const {
    std::vector<BallFractions*> out;
    for (const auto& h : manager->fractionsList()) out.push_back(h.Get());
    return out;
  }
  // Shell scales are uniform, so x stands for all three axes.
  float Scale(const BallFractions* shell) const { return shell->transform().localScale().x; }
};

TEST(BallFractionsTest, ShellsStartWithEveryPartHidden) {
  FractionBall ball({4, 0, 6});
  EXPECT_EQ(ball.shells[0]->totalAmount, 4);
  EXPECT_EQ(ball.shells[1]->totalAmount, 0);
  EXPECT_EQ(ball.shells[2]->partRenderers().size(), 6u);
  for (BallFractions* shell : ball.shells) EXPECT_EQ(FractionBall::Visible(*shell), 0);
  EXPECT_EQ(ball.Order(), ball.shells);
  // One count per depth from 0 to 5, all zero before the first piece.
  EXPECT_EQ(ball.manager->amountForEachDepth, std::vector<int>(6, 0));

  // On its first frame the outermost shell takes the outermost scale.
  ball.shells[2]->transform().SetLocalScale(glm::vec3(3.0f));
  // The scale of 3 set above is far from the right one, so 0.95 (0.75 + 2 * 0.1) can only come
  // from the first frame's rescale.
  ball.world.Step();
  EXPECT_FLOAT_EQ(ball.Scale(ball.shells[2]), 0.95f);
}

TEST(BallFractionsTest, BrokenLayersBecomePiecesInTheirDepthColoursInOrder) {
  FractionBall ball({20, 20});
  // Seven entries against the manager's six counts: the last is zero, so no piece of depth 6 is
  // asked for and nothing is refused.
  ball.manager->AddFractions(std::vector<int>{3, 0, 2, 0, 0, 0, 0});
  const auto& revealed = ball.shells[0]->enabledRenderers();
  ASSERT_EQ(revealed.size(), 5u);
  const Engine::Color expected[] = {ball.Depth(0), ball.Depth(0), ball.Depth(0), ball.Depth(2), ball.Depth(2)};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_TRUE(revealed[i]->gameObject().activeSelf());
    EXPECT_EQ(ColorOf(revealed[i]->gameObject()), expected[i]) << i;
    // Pieces of one depth share its material; no piece has one of its own.
    EXPECT_FALSE(revealed[i]->hasOwnMaterial()) << i;
    // Pieces 0 to 2 are compared with piece 0 (depth 0), pieces 3 and 4 with piece 3 (depth 2).
    EXPECT_EQ(revealed[i]->sharedMaterial(), revealed[i < 3 ? 0 : 3]->sharedMaterial()) << i;
  }
  EXPECT_NE(revealed[0]->sharedMaterial(), revealed[3]->sharedMaterial());
  EXPECT_EQ(FractionBall::Visible(*ball.shells[0]), 5);
  EXPECT_EQ(FractionBall::Visible(*ball.shells[1]), 0);
  EXPECT_EQ(ball.manager->TotalFraction(), 5);
  EXPECT_EQ(ball.manager->amountForEachDepth, (std::vector<int>{3, 0, 2, 0, 0, 0}));
  // More pieces in another colour leave the first ones, and the depths' shared materials, as they were.
  const std::vector<Engine::Handle<Engine::MeshRenderer>> first(revealed.begin(), revealed.end());
  // 5 + 15 pieces fill the 20 parts exactly, so the first shell also goes through its fill and the
  // rotation. The handles were copied above because a fill empties enabledRenderers.
  ball.manager->AddFractions(std::vector<int>{0, 15, 0, 0, 0, 0, 0});
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(ColorOf(first[i]->gameObject()), expected[i]) << i;
  EXPECT_EQ(ball.settings.DepthMaterials()[0]->color(), ball.Depth(0));
  EXPECT_EQ(ball.settings.DepthMaterials()[2]->color(), ball.Depth(2));
}

TEST(BallFractionsTest, AFillingShellCallsBackBeforeItMakesItsPartsCandidatesAgain) {
  FractionBall ball({10});
  BallFractions& shell = *ball.shells[0];
  std::vector<std::pair<size_t, size_t>> atFill;  // hidden and revealed counts when onFill ran
  for (int i = 0; i < 10; ++i) {
    // The callback records both lists at the moment of the fill; the checks after the loop see
    // them once Add has returned.
    shell.Add(ball.Depth(1), [&] { atFill.emplace_back(shell.partRenderers().size(), shell.enabledRenderers().size()); });
  }
  ASSERT_EQ(atFill.size(), 1u);
  // During the callback no part is left to choose and all 10 are revealed. Afterwards the lists
  // have swapped, yet every part is still visible, which is what lets a full shell be recoloured.
  EXPECT_EQ(atFill[0], (std::pair<size_t, size_t>{0, 10}));
  EXPECT_EQ(FractionBall::Visible(shell), 10);
  EXPECT_EQ(shell.partRenderers().size(), 10u);
  EXPECT_TRUE(shell.enabledRenderers().empty());
}

TEST(BallFractionsTest, PartsPunchAndComeBackToTheirSizeEvenWhenRecolouredMidPunch) {
  FractionBall ball({1});
  BallFractions& shell = *ball.shells[0];
  Engine::Transform& part = *shell.transform().GetChild(0);
  part.SetLocalScale(glm::vec3(0.5f));
  shell.Add(ball.Depth(0), nullptr);
  ball.world.StepFrames(6);  // 0.1 s into the 0.3 s punch
  EXPECT_NE(part.localScale(), glm::vec3(0.5f));
  shell.Add(ball.Depth(3), nullptr);  // the only part, recoloured while it punches
  // Another 0.5 s, longer than a whole 0.3 s punch. The part must return to 0.5, not to the larger
  // or smaller size it had when the second piece arrived.
  ball.world.StepFrames(30);
  EXPECT_EQ(part.localScale(), glm::vec3(0.5f));
  EXPECT_EQ(ColorOf(part.gameObject()), ball.Depth(3));
}

TEST(BallFractionsTest, WithThreeShellsThePiecesFillInwardsOutThenTheShellsRotate) {
  FractionBall ball({4, 4, 4});
  ball.world.Step();
  auto [s0, s1, s2] = std::tuple(ball.shells[0], ball.shells[1], ball.shells[2]);

  // Four pieces fill shell 0, which only moves the index from 0 to 1; with last at 2 there is no
  // rotation yet.
  ball.manager->AddFractions(std::vector<int>{4, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(ball.manager->filledAmount, 1);
  EXPECT_EQ(ball.Order(), (std::vector<BallFractions*>{s0, s1, s2}));
  ball.manager->AddFractions(std::vector<int>{0, 4, 0, 0, 0, 0, 0});
  // Shell 1 filled at the last but one place: the shells rotate.
  EXPECT_EQ(ball.manager->filledAmount, 2);
  // The second fill takes the index to 2, the outermost place, and the list turns one step left.
  // Shell 0 now stands there and receives the next pieces.
  EXPECT_EQ(ball.Order(), (std::vector<BallFractions*>{s1, s2, s0}));
  EXPECT_EQ(FractionBall::Visible(*s0), 0);  // filled before, hidden on its way out
  EXPECT_EQ(FractionBall::Visible(*s1), 4);  // the one whose filling started it keeps its parts
  // The new outermost shell takes its scale at once, without a tween; the other two need the
  // frames below to shrink from 0.85 to 0.75 and from 0.95 to 0.85.
  EXPECT_FLOAT_EQ(ball.Scale(s0), 0.95f);
  ball.world.StepFrames(15);  // past the 0.2 s shrink
  EXPECT_FLOAT_EQ(ball.Scale(s1), 0.75f);
  EXPECT_FLOAT_EQ(ball.Scale(s2), 0.85f);

  // From now on the outermost place is the one filling.
  ball.manager->AddFractions(std::vector<int>{0, 0, 3, 0, 0, 0, 0});
  EXPECT_EQ(FractionBall::Visible(*s0), 3);
  EXPECT_EQ(FractionBall::Visible(*s2), 0);
  // The fourth piece fills shell 0 at the outermost place. The index is clamped at 2, so the
  // shells rotate again, and shell 1, now innermost, is emptied and sent outside.
  ball.manager->AddFractions(std::vector<int>{0, 0, 1, 0, 0, 0, 0});
  EXPECT_EQ(ball.Order(), (std::vector<BallFractions*>{s2, s0, s1}));
  EXPECT_EQ(FractionBall::Visible(*s1), 0);
  EXPECT_EQ(FractionBall::Visible(*s0), 4);
  EXPECT_EQ(ball.manager->filledAmount, 2);
  // 4 + 4 + 3 + 1 pieces: hiding a shell's parts takes nothing off the count.
  EXPECT_EQ(ball.manager->TotalFraction(), 12);
  ball.world.StepFrames(15);
  EXPECT_FLOAT_EQ(ball.Scale(s2), 0.75f);
  EXPECT_FLOAT_EQ(ball.Scale(s0), 0.85f);
  EXPECT_FLOAT_EQ(ball.Scale(s1), 0.95f);
}

TEST(BallFractionsTest, WithTwoShellsFillingTheFirstRotatesAtOnceAndItsPartsAreRecoloured) {
  FractionBall ball({3, 3});
  ball.world.Step();
  BallFractions* s0 = ball.shells[0];
  BallFractions* s1 = ball.shells[1];
  ball.manager->AddFractions(std::vector<int>{3, 0, 0, 0, 0, 0, 0});
  // With two shells last is 1, so the first fill already reaches it and rotates. The shell that
  // filled is itself the innermost one here.
  EXPECT_EQ(ball.Order(), (std::vector<BallFractions*>{s1, s0}));
  // It keeps its 3 parts although the rotation hides the innermost shell's parts: during the fill
  // callback none of them is among the hidden ones.
  EXPECT_EQ(FractionBall::Visible(*s0), 3);
  EXPECT_EQ(FractionBall::Visible(*s1), 0);
  EXPECT_FLOAT_EQ(ball.Scale(s0), 0.85f);
  ball.world.StepFrames(15);
  EXPECT_FLOAT_EQ(ball.Scale(s1), 0.75f);

  // The two pieces go to shell 0, now outermost and still full, so they recolour two of its three
  // parts and reveal none.
  ball.manager->AddFractions(std::vector<int>{0, 0, 0, 0, 0, 2, 0});
  int recoloured = 0;
  for (Engine::Transform* part : s0->transform().children()) recoloured += ColorOf(part->gameObject()) == ball.Depth(5) ? 1 : 0;
  EXPECT_EQ(recoloured, 2);
  EXPECT_EQ(FractionBall::Visible(*s0), 3);
  EXPECT_EQ(FractionBall::Visible(*s1), 0);
}

TEST(BallFractionsTest, ASingleShellStaysFullAndEachNewPieceRecoloursOnePart) {
  FractionBall ball({5});
  BallFractions* shell = ball.shells[0];
  ball.manager->AddFractions(std::vector<int>{5, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(FractionBall::Visible(*shell), 5);
  // With one shell last is 0: the index stays there and the rotation leaves the order as it is.
  EXPECT_EQ(ball.manager->filledAmount, 0);
  for (int i = 1; i <= 5; ++i) {
    ball.manager->AddNewFraction(4);
    int recoloured = 0;
    for (Engine::Transform* part : shell->transform().children()) recoloured += ColorOf(part->gameObject()) == ball.Depth(4) ? 1 : 0;
    // A recoloured part leaves the candidates until the shell fills again, so five pieces reach
    // five different parts.
    EXPECT_EQ(recoloured, i);  // each part once before any twice
    EXPECT_EQ(FractionBall::Visible(*shell), 5);
  }
  EXPECT_FLOAT_EQ(ball.Scale(shell), 0.75f);
}

TEST(BallFractionsTest, PiecesAreCountedEvenWhereNothingCanShowThem) {
  FractionBall ball({0});
  ball.manager->AddFractions(std::vector<int>{2, 1, 0, 0, 0, 0, 0});
  // The shell has no parts to reveal, but the count goes up outside the shell: 2 + 1 = 3.
  EXPECT_EQ(ball.manager->TotalFraction(), 3);
  EXPECT_EQ(FractionBall::Visible(*ball.shells[0]), 0);

  FractionBall empty({});
  EXPECT_TRUE(empty.world.log().Contains(Engine::LogSeverity::Error, "no fraction shell"));
  empty.manager->AddFractions(std::vector<int>{1, 1, 0, 0, 0, 0, 0});
  // Without any shell the pieces skip the display and are still counted, which the number of
  // released balls rests on.
  EXPECT_EQ(empty.manager->TotalFraction(), 2);
}

// The ball forwards every modification of its grid modifier to its fraction display.
TEST(BallFractionsTest, EveryLayerTheGridBreaksBecomesOnePiece) {
  GridTest::SmallGrid fixture(7, 30, 200);
  fixture.Build();
  // Held by pointer so that it can end in mid-test: the manager must have collected its shell
  // before the grid is modified.
  Engine::World::BuildScope* scope = new Engine::World::BuildScope(fixture.world);
  Engine::GameObject& ball = fixture.world.CreateGameObject("Ball");
  GridModifier& modifier = ball.AddComponent<GridModifier>();
  Engine::GameObject& display = fixture.world.CreateGameObject("Fractions", &ball.transform());
  BallFractionManager& fractions = display.AddComponent<BallFractionManager>();
  Engine::GameObject& shell = fixture.world.CreateGameObject("Shell", &display.transform());
  shell.AddComponent<BallFractions>();
  for (int p = 0; p < 30; ++p) fixture.world.CreateGameObject("Part", &shell.transform()).AddComponent<Engine::MeshRenderer>();
  delete scope;
  modifier.OnGridModified.Add([&](std::span<const int> broken) { fractions.AddFractions(broken); });

  modifier.ModifyGrid({-1.9f, 0, 2.0f}, 2, 3);  // 25 + 15 + 5 layers
  // 45 pieces on a shell of 30 parts: it fills once and the other 15 recolour parts, while the
  // total still counts every layer.
  EXPECT_EQ(fractions.TotalFraction(), 45);
  EXPECT_EQ(fractions.amountForEachDepth, (std::vector<int>{25, 15, 5, 0, 0, 0}));
}

}  // namespace
}  // namespace Zephlark::Game
