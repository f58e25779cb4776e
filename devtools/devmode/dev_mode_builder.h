#pragma once
// Builds the developer mode in code: a canvas with a hidden button in its top-right corner and
// the hidden panel of parameter lines it reveals, plus the template of one line.

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
class World;
}  // namespace Engine

namespace Zephlark::Orlimo::DevModeSystem {

class DevModeOptions;

// The template name of one editing line (DevModeOptions::entryLinePrefab's default).
inline constexpr const char* DevModeParamLineTemplate = "DevModeParamLine";
inline constexpr const char* DevModeTitle = "Developer Mode";
inline constexpr const char* SaveCaption = "Save";

struct DevModePanelSettings {
  std::vector<std::string> parameterNames;
  std::vector<float> defaultValues;
  int nClickToActivate = 5;
  float interClickTimeout = 1.0f;
};

// Builds a line under `parent`: the name, the value field and the save button bound to
// OnSaveButtonClicked. Stacked below the lines already under the same parent.
Engine::GameObject& BuildDevModeParamLine(Engine::World& world, Engine::Transform* parent);

// Registers "DevModeParamLine" with the world's template registry.
void RegisterDevModeTemplates(Engine::World& world);

// Builds the canvas "DevMode" under `parent` (a root object when null): the options (on the canvas
// object, so the values are there for GetValue while the panel is hidden), the hidden button with
// its DevModeOpenButton, and the panel "DevModePanel" the button reveals, where the lines go.
// Registers the line template when the registry lacks it.
DevModeOptions& BuildDevModePanel(Engine::World& world, Engine::Transform* parent, const DevModePanelSettings& settings);

}  // namespace Zephlark::Orlimo::DevModeSystem
