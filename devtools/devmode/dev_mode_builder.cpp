/*
 * Assembles the developer mode's object tree: an options component on the canvas root, a panel
 * with an area for parameter lines, and an invisible corner button that reveals the panel. The
 * lines are not built along with the panel; DevModeOptions instantiates them by template name on
 * its first frame, so the template has to be registered by then. Button clicks reach their
 * components through handles, which turn a click into nothing once the target is gone.
 */
#include "devtools/devmode/dev_mode_builder.h"

#include "devtools/devmode/dev_mode_open_button.h"
#include "devtools/devmode/dev_mode_options.h"
#include "devtools/devmode/dev_mode_param_line_ui.h"
#include "devtools/tool_widgets.h"
#include "engine/assets/template_registry.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Zephlark::Orlimo::DevModeSystem {

namespace {

// Over the game's menus, under the debug menu.
constexpr int DevModeSortOrder = 900;
// Leaves a gap of 8 between lines that are 76 high. Ten lines fit the 1000-high panel: the tenth
// is centred at 360 - 9 * 84 = -396 and ends at -434, above the panel's lower edge at -500.
constexpr float LineHeight = 84.0f;
constexpr glm::vec2 LineSize{600.0f, 76.0f};
// The first line's centre inside the lines area (whose centre is the panel's).
constexpr float FirstLineY = 360.0f;

}  // namespace

Engine::GameObject& BuildDevModeParamLine(Engine::World& world, Engine::Transform* parent) {
  using namespace Game::ToolWidgets;
  Engine::World::BuildScope scope(world);
  // Counted before the new object joins the parent, so the first line gets row 0 and y 360, and
  // the third gets row 2 and y 360 - 168 = 192. Every child counts as a row, so the parent should
  // hold nothing but lines.
  const float row = parent ? static_cast<float>(parent->childCount()) : 0.0f;
  Engine::GameObject& go = world.CreateGameObject("DevModeParamLine", parent);
  auto& rect = go.AddComponent<Engine::RectTransform>();
  rect.anchoredPosition = {0.0f, FirstLineY - row * LineHeight};
  rect.sizeDelta = LineSize;
  auto& line = go.AddComponent<DevModeParamLineUI>();
  line.paramNameText = MakeLabel(world, "ParamName", go.transform(), {-175, 0}, {240, 70}, "", 28);
  line.paramValueInputField = MakeInputField(world, "ParamValue", go.transform(), {55, 0}, {200, 70});
  Engine::Button& save = MakeButton(world, "SaveButton", go.transform(), {235, 0}, {120, 70}, SaveCaption);
  save.onClick.AddListener([target = Engine::Handle<DevModeParamLineUI>(&line)] {
    if (DevModeParamLineUI* l = target.Get()) l->OnSaveButtonClicked();
  });
  return go;
}

void RegisterDevModeTemplates(Engine::World& world) {
  world.Service<Engine::TemplateRegistry>().Register(DevModeParamLineTemplate, &BuildDevModeParamLine);
}

DevModeOptions& BuildDevModePanel(Engine::World& world, Engine::Transform* parent, const DevModePanelSettings& settings) {
  using namespace Game::ToolWidgets;
  // Checking first keeps a line template that was already registered under this name.
  if (!world.Service<Engine::TemplateRegistry>().Contains(DevModeParamLineTemplate)) RegisterDevModeTemplates(world);
  Engine::World::BuildScope scope(world);
  Engine::Canvas& canvas = MakeCanvas(world, "DevMode", parent, DevModeSortOrder);
  Engine::GameObject& root = canvas.gameObject();

  Engine::Image& panelImage =
      MakePanel(world, "DevModePanel", root.transform(), {0, 0}, {640.0f, 1000.0f}, {0.95f, 0.95f, 0.88f, 1.0f});
  Engine::GameObject& panel = panelImage.gameObject();
  MakeLabel(world, "Title", panel.transform(), {0, 440}, {560, 70}, DevModeTitle, 44);
  // A separate object rather than the panel itself, because the title is a child of the panel and
  // would push the first line down to row 1.
  Engine::GameObject& lines = world.CreateGameObject("Lines", &panel.transform());
  lines.AddComponent<Engine::RectTransform>().Stretch();

  auto& options = root.AddComponent<DevModeOptions>();
  // DevModeOptions reads both lists in OnCreated and refuses fewer defaults than names, so they
  // must be filled before that runs.
  options.parameterNames = settings.parameterNames;
  options.defaultValues = settings.defaultValues;
  options.entryLinePrefab = DevModeParamLineTemplate;
  options.entryLinesParent = lines.transform();

  // Invisible, but it takes the presses in its corner (the graphic's alpha does not stop hits).
  Engine::Image& hidden =
      MakePanel(world, "HiddenButton", root.transform(), {0, 0}, {140.0f, 140.0f}, {1.0f, 1.0f, 1.0f, 0.0f});
  auto& corner = *hidden.GetComponent<Engine::RectTransform>();
  // Anchors and pivot all at the top right put the whole 140 x 140 square inside that corner of
  // the canvas, whatever the canvas size.
  corner.anchorMin = corner.anchorMax = corner.pivot = {1.0f, 1.0f};
  auto& hiddenButton = hidden.gameObject().AddComponent<Engine::Button>();
  hiddenButton.targetGraphic = hidden;
  // Sits on the button, outside the panel, since it deactivates the panel on its first frame and
  // must itself keep receiving frames and clicks.
  auto& opener = hidden.gameObject().AddComponent<DevModeOpenButton>();
  opener.nClickToActivate = settings.nClickToActivate;
  opener.interClickTimeout = settings.interClickTimeout;
  opener.hiddenUIToActivate = panel;
  hiddenButton.onClick.AddListener([target = Engine::Handle<DevModeOpenButton>(&opener)] {
    if (DevModeOpenButton* o = target.Get()) o->OnHiddenButtonClicked();
  });
  return options;
}

}  // namespace Zephlark::Orlimo::DevModeSystem
