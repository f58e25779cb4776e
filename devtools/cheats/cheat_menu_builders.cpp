/*
 * Assembles the cheat menu and its creator object in code and registers both as templates. Small
 * helpers make labels, buttons, fields and panels; each Build function uses them to lay out one
 * panel, add its component and point the component's handles at the new controls. BuildCheatMenu
 * stacks the panels under one root and gives the CheatMenu component the ones it manages.
 * RegisterCheatTemplates pairs a reader, which fills a tuning struct from an asset, with the
 * builder that uses it.
 */
#include "devtools/cheats/cheat_menu_builders.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "devtools/cheats/cheat_command_sender.h"
#include "devtools/cheats/earn_coin_cheat.h"
#include "devtools/cheats/generic_ad_blocker_menu.h"
#include "devtools/cheats/level_ad_blockers.h"
#include "devtools/cheats/toggle_cheat_button.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builders.h"

namespace Zephlark::Game::Cheats {

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::World;

// Not fully opaque: at 0.94 the game stays faintly visible behind the menu, while the panels on
// top are solid.
constexpr glm::vec4 kShade{0.06f, 0.07f, 0.12f, 0.94f};
constexpr glm::vec4 kPanel{0.14f, 0.16f, 0.24f, 1.0f};
constexpr glm::vec4 kField{0.95f, 0.96f, 0.98f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kInk{0.12f, 0.13f, 0.2f, 1.0f};
constexpr glm::vec4 kHint{0.55f, 0.57f, 0.64f, 1.0f};
constexpr glm::vec4 kBlue{0.22f, 0.47f, 0.95f, 1.0f};
constexpr glm::vec4 kOrange{0.96f, 0.55f, 0.16f, 1.0f};
constexpr glm::vec4 kGreen{0.18f, 0.72f, 0.36f, 1.0f};
constexpr glm::vec4 kRed{0.9f, 0.25f, 0.25f, 1.0f};

// Every element hangs from the top centre of its parent: `offset.x` from the centre, `offset.y`
// down from the top (negative).
constexpr glm::vec2 kTop{0.5f, 1.0f};

Engine::Text& Label(World& world, Transform& parent, const char* name, std::string text, glm::vec2 offset,
                    glm::vec2 size, int fontSize = 28, glm::vec4 colour = kWhite) {
  Engine::Text& label = Engine::UiBuild::Label(world, parent, name, kTop, offset, size, fontSize, colour, kTop);
  label.text = std::move(text);
  return label;
}

// A text filling its parent.
Engine::Text& FillText(World& world, Transform& parent, const char* name, std::string text, int fontSize,
                       glm::vec4 colour) {
  Engine::Text& label = Engine::UiBuild::StretchedLabel(world, parent, name, fontSize, colour);
  label.text = std::move(text);
  return label;
}

// The one place where buttons, drop-downs, fields and toggles get the top-centre placement, so
// changing it here moves them all.
template <class C>
C& MakeControl(World& world, Transform& parent, const char* name, glm::vec2 offset, glm::vec2 size, glm::vec4 colour) {
  return Engine::UiBuild::Control<C>(world, parent, name, kTop, offset, size, colour, kTop);
}

// A coloured button with its caption in a child "Caption".
Engine::Button& MakeButton(World& world, Transform& parent, const char* name, const char* caption, glm::vec2 offset,
                           glm::vec2 size, glm::vec4 colour) {
  Engine::Button& button = MakeControl<Engine::Button>(world, parent, name, offset, size, colour);
  // BuildStopwatch and MakeToggleCheatButton find this child by the name "Caption" and go straight
  // on to its text component. Renaming it means changing both.
  FillText(world, button.transform(), "Caption", caption, 26, kWhite);
  return button;
}

Engine::Dropdown& MakeDropdown(World& world, Transform& parent, const char* name, glm::vec2 offset, glm::vec2 size) {
  Engine::Dropdown& dropdown = MakeControl<Engine::Dropdown>(world, parent, name, offset, size, kField);
  // Starts empty; the drop-down receives its options later, when the panel's Init fills it.
  dropdown.captionText = &FillText(world, dropdown.transform(), "Caption", "", 26, kInk);
  return dropdown;
}

Engine::InputField& MakeInputField(World& world, Transform& parent, const char* name, const char* hint,
                                   glm::vec2 offset, glm::vec2 size) {
  Engine::InputField& field = MakeControl<Engine::InputField>(world, parent, name, offset, size, kField);
  // The hint and the typed text are separate children that both fill the field, so they share the
  // same area and font size and differ in colour.
  field.placeholder = &FillText(world, field.transform(), "Placeholder", hint, 26, kHint);
  field.textComponent = &FillText(world, field.transform(), "Text", "", 26, kInk);
  return field;
}

Engine::Toggle& MakeToggle(World& world, Transform& parent, const char* name, const char* caption, glm::vec2 offset,
                           glm::vec2 size, bool isOn) {
  Engine::Toggle& toggle = MakeControl<Engine::Toggle>(world, parent, name, offset, size, kField);
  Transform& t = toggle.transform();
  // Places a square check near the left edge with 15 units above and below it. For a toggle of 150
  // by 70 it is 40 wide and centred at -45.
  toggle.graphic = &Engine::UiBuild::Picture(world, t, "Check", kTop, {-size.x / 2 + 30, -15},
                                             {size.y - 30, size.y - 30}, kGreen, kTop);
  // Narrower than the toggle by 44 and shifted right by 22, so the right edges meet: for a width
  // of 150, 22 + 106 / 2 = 75.
  Label(world, t, "Caption", caption, {22, 0}, {size.x - 44, size.y}, 20, kInk);
  // Sets the starting state without telling change listeners, so building the toggle does not
  // count as a user's choice.
  toggle.SetIsOnWithoutNotify(isOn);
  return toggle;
}

// A panel strip of the menu's width with a title on its left.
GameObject& Panel(World& world, Transform& parent, const char* name, const char* title, float top, float height) {
  // The top is a negative distance from the menu's top edge, so a panel ends at top - height. The
  // info panel at -100 with height 130 ends at -230, and the next one starts at -240. Making a
  // panel taller means moving all those below it.
  Engine::Image& back = Engine::UiBuild::Picture(world, parent, name, kTop, {0, top}, {700, height}, kPanel, kTop);
  GameObject& go = back.gameObject();
  // An empty title creates no label at all. The info and ad switch panels use this because their
  // controls take up the width where the title would stand.
  if (title[0] != '\0') Label(world, go.transform(), "Title", title, {-290, -8}, {110, 50}, 24);
  return go;
}

// Only the labels are set, so the component keeps its default formats. The texts stay empty until
// OpenMenu calls UpdateInfoLabel. Three rows of 40 starting at -5 end at -125, inside the panel's
// 130.
CheatCurrentLevelInfoHandler& BuildInfo(World& world, Transform& menu) {
  GameObject& panel = Panel(world, menu, CheatMenuPanelNames::Info, "", -100, 130);
  auto& info = panel.AddComponent<CheatCurrentLevelInfoHandler>();
  Transform& t = panel.transform();
  info.currentLevelNameText = &Label(world, t, "LevelName", "", {0, -5}, {680, 40});
  info.currentLevelIndexText = &Label(world, t, "LevelIndex", "", {0, -45}, {680, 40});
  info.currentVirtualLevelIndexText = &Label(world, t, "VirtualLevelIndex", "", {0, -85}, {680, 40});
  return info;
}

// CheatMenu::OnCreated calls Init on this component, which needs the handles assigned here. The
// three buttons are 210 wide with centres 225 apart, which leaves gaps of 15 and keeps the row
// within -330 to 330.
CheatLevelLoader& BuildJumper(World& world, Transform& menu, const CheatMenuTuning& tuning) {
  GameObject& panel = Panel(world, menu, CheatMenuPanelNames::Jumper, "LEVEL", -240, 160);
  auto& loader = panel.AddComponent<CheatLevelLoader>();
  Transform& t = panel.transform();
  loader.levelLoadInfoTextFormat = tuning.levelLoadInfoTextFormat;
  loader.levelsDropdown = &MakeDropdown(world, t, "LevelsDropdown", {-20, -8}, {300, 64});
  loader.levelLoadInfoText = &Label(world, t, "LoadInfo", "", {245, -8}, {210, 64}, 22);
  loader.reloadCurrentLevelButton = &MakeButton(world, t, "ReloadButton", "RELOAD", {-225, -84}, {210, 66}, kBlue);
  loader.loadNextLevelButton = &MakeButton(world, t, "NextLevelButton", "NEXT", {0, -84}, {210, 66}, kBlue);
  loader.loadSelectedLevelButton = &MakeButton(world, t, "LoadSelectedButton", "LOAD", {225, -84}, {210, 66}, kBlue);
  return loader;
}

// Blocker must derive from AddBlocker, since it is returned as one and its base fields are filled
// here. The panels differ only in component type, name, title and position; what gets blocked is
// decided by the subclass.
template <class Blocker>
AddBlocker& BuildBlocker(World& world, Transform& menu, const char* name, const char* title, float top,
                         const CheatMenuTuning& tuning) {
  GameObject& panel = Panel(world, menu, name, title, top, 116);
  Blocker& blocker = panel.AddComponent<Blocker>();
  Transform& t = panel.transform();
  blocker.blockSelectedTextFormat = tuning.blockSelectedTextFormat;
  // The row is packed closely: the drop-down spans -205 to 35, the first button 45 to 195 and the
  // second 200 to 340, inside a panel that ends at 350. Widening one control means moving its
  // neighbours.
  blocker.levelsDropdown = &MakeDropdown(world, t, "LevelsDropdown", {-85, -8}, {240, 64});
  blocker.blockAdSelectedLevelButton = &MakeButton(world, t, "BlockSelectedButton", "BLOCK", {120, -8}, {150, 64}, kOrange);
  blocker.blockAdAllLevelsButton = &MakeButton(world, t, "BlockAllButton", "BLOCK ALL", {270, -8}, {140, 64}, kOrange);
  blocker.blockSelectedLabel = &Label(world, t, "SelectedLabel", "", {0, -76}, {680, 36}, 20);
  return blocker;
}

Timekeeper& BuildStopwatch(World& world, Transform& menu) {
  GameObject& panel = Panel(world, menu, CheatMenuPanelNames::Stopwatch, "TIME", -780, 90);
  auto& watch = panel.AddComponent<Timekeeper>();
  Transform& t = panel.transform();
  watch.timeLabel = &Label(world, t, "TimeLabel", "00 : 00", {-160, -10}, {140, 70}, 32);
  Engine::Button& startPause = MakeButton(world, t, "StartPauseButton", "START", {-10, -10}, {140, 70}, kGreen);
  watch.startPauseButton = &startPause;
  // The stopwatch gets the button's own caption as a separate handle, so it can change the text
  // without searching for it.
  watch.startPauseText = startPause.transform().Find("Caption")->gameObject().GetComponent<Engine::Text>();
  watch.clearButton = &MakeButton(world, t, "ClearButton", "CLEAR", {130, -10}, {120, 70}, kRed);
  // Wide enough for its caption beside the check box.
  watch.startWhenMenuClosedToggle = &MakeToggle(world, t, "StartWhenClosedToggle", "ON CLOSE", {268, -10}, {150, 70}, false);
  return watch;
}

// The button starts with an empty caption, which is handed to ToggleCheatButton as buttonText.
// That component sits on the button's own object, so the two share a lifetime.
ToggleCheatButton& MakeToggleCheatButton(World& world, Transform& parent, const char* name, glm::vec2 offset) {
  Engine::Button& button = MakeButton(world, parent, name, "", offset, {210, 66}, kGreen);
  ToggleCheatButton& toggle = button.gameObject().AddComponent<ToggleCheatButton>();
  toggle.button = &button;
  toggle.buttonText = button.transform().Find("Caption")->gameObject().GetComponent<Engine::Text>();
  return toggle;
}

// Returns nothing, as CheatMenu keeps no handle to this panel. GenericAdBlockerMenu receives the
// three switches and works apart from the menu's Init calls.
void BuildAdSwitches(World& world, Transform& menu) {
  GameObject& panel = Panel(world, menu, CheatMenuPanelNames::AdSwitches, "", -880, 86);
  auto& switches = panel.AddComponent<GenericAdBlockerMenu>();
  Transform& t = panel.transform();
  switches.toggleInterstitialAdButton = &MakeToggleCheatButton(world, t, "InterstitialSwitch", {-225, -10});
  switches.toggleRewardedAdButton = &MakeToggleCheatButton(world, t, "RewardedSwitch", {0, -10});
  switches.toggleBannerAdButton = &MakeToggleCheatButton(world, t, "BannerSwitch", {225, -10});
}

// The sender binds its button in its own OnCreated, so both handles have to be set before that
// runs. What it sends reaches CheatMenu::OnCommand through the event bus and not through a handle.
void BuildCommandLine(World& world, Transform& menu) {
  GameObject& panel = Panel(world, menu, CheatMenuPanelNames::Command, "CMD", -976, 86);
  auto& sender = panel.AddComponent<CheatCommandSender>();
  Transform& t = panel.transform();
  sender.commandInput = &MakeInputField(world, t, "CommandInput", "command", {40, -10}, {360, 66});
  sender.sendCommandButton = &MakeButton(world, t, "SendCommandButton", "SEND", {280, -10}, {120, 66}, kBlue);
}

void BuildMoney(World& world, Transform& menu, const CheatMenuTuning& tuning) {
  GameObject& panel = Panel(world, menu, CheatMenuPanelNames::Money, "MONEY", -1072, 86);
  auto& earn = panel.AddComponent<EarnCoinCheat>();
  Transform& t = panel.transform();
  // The resource to earn comes from the tuning, so another one can be chosen in the asset without
  // touching this code.
  earn.resourceName = tuning.earnResourceName;
  earn.earningInput = &MakeInputField(world, t, "EarningInput", "amount", {40, -10}, {360, 66});
  earn.earnButton = &MakeButton(world, t, "EarnButton", "EARN", {280, -10}, {120, 66}, kGreen);
}

// Maps the names accepted in the asset's "pivot" entry to the enum. A new corner needs a row here
// before an asset can name it.
constexpr Engine::EnumName<CheatMenuCreator::Pivot> kPivots[] = {
    {"TopLeft", CheatMenuCreator::Pivot::TopLeft},
    {"TopRight", CheatMenuCreator::Pivot::TopRight},
    {"BottomLeft", CheatMenuCreator::Pivot::BottomLeft},
    {"BottomRight", CheatMenuCreator::Pivot::BottomRight},
};

}  // namespace

CheatMenu& BuildCheatMenu(World& world, const CheatMenuTuning& tuning) {
  // Covers the whole assembly. Components are added first and get their handles afterwards, while
  // CheatMenu::OnCreated and CheatCommandSender::OnCreated read those handles, so neither may run
  // before the wiring is complete.
  World::BuildScope scope(world);
  GameObject& root = world.CreateGameObject(CheatMenuTemplateNames::CheatMenu);
  Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
  canvas.sortOrder = tuning.sortOrder;
  // Must sit on the same object as CheatMenu, which looks it up there. Without it the menu could
  // still pause the game but not show or hide itself.
  root.AddComponent<Engine::CanvasGroup>();
  // Swallows every press while the menu is shown, so nothing under it is played by accident.
  Engine::UiBuild::Backdrop(world, root.transform(), "Shade", kShade);

  Transform& t = root.transform();
  Label(world, t, "Title", "CHEATS", {-80, -20}, {400, 70}, 44);
  CheatMenu& menu = root.AddComponent<CheatMenu>();
  menu.closeButton = &MakeButton(world, t, CheatMenuPanelNames::Close, "CLOSE", {250, -20}, {180, 70}, kRed);
  menu.currentLevelInfoHandler = &BuildInfo(world, t);
  menu.cheatLevelLoader = &BuildJumper(world, t, tuning);
  // The three blocker panels are 116 high and start 123 apart, at -410, -533 and -656, which
  // leaves 7 between them.
  menu.ISAdBlocker =
      &BuildBlocker<InterstitialAdBlocker>(world, t, CheatMenuPanelNames::InterstitialBlocker, "NO IS", -410, tuning);
  menu.RVAdBlocker = &BuildBlocker<RewardedAdBlocker>(world, t, CheatMenuPanelNames::RewardedBlocker, "NO RV", -533, tuning);
  menu.ISAndRVAdBlocker =
      &BuildBlocker<InterstitialAndRewardedAdBlocker>(world, t, CheatMenuPanelNames::AllAdsBlocker, "NO ADS", -656, tuning);
  menu.timekeeper = &BuildStopwatch(world, t);
  // This panel and the next two are not stored in the menu, so CheatMenu neither initialises nor
  // unbinds them.
  BuildAdSwitches(world, t);
  BuildCommandLine(world, t);
  BuildMoney(world, t, tuning);
  return menu;
}

// Makes an object with one component and no visible controls, copying the tuning across unchanged.
// The lower limit on clickCount is checked only when an asset is read, so code that calls this
// directly must pass at least 1.
CheatMenuCreator& BuildCheatMenuCreator(World& world, const CheatMenuCreatorTuning& tuning) {
  World::BuildScope scope(world);
  GameObject& go = world.CreateGameObject(CheatMenuTemplateNames::CheatMenuCreator);
  CheatMenuCreator& creator = go.AddComponent<CheatMenuCreator>();
  creator.pivot = tuning.pivot;
  creator.radius = tuning.radius;
  creator.clickCount = tuning.clickCount;
  creator.duration = tuning.duration;
  creator.cheatMenuPrefab = tuning.cheatMenuPrefab;
  return creator;
}

void RegisterCheatTemplates(Engine::TemplateRegistry& templates) {
  templates.Register<CheatMenuTuning>(
      CheatMenuTemplateNames::CheatMenu,
      [](Engine::AssetReader& r, CheatMenuTuning& t) {
        // Each read passes the current value as its fallback, so an entry left out of the asset
        // keeps the default of the tuning struct.
        t.earnResourceName = r.String("earnResourceName", t.earnResourceName);
        t.sortOrder = r.Int("sortOrder", t.sortOrder);
        t.levelLoadInfoTextFormat = r.String("levelLoadInfoTextFormat", t.levelLoadInfoTextFormat);
        t.blockSelectedTextFormat = r.String("blockSelectedTextFormat", t.blockSelectedTextFormat);
      },
      [](World& world, Transform*, const CheatMenuTuning& t) -> GameObject& {
        // A root always: the menu keeps itself across scene loads.
        return BuildCheatMenu(world, t).gameObject();
      });
  templates.Register<CheatMenuCreatorTuning>(
      CheatMenuTemplateNames::CheatMenuCreator,
      [](Engine::AssetReader& r, CheatMenuCreatorTuning& t) {
        t.pivot = r.Enum("pivot", kPivots, t.pivot);
        t.radius = r.Float("radius", t.radius);
        t.clickCount = r.Int("clickCount", t.clickCount);
        // Zero and negative counts are refused while the asset is read, before any object is
        // built; 1 is the smallest accepted.
        if (t.clickCount < 1) r.Fail("clickCount", "at least one tap is needed");
        t.duration = r.Float("duration", t.duration);
        t.cheatMenuPrefab = r.String("cheatMenuPrefab", t.cheatMenuPrefab);
      },
      [](World& world, Transform*, const CheatMenuCreatorTuning& t) -> GameObject& {
        // The parent argument is ignored here as well, so the creator is never placed under the
        // object that asked for it.
        return BuildCheatMenuCreator(world, t).gameObject();
      });
}

}  // namespace Zephlark::Game::Cheats
