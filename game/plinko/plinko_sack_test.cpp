// The sack shop, through the UI and the finger as a player uses it: buying sacks with the buy
// button (the first free, then 100 more each), dragging a sack onto another slot with pointer
// events (merge, swap, move, refusals), slots opening with the level number, and the sacks coming
// back after a restart from what the preference store kept.

#include "game/plinko/plinko_sack.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/prefs/prefs_test_support.h"
#include "engine/standins/draggable.h"
#include "engine/standins/mesh_renderer.h"
#include "engine/standins/text_label_3d.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/plinko/add_sack_button.h"
#include "game/plinko/plinko_settings.h"
#include "game/plinko/plinko_test_support.h"
#include "game/plinko/sack_drag_feedback.h"

namespace Zephlark::Game::PlinkoTests {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Three slots open from the start, one opening at level 5 (closed on the first level).
PlinkoBoardShape ShopShape() {
  PlinkoBoardShape shape;
  shape.slotOpenLevels = {0, 0, 0, 5};
  return shape;
}

LevelOptions ShopOptions(float money) {
  LevelOptions options;
  options.shape = ShopShape();
  options.savedMoneyStart = money;
  return options;
}

// Seeds each slot's stored level before the board is built (so the slots build the sacks).
std::function<void(Engine::World&)> SeedSlots(std::vector<int> levels) {
  return [levels](Engine::World& w) {
    for (size_t i = 0; i < levels.size(); ++i) w.preferences().SetInt(PlinkoSlot::KeyFor(static_cast<int>(i)), levels[i]);
  };
}

std::string Label(PlinkoSack* sack) { return sack ? sack->multiplierTMP->text : std::string("none"); }

TEST(PlinkoShopTest, TheFirstSackIsFreeAndEachPurchaseCostsAHundredMore) {
  PlinkoModules modules;
  PlinkoLevel level(ShopOptions(250.0f));
  PlinkoJournal journal;
  EXPECT_FALSE(level.board.shopCanvas->activeSelf()) << "the shop shows from the merge state on";
  level.EnterMergeState();
  ASSERT_TRUE(level.board.shopCanvas->activeInHierarchy());
  level.Step();
  Engine::Button& buy = *level.board.buyButton;
  Engine::Text& cost = *level.board.costText;

  // What each press leaves: the stored levels, the money, the price shown, the button's state.
  struct Step {
    bool clicked;
    std::vector<int> levels;
    float money;
    std::string costText;
    bool interactable;
  };
  EXPECT_EQ(cost.text, "FREE");
  const std::vector<Step> before250 = {
      {true, {0, -1, -1, -1}, 250.0f, "$ 100", true},   // free, into the first open slot
      {true, {0, 0, -1, -1}, 150.0f, "NEED $ 200", false},  // 100; 200 is more than is left
      {false, {0, 0, -1, -1}, 150.0f, "NEED $ 200", false},  // refused: nothing spent
  };
  for (size_t i = 0; i < before250.size(); ++i) {
    SCOPED_TRACE("press " + std::to_string(i + 1));
    EXPECT_EQ(Engine::Press(buy), before250[i].clicked);
    EXPECT_EQ(level.StoredLevels(), before250[i].levels);
    EXPECT_FLOAT_EQ(level.money->value, before250[i].money);
    EXPECT_EQ(cost.text, before250[i].costText);
    EXPECT_EQ(buy.interactable(), before250[i].interactable);
  }
  EXPECT_EQ(Label(level.Slot(0).Sack()), "x 1");

  level.money->Earn(1000.0f);  // the button hears the money change
  EXPECT_TRUE(buy.interactable());
  const std::vector<Step> after = {
      {true, {0, 0, 0, -1}, 950.0f, "$ 300", true},  // the last open slot; the closed one stays empty
      {true, {1, 0, 0, -1}, 650.0f, "$ 400", true},  // every open slot full: the first level-0 sack goes up
      {true, {1, 1, 0, -1}, 250.0f, "NEED $ 500", false},
  };
  for (size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE("press " + std::to_string(i + 4));
    EXPECT_EQ(Engine::Press(buy), after[i].clicked);
    EXPECT_EQ(level.StoredLevels(), after[i].levels);
    EXPECT_FLOAT_EQ(level.money->value, after[i].money);
    EXPECT_EQ(cost.text, after[i].costText);
    EXPECT_EQ(buy.interactable(), after[i].interactable);
  }
  EXPECT_EQ(Label(level.Slot(0).Sack()), "x 2");
  EXPECT_EQ(level.Slot(0).Sack()->Multiplier(), 2);
  EXPECT_EQ(level.manager->BoughtSackAmount(), 5);
}

TEST(PlinkoShopTest, WithEveryOpenSlotFullAndNoLowestSackNothingCanBeBoughtWhateverTheMoney) {
  PlinkoModules modules;
  LevelOptions options = ShopOptions(1e6f);
  options.beforeBuild = SeedSlots({1, 2, 1, -1});
  PlinkoLevel level(options);
  level.EnterMergeState();
  level.Step();
  EXPECT_FALSE(level.board.buyButton->interactable());
  EXPECT_EQ(level.board.costText->text, AddSackButton::SlotsFullText) << "it says why, not a price";
  EXPECT_FALSE(Engine::Press(*level.board.buyButton));
  level.manager->AddNewSack();
  EXPECT_EQ(level.StoredLevels(), (std::vector<int>{1, 2, 1, -1}));
  EXPECT_FLOAT_EQ(level.money->value, 1e6f);
}

// A drag from the sack in slot `from` to `to` (a slot index, or -1: high above the board).
struct DropCase {
  const char* name;
  std::vector<int> levels;  // stored before
  int from;
  int to;
  std::vector<int> after;
  std::vector<bool> tries;  // PlinkoMergeTriedEvent's isSucceed, in order
  std::vector<std::string> labels;
};

class PlinkoDropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(PlinkoDropTest, DroppingASackWithTheFinger) {
  const DropCase& c = GetParam();
  PlinkoModules modules;
  LevelOptions options = ShopOptions(0.0f);
  options.beforeBuild = SeedSlots(c.levels);
  PlinkoLevel level(options);
  PlinkoJournal journal;
  level.EnterMergeState();
  level.Step();

  const glm::vec3 from = level.Slot(static_cast<size_t>(c.from)).transform().position();
  const glm::vec3 to = c.to >= 0 ? level.Slot(static_cast<size_t>(c.to)).transform().position()
                                 : from + glm::vec3(0.0f, 6.0f, 0.0f);
  level.Drag(from, to);
  level.Step();  // a sack moved away is destroyed at the end of the frame

  EXPECT_EQ(level.StoredLevels(), c.after);
  EXPECT_EQ(journal.mergeTries, c.tries);
  std::vector<std::string> labels;
  for (PlinkoSlot* slot : level.board.slots) labels.push_back(Label(slot->Sack()));
  EXPECT_EQ(labels, c.labels);
  // A swapped sack flies back from the drop point to its slot; then every sack left on the board
  // sits at the centre of its slot, ready to be dragged again.
  float farthest = 0.0f;
  for (PlinkoSlot* slot : level.board.slots) {
    if (PlinkoSack* sack = slot->Sack()) {
      farthest = std::max(farthest, glm::distance(sack->transform().position(), slot->transform().position()));
    }
  }
  const auto at = [](const std::vector<int>& v, int i) { return i >= 0 ? v[static_cast<size_t>(i)] : -1; };
  const bool swapped = at(c.levels, c.from) >= 0 && at(c.levels, c.to) >= 0 &&
                       at(c.levels, c.from) != at(c.levels, c.to) && at(c.after, c.from) == at(c.levels, c.to);
  EXPECT_EQ(farthest > 0.1f, swapped) << "only a swap slides a sack home";
  // A closed slot refuses with a shake of its lock, and only a closed slot does.
  const bool toClosed = c.to >= 0 && !level.board.slots[static_cast<size_t>(c.to)]->IsOpened();
  int refused = 0;
  for (PlinkoSlot* slot : level.board.slots) refused += slot->refusedDrops();
  EXPECT_EQ(refused, toClosed ? 1 : 0);
  level.StepSeconds(std::max(PlinkoSack::SlideHomeSeconds, PlinkoSlot::LockShakeSeconds) + 0.05f);
  for (PlinkoSlot* slot : level.board.slots) {
    if (!slot->IsOpened()) {
      EXPECT_NEAR(slot->levelTMP->transform().localPosition().x, 0.0f, 1e-4f) << "the lock is back in place";
    }
  }
  for (PlinkoSlot* slot : level.board.slots) {
    if (PlinkoSack* sack = slot->Sack()) {
      EXPECT_NEAR(glm::distance(sack->transform().position(), slot->transform().position()), 0.0f, 1e-4f);
      EXPECT_TRUE(sack->IsDraggable());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, PlinkoDropTest,
    ::testing::Values(
        DropCase{"SameLevelsMergeOneUp", {2, 2, -1, -1}, 0, 1, {-1, 3, -1, -1}, {true}, {"none", "x 4", "none", "none"}},
        DropCase{"OtherLevelsSwap", {0, 2, -1, -1}, 0, 1, {2, 0, -1, -1}, {false}, {"x 3", "x 1", "none", "none"}},
        DropCase{"AnEmptySlotTakesTheSack", {1, -1, -1, -1}, 0, 2, {-1, -1, 1, -1}, {false}, {"none", "none", "x 2", "none"}},
        DropCase{"AClosedSlotSendsItHome", {0, -1, -1, -1}, 0, 3, {0, -1, -1, -1}, {false}, {"x 1", "none", "none", "none"}},
        DropCase{"ItsOwnSlotSendsItHome", {0, 0, -1, -1}, 0, 0, {0, 0, -1, -1}, {false}, {"x 1", "x 1", "none", "none"}},
        DropCase{"TwoOfTheHighestLevelDoNotMerge", {30, 30, -1, -1}, 0, 1, {30, 30, -1, -1}, {false}, {"x 31", "x 31", "none", "none"}},
        DropCase{"OffTheSlotsItGoesHomeUnannounced", {0, 0, -1, -1}, 0, -1, {0, 0, -1, -1}, {}, {"x 1", "x 1", "none", "none"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlinkoDragTest, BeforeTheMergeStateASackCannotBePickedUp) {
  PlinkoModules modules;
  LevelOptions options = ShopOptions(0.0f);
  options.beforeBuild = SeedSlots({0, 0, -1, -1});
  PlinkoLevel level(options);
  PlinkoJournal journal;
  level.Step();
  EXPECT_FALSE(level.Slot(0).Sack()->IsDraggable());
  level.Drag(level.Slot(0).transform().position(), level.Slot(1).transform().position());
  EXPECT_EQ(level.StoredLevels(), (std::vector<int>{0, 0, -1, -1}));
  EXPECT_TRUE(journal.mergeTries.empty());

  level.EnterMergeState();
  EXPECT_TRUE(level.Slot(0).Sack()->IsDraggable());
  level.Drag(level.Slot(0).transform().position(), level.Slot(1).transform().position());
  level.Step();
  EXPECT_EQ(level.StoredLevels(), (std::vector<int>{-1, 1, -1, -1}));
  EXPECT_THAT(journal.mergeTries, ElementsAre(true));
}

// A sack merged away is kept hidden for its slot's next one; bought back into that slot it is the
// same object, and nothing of its last life shows: level, label, colour, place, size, lift.
TEST(PlinkoDragTest, ASackMergedAwayComesBackFreshForTheSlotsNextPurchase) {
  PlinkoModules modules;
  LevelOptions options = ShopOptions(0.0f);
  options.beforeBuild = SeedSlots({2, 2, -1, -1});
  PlinkoLevel level(options);
  level.EnterMergeState();
  level.Step();
  const Engine::Handle<PlinkoSack> merged(level.Slot(0).Sack());
  ASSERT_TRUE(merged.IsAlive());
  Engine::Transform* visual = merged->transform().Find("Visual");
  ASSERT_NE(visual, nullptr);
  const glm::vec3 restScale = visual->localScale();
  const glm::vec3 sackScale = merged->transform().localScale();

  level.Drag(level.Slot(0).transform().position(), level.Slot(1).transform().position());
  level.Step();
  ASSERT_EQ(level.StoredLevels(), (std::vector<int>{-1, 3, -1, -1}));
  ASSERT_TRUE(merged.IsAlive()) << "kept for the slot";
  EXPECT_EQ(level.Slot(0).Sack(), nullptr);
  EXPECT_EQ(level.Slot(0).Spare(), merged.Get());
  EXPECT_FALSE(merged->gameObject().activeSelf());
  EXPECT_EQ(level.world.FindObjectsOfType<PlinkoSack>().size(), 1u) << "a hidden sack is not on the board";
  EXPECT_TRUE(level.Slot(0).CanAddNewSack());

  ASSERT_TRUE(Engine::Press(*level.board.buyButton));  // the first sack is free
  level.Step();
  EXPECT_EQ(level.StoredLevels(), (std::vector<int>{0, 3, -1, -1}));
  ASSERT_EQ(level.Slot(0).Sack(), merged.Get()) << "the kept sack, not a new one";
  PlinkoSack& back = *merged;
  EXPECT_TRUE(back.gameObject().activeInHierarchy());
  EXPECT_EQ(back.Level(), 0);
  EXPECT_EQ(back.Multiplier(), 1);
  EXPECT_EQ(Label(&back), "x 1");
  const PlinkoSettings& settings = *PlinkoSettings::Instance();
  const auto* renderer = back.GetComponentInChildren<Engine::MeshRenderer>(true);
  ASSERT_NE(renderer, nullptr);
  const Engine::Color shown = renderer->sharedMaterial()->GetColor(Engine::Material::BaseColor);
  const Engine::Color lowest = settings.SackColor(0);
  EXPECT_FLOAT_EQ(shown.r, lowest.r);
  EXPECT_FLOAT_EQ(shown.g, lowest.g);
  EXPECT_FLOAT_EQ(shown.b, lowest.b);
  EXPECT_TRUE(back.IsDraggable()) << "the merge state has begun";
  EXPECT_FALSE(back.GetComponent<Engine::Draggable>()->isSelected());
  EXPECT_NEAR(glm::distance(back.transform().position(), level.Slot(0).transform().position()), 0.0f, 1e-4f);
  level.StepSeconds(PlinkoSack::PunchSeconds + 0.05f);
  EXPECT_NEAR(glm::distance(back.transform().localScale(), sackScale), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(visual->localScale(), restScale), 0.0f, 1e-4f) << "not left lifted by the drag";

  // And it plays on as any sack: merged again with a new one bought next to it.
  level.money->Earn(1000.0f);
  ASSERT_TRUE(Engine::Press(*level.board.buyButton));
  level.Step();
  ASSERT_EQ(level.StoredLevels(), (std::vector<int>{0, 3, 0, -1}));
  level.Drag(level.Slot(0).transform().position(), level.Slot(2).transform().position());
  level.Step();
  EXPECT_EQ(level.StoredLevels(), (std::vector<int>{-1, 3, 1, -1}));
  EXPECT_EQ(Label(level.Slot(2).Sack()), "x 2");
}

TEST(PlinkoDragTest, APressThatTheUiTookDragsNothing) {
  PlinkoModules modules;
  LevelOptions options = ShopOptions(0.0f);
  options.beforeBuild = SeedSlots({0, 0, -1, -1});
  PlinkoLevel level(options);
  level.EnterMergeState();
  level.Step();
  // A press on the buy button that slides onto a sack and off onto another one.
  const glm::vec2 button = level.board.buyButton->GetComponent<Engine::RectTransform>()->ScreenRect().center();
  Engine::DragPointer(level.world, button, level.ScreenOfSlot(1));
  EXPECT_EQ(level.StoredLevels(), (std::vector<int>{0, 0, -1, -1}));
}

// openAtLevel 5 is closed on levels 1 to 4 (virtual index 0 to 3) and open from level 5 on.
struct OpeningCase {
  int virtualIndex;
  int openAtLevel;
  bool open;
};

class PlinkoSlotOpeningTest : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(PlinkoSlotOpeningTest, ASlotOpensFromItsLevelNumberOn) {
  const OpeningCase& c = GetParam();
  PlinkoModules modules(c.virtualIndex);
  LevelOptions options;
  options.shape.slotOpenLevels = {c.openAtLevel};
  options.beforeBuild = SeedSlots({2});  // a sack stored there earlier
  PlinkoLevel level(options);
  PlinkoSlot& slot = level.Slot(0);
  EXPECT_EQ(slot.IsOpened(), c.open);
  EXPECT_EQ(slot.levelTMP->text, "Lvl " + std::to_string(c.openAtLevel)) << "under the lock's \"opens at\"";
  EXPECT_EQ(slot.levelTMP->gameObject().activeSelf(), !c.open) << "the label shows only on a closed slot";
  EXPECT_EQ(slot.Sack() != nullptr, c.open) << "the stored sack comes back only into an open slot";
  EXPECT_EQ(slot.CanAddNewSack(), false) << "open with its sack, or closed";
  EXPECT_EQ(slot.SackLevelOnThisSlot(), 2) << "a closed slot keeps what it stores";
}

INSTANTIATE_TEST_SUITE_P(Levels, PlinkoSlotOpeningTest,
                         ::testing::Values(OpeningCase{0, 5, false}, OpeningCase{3, 5, false}, OpeningCase{4, 5, true},
                                           OpeningCase{11, 5, true}, OpeningCase{0, 0, true}, OpeningCase{0, 1, true},
                                           OpeningCase{0, 2, false}, OpeningCase{1, 2, true}),
                         [](const auto& info) {
                           return "Index" + std::to_string(info.param.virtualIndex) + "OpenAt" +
                                  std::to_string(info.param.openAtLevel);
                         });

TEST(PlinkoSlotTest, ReadingAnEmptySlotStoresMinusOneUnderItsSiblingIndex) {
  PlinkoModules modules;
  PlinkoLevel level(ShopOptions(0.0f));
  EXPECT_EQ(level.Slot(2).SlotKey(), "Slot2");
  EXPECT_TRUE(level.world.preferences().HasKey("Slot2"));
  EXPECT_EQ(level.world.preferences().GetInt("Slot2", 7), -1);
  EXPECT_EQ(level.manager->BoughtSackAmount(), 0);
  EXPECT_TRUE(level.world.preferences().HasKey("BoughtSackAmount"));
}

TEST(PlinkoRestartTest, AFreshLaunchOnTheSameStoreBringsBackEverySackAndThePrice) {
  Engine::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "prefs.db";
  PlinkoModules modules;
  {
    LevelOptions options = ShopOptions(1000.0f);
    options.storeFile = &file;
    PlinkoLevel level(options);
    level.EnterMergeState();
    level.Step();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Engine::Press(*level.board.buyButton));  // 0 + 100 + 200
    level.Drag(level.Slot(0).transform().position(), level.Slot(1).transform().position());
    level.Step();
    ASSERT_EQ(level.StoredLevels(), (std::vector<int>{-1, 1, 0, -1}));
  }
  {
    LevelOptions options = ShopOptions(0.0f);
    options.storeFile = &file;
    PlinkoLevel level(options);
    level.Step();
    EXPECT_EQ(level.StoredLevels(), (std::vector<int>{-1, 1, 0, -1}));
    EXPECT_EQ(level.Slot(0).Sack(), nullptr);
    ASSERT_NE(level.Slot(1).Sack(), nullptr);
    EXPECT_EQ(level.Slot(1).Sack()->Multiplier(), 2);
    EXPECT_EQ(Label(level.Slot(1).Sack()), "x 2");
    ASSERT_NE(level.Slot(2).Sack(), nullptr);
    EXPECT_EQ(level.Slot(2).Sack()->Level(), 0);
    EXPECT_EQ(level.manager->GetActiveSacks().size(), 2u);
    EXPECT_EQ(level.manager->NextSackCost(), 300);
    EXPECT_FLOAT_EQ(level.money->GetValue(), 700.0f) << "the purchases were saved as they were made";
  }
}

// Sum of 2^level over the stored sacks: a merge of two level-L sacks makes one of L + 1, and a
// purchase into full slots raises a level-0 sack, so this always equals the purchases.
int SackWorth(PlinkoLevel& level) {
  int worth = 0;
  for (int stored : level.StoredLevels()) worth += stored >= 0 ? 1 << stored : 0;
  return worth;
}

// A purchase (slot, price, count) and a drop (both slots) each land as one commit, so a crash
// can never leave a free sack or sacks worth more than those bought.
TEST(PlinkoShopTest, EveryPurchaseAndEveryDropIsOneCommit) {
  Engine::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "prefs.db";
  PlinkoModules modules;
  LevelOptions options = ShopOptions(1000.0f);
  options.storeFile = &file;
  PlinkoLevel level(options);
  auto& store = dynamic_cast<Engine::SqlitePreferenceStore&>(level.world.preferences());
  level.EnterMergeState();
  level.Step();
  struct Step {
    const char* name;
    std::function<void()> act;
    std::vector<int> after;
  };
  const auto drag = [&level](size_t from, size_t to) {
    return [&level, from, to] {
      level.Drag(level.Slot(from).transform().position(), level.Slot(to).transform().position());
      level.Step();
    };
  };
  const auto buy = [&level] { ASSERT_TRUE(Engine::Press(*level.board.buyButton)); };
  const Step steps[] = {
      {"buy into slot 0", buy, {0, -1, -1, -1}},
      {"buy into slot 1", buy, {0, 0, -1, -1}},
      {"merge", drag(0, 1), {-1, 1, -1, -1}},
      {"buy into slot 0 again", buy, {0, 1, -1, -1}},
      {"swap", drag(0, 1), {1, 0, -1, -1}},
      {"move", drag(1, 2), {1, -1, 0, -1}},
  };
  int bought = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const uint64_t before = store.CommitCount();
    step.act();
    EXPECT_EQ(store.CommitCount(), before + 1);
    EXPECT_EQ(level.StoredLevels(), step.after);
    if (std::string(step.name).rfind("buy", 0) == 0) ++bought;
    EXPECT_EQ(level.manager->BoughtSackAmount(), bought);
    EXPECT_EQ(SackWorth(level), bought);
  }
}

// A damaged save's sacks and purchase count are brought into range where they are read, with a
// warning naming the key and the value used: never a sack that was not bought, never an overflow.
TEST(PlinkoSlotTest, StoredSacksAndCountsOutOfRangeAreReplacedWithAWarning) {
  struct Case {
    const char* name;
    int storedLevel;
    int storedBought;
    int level;   // read back (and stored back)
    int bought;  // read back (and stored back)
    int nextCost;
    const char* warning;  // none: no warning
  };
  const Case cases[] = {
      {"the largest int as a level", 2147483647, 1, -1, 1, 100, "\"Slot0\" holds 2147483647, outside -1 to 30; using -1"},
      {"a level below no sack", -5, 1, -1, 1, 100, "\"Slot0\" holds -5, outside -1 to 30; using -1"},
      {"one above the highest level", 31, 1, -1, 1, 100, "\"Slot0\" holds 31, outside -1 to 30; using -1"},
      {"the highest level", 30, 1, 30, 1, 100, nullptr},
      {"a negative count", 0, -5, 0, 0, 0, "\"BoughtSackAmount\" holds -5, outside 0 to 1073741824; using 0"},
      {"the largest int as a count", 0, 2147483647, 0, 1073741824, 2147483647,
       "\"BoughtSackAmount\" holds 2147483647, outside 0 to 1073741824; using 1073741824"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlinkoModules modules;
    LevelOptions options = ShopOptions(1000.0f);
    options.beforeBuild = [&c](Engine::World& w) {
      w.preferences().SetInt("Slot0", c.storedLevel);
      w.preferences().SetInt("BoughtSackAmount", c.storedBought);
    };
    PlinkoLevel level(options);
    level.Step();
    EXPECT_EQ(level.Slot(0).SackLevelOnThisSlot(), c.level);
    EXPECT_EQ(level.Slot(0).Sack() != nullptr, c.level >= 0);
    EXPECT_EQ(level.manager->BoughtSackAmount(), c.bought);
    EXPECT_EQ(level.manager->NextSackCost(), c.nextCost);
    EXPECT_EQ(level.world.preferences().GetInt("Slot0"), c.level) << "the sound value is stored";
    EXPECT_EQ(level.world.preferences().GetInt("BoughtSackAmount"), c.bought);
    const size_t warnings = c.warning ? level.world.log().Count(Engine::LogSeverity::Warning, c.warning) : 0;
    EXPECT_EQ(warnings, c.warning ? 1u : 0u) << "warned once, not at every read";
  }
}

}  // namespace
}  // namespace Zephlark::Game::PlinkoTests

namespace Zephlark::Game::PlinkoTests {
namespace {

// Four open slots: two first-level sacks with a second-level one between them and the fourth slot
// empty — a sack to hold, one it merges with and one it does not.
LevelOptions FourOpenSlotsWithSacks() {
  LevelOptions options = ShopOptions(0.0f);
  options.shape.slotOpenLevels = {0, 0, 0, 0};
  options.beforeBuild = SeedSlots({0, 1, 0, -1});
  return options;
}

// A sack held by the finger lifts, the sacks it would merge with light up, the others dim; all
// settle back when the finger lets go.
TEST(SackDragFeedbackTest, AHeldSackLiftsAndLightsUpTheSacksItMergesWith) {
  PlinkoModules modules;
  PlinkoLevel level(FourOpenSlotsWithSacks());
  level.EnterMergeState();
  level.Step();
  const SackDragFeedback* feedback = level.world.FindObjectOfType<SackDragFeedback>();
  ASSERT_NE(feedback, nullptr);
  PlinkoSack& held = *level.Slot(0).Sack();
  const glm::vec3 restScale = held.transform().Find("Visual")->localScale();
  const Engine::Color otherColour = level.Slot(1).Sack()->multiplierTMP->color;

  const Engine::Transform* shadow = feedback->shadow.Get();
  ASSERT_NE(shadow, nullptr);
  EXPECT_FALSE(shadow->gameObject().activeInHierarchy()) << "no shadow while nothing is held";

  Engine::Input& input = level.world.Service<Engine::Input>();
  input.QueuePointerDown(0, level.ScreenOfSlot(0));
  level.Step();
  input.QueuePointerMove(0, level.ScreenOfSlot(0) + glm::vec2(30.0f, 60.0f));
  level.Step(3);
  EXPECT_EQ(feedback->Lifted(), &held);
  EXPECT_GT(held.transform().Find("Visual")->localScale().x, restScale.x * 1.1f) << "it lifts";
  ASSERT_EQ(feedback->LitUp().size(), 1u);
  EXPECT_EQ(feedback->LitUp()[0].Get(), level.Slot(2).Sack()) << "the other level-0 sack lights up";
  EXPECT_LT(level.Slot(1).Sack()->multiplierTMP->color.a, otherColour.a) << "the level-1 sack dims";
  // Its shadow lies on the board behind it and goes where it goes.
  ASSERT_TRUE(shadow->gameObject().activeInHierarchy());
  const glm::vec3 sackAt = held.transform().position(), shadowAt = shadow->position();
  EXPECT_NEAR(shadowAt.x - sackAt.x, SackDragFeedback::ShadowOffset.x, 1e-4f);
  EXPECT_NEAR(shadowAt.y - sackAt.y, SackDragFeedback::ShadowOffset.y, 1e-4f);
  EXPECT_GT(shadowAt.z, sackAt.z + 0.3f) << "behind the sack, on the board's face";
  input.QueuePointerMove(0, level.ScreenOfSlot(0) + glm::vec2(90.0f, 60.0f));
  level.Step(2);
  EXPECT_NEAR(shadow->position().x - held.transform().position().x, SackDragFeedback::ShadowOffset.x, 1e-4f);
  EXPECT_GT(shadow->position().x, shadowAt.x) << "it follows the finger";
  input.QueuePointerMove(0, level.ScreenOfSlot(0) + glm::vec2(30.0f, 60.0f));
  level.Step(2);

  input.QueuePointerUp(0, level.ScreenOfSlot(0) + glm::vec2(30.0f, 60.0f));
  level.Step(2);
  EXPECT_EQ(feedback->Lifted(), nullptr);
  EXPECT_TRUE(feedback->LitUp().empty());
  EXPECT_FALSE(shadow->gameObject().activeInHierarchy()) << "the shadow goes with the finger";
  EXPECT_FLOAT_EQ(level.Slot(0).Sack()->transform().Find("Visual")->localScale().x, restScale.x);
  EXPECT_FLOAT_EQ(level.Slot(1).Sack()->multiplierTMP->color.a, otherColour.a);
}

// A held sack carried over another hides the label of the one underneath, whatever their
// levels, so the two never read as one; the label comes back when it moves on or is let go.
TEST(SackDragFeedbackTest, AHeldSackOverAnotherHidesTheLabelUnderIt) {
  struct Case {
    const char* name;
    size_t over;     // the slot whose sack the held one is carried onto
    size_t distant;  // a slot whose sack is not covered
  };
  const Case cases[] = {
      {"a sack of another level", 1, 2},
      {"a sack of the same level", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlinkoModules modules;
    PlinkoLevel level(FourOpenSlotsWithSacks());
    level.EnterMergeState();
    level.Step();
    const Engine::TextLabel3D& under = *level.Slot(c.over).Sack()->multiplierTMP;
    const Engine::TextLabel3D& distant = *level.Slot(c.distant).Sack()->multiplierTMP;
    const float restAlpha = under.color.a;

    Engine::Input& input = level.world.Service<Engine::Input>();
    input.QueuePointerDown(0, level.ScreenOfSlot(0));
    level.Step();
    input.QueuePointerMove(0, level.ScreenOfSlot(c.over));
    level.Step(3);
    EXPECT_EQ(under.color.a, 0.0f) << "covered by the held sack";
    EXPECT_GT(distant.color.a, 0.0f) << "a sack the held one is not over keeps its label";
    input.QueuePointerMove(0, level.ScreenOfSlot(3));
    level.Step(3);
    EXPECT_GT(under.color.a, 0.0f) << "uncovered again once the held sack moves on";
    input.QueuePointerMove(0, level.ScreenOfSlot(c.over));
    level.Step(3);
    EXPECT_EQ(under.color.a, 0.0f);
    input.QueuePointerUp(0, level.ScreenOfSlot(3));
    level.Step(3);
    if (const PlinkoSack* sack = level.Slot(c.over).Sack()) {
      EXPECT_FLOAT_EQ(sack->multiplierTMP->color.a, restAlpha) << "let go, the label is back";
    }
  }
}

}  // namespace
}  // namespace Zephlark::Game::PlinkoTests
