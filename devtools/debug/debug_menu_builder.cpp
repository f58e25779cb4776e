/*
 * Assembles the debug menu from code and registers factories for it and its secret trigger.
 * BuildDebugMenu makes the canvas, lets the addMenu callback put the menu component on it, then
 * adds the backdrop, window and controls, tying each button to a menu operation through Bind. The
 * menu must exist before the controls, since both the bindings and the drop-down handle refer to
 * it.
 */
#include "devtools/debug/debug_menu_builder.h"

#include "devtools/tool_widgets.h"
#include "engine/assets/template_registry.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Zephlark::Game {

namespace {

// Over the HUD, the menus and the cheat menu.
constexpr int DebugMenuSortOrder = 1000;
constexpr glm::vec2 ButtonSize{480.0f, 90.0f};
// Two of these with a gap of 16 are as wide as one full button: 232 + 16 + 232 = 480. The gap
// comes from placing them at x -124 and 124, which is 248 apart.
constexpr glm::vec2 HalfButtonSize{232.0f, 90.0f};

// Binds a button to one of the menu's operations; the handle keeps a click after the menu is
// gone from reaching it.
void Bind(Engine::Button& button, DebugMenu& menu, void (DebugMenu::*operation)()) {
  button.onClick.AddListener([target = Engine::Handle<DebugMenu>(&menu), operation] {
    if (DebugMenu* m = target.Get()) (m->*operation)();
  });
}

}  // namespace

Engine::GameObject& BuildDebugMenu(Engine::World& world, Engine::Transform* parent, bool pauseGame,
                                   const std::function<DebugMenu&(Engine::GameObject&)>& addMenu) {
  using namespace ToolWidgets;
  Engine::World::BuildScope scope(world);
  Engine::Canvas& canvas = MakeCanvas(world, "DebugMenu", parent, DebugMenuSortOrder);
  Engine::GameObject& root = canvas.gameObject();
  DebugMenu& menu = addMenu(root);
  // OnCreated reads this flag to save and zero the time scale, so it has to be set while the build
  // scope is still open. Set later, the game would not be paused.
  menu.SetPauseGame(pauseGame);

  Engine::Image& backdrop = MakePanel(world, "Backdrop", root.transform(), {0, 0}, {0, 0}, {0.0f, 0.0f, 0.0f, 0.55f});
  // The backdrop is made with zero size because its extent comes from this call.
  backdrop.GetComponent<Engine::RectTransform>()->Stretch();
  Engine::Transform& window =
      MakePanel(world, "Window", root.transform(), {0, 0}, {600.0f, 900.0f}, {0.86f, 0.92f, 1.0f, 1.0f}).transform();
  MakeLabel(world, "Title", window, {0, 380}, {520, 70}, DebugMenuTitle, 44);

  // The rows step down by 110, from 260 to -180, which leaves 20 between buttons 90 high. Close
  // sits 160 below Delete Saves, further from it than the other rows are from each other.
  Bind(MakeButton(world, "NextLevelButton", window, {0, 260}, ButtonSize, NextLevelCaption), menu,
       &DebugMenu::LoadNextLevel);
  Bind(MakeButton(world, "ReloadLevelButton", window, {0, 150}, ButtonSize, ReloadLevelCaption), menu,
       &DebugMenu::ReloadCurrentLevel);
  Engine::Dropdown& levels = MakeDropdown(world, "LevelDropdown", window, {-124, 40}, HalfButtonSize);
  // Must be set before the menu's first frame: OnFirstFrame fills the list through this handle and
  // returns at once if it is null, leaving no levels to load.
  menu.SetLevelDropdown(levels);
  Bind(MakeButton(world, "LoadLevelButton", window, {124, 40}, HalfButtonSize, LoadLevelCaption), menu,
       &DebugMenu::LoadLevelWithIndex);
  Bind(MakeButton(world, "ToggleUIButton", window, {0, -70}, ButtonSize, ToggleUiCaption), menu, &DebugMenu::ToggleUI);
  Bind(MakeButton(world, "DeleteSavesButton", window, {0, -180}, ButtonSize, DeleteSavesCaption), menu,
       &DebugMenu::DeleteSaves);
  Bind(MakeButton(world, "CloseButton", window, {0, -340}, ButtonSize, CloseCaption), menu, &DebugMenu::CloseDebugMenu);
  return root;
}

void RegisterDebugMenuTemplates(Engine::World& world, const DebugMenuTemplateSettings& settings) {
  auto& templates = world.Service<Engine::TemplateRegistry>();
  // The factory runs after this function has returned, so it captures a copy of settings; a
  // reference could outlive the caller's object or the temporary made for the default argument.
  templates.Register(std::string(DebugMenuSecretTrigger::TemplateName),
                     [settings](Engine::World& w, Engine::Transform* parent) -> Engine::GameObject& {
                       Engine::GameObject& go = w.CreateGameObject("DebugMenuSecretTrigger", parent);
                       auto& trigger = go.AddComponent<DebugMenuSecretTrigger>();
                       trigger.pivot = settings.pivot;
                       trigger.radius = settings.radius;
                       trigger.clickCount = settings.clickCount;
                       trigger.duration = settings.duration;
                       return go;
                     });
  // Only the pause flag is needed here, so it alone is copied into the factory. The secret trigger
  // instantiates this template with a null parent, which makes the menu a root object.
  templates.Register(std::string(DebugMenuSecretTrigger::MenuTemplateName),
                     [pause = settings.pauseGame](Engine::World& w, Engine::Transform* parent) -> Engine::GameObject& {
                       return BuildDebugMenuOf<DebugMenu>(w, parent, pause);
                     });
}

}  // namespace Zephlark::Game
