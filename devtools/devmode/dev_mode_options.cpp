/*
 * Keeps a set of named float parameters that can be edited at run time and survive between
 * launches. Creation fills the dictionary from the preference store, falling back to the defaults,
 * and the first frame then builds one editing line per name from that dictionary. A save on a line
 * comes back through its listener to SetValue, which updates the dictionary and the store
 * together. Reads go to the dictionary alone, so values are available once creation has run,
 * before any line exists.
 */
#include "devtools/devmode/dev_mode_options.h"

#include <limits>

#include "devtools/devmode/dev_mode_param_line_ui.h"
#include "engine/assets/template_registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "framework/core/orlimo_exception.h"
#include "framework/prefs/stored_value_check.h"

namespace Zephlark::Orlimo::DevModeSystem {

// Loading and saving both take their key from here; changing its form would orphan values already
// stored.
std::string DevModeOptions::PreferenceKey(std::string_view paramName) {
  std::string key(PARAM_SAVE_PREFIX);
  key += paramName;
  return key;
}

void DevModeOptions::OnCreated() {
  // Checked before the loop, which indexes both lists by i: three names with two defaults throw,
  // while surplus defaults are ignored.
  if (defaultValues.size() < parameterNames.size()) {
    throw OrlimoCommonException("DevModeOptions: " + std::to_string(parameterNames.size()) + " parameter names but " +
                                std::to_string(defaultValues.size()) +
                                " default values; give every parameter a default, in the same order");
  }
  const Engine::PreferenceStore& store = world().preferences();
  for (size_t i = 0; i < parameterNames.size(); ++i) {
    // A name listed twice keeps the later value.
    // A stored value that is no number (a damaged save) reads as the default.
    const std::string key = PreferenceKey(parameterNames[i]);
    parameterDictionary[parameterNames[i]] =
        CheckedStoredFloat(key, store.GetFloat(key, defaultValues[i]), -std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::max(), defaultValues[i]);
  }
}

void DevModeOptions::OnFirstFrame() {
  Engine::World& w = world();
  auto& templates = w.Service<Engine::TemplateRegistry>();
  Engine::Transform* parent = entryLinesParent.Get();
  for (const std::string& name : parameterNames) {
    auto value = parameterDictionary.find(name);
    if (value == parameterDictionary.end()) continue;  // creation refused the configuration
    Engine::GameObject* go = templates.Instantiate(w, entryLinePrefab, parent);
    if (!go) continue;  // the registry has logged why
    auto* line = go->GetComponentInChildren<DevModeParamLineUI>(true);
    if (!line) {
      w.log().Error("DevModeOptions: The template " + entryLinePrefab + " has no DevModeParamLineUI");
      continue;
    }
    line->Init(name, value->second);
    // The listener holds a handle, not a bare pointer, so a save raised after the options are gone
    // does nothing.
    const Engine::UiListenerId listener =
        line->onValueSaved.AddListener([self = Engine::Handle<DevModeOptions>(this)](const std::string& param, float v) {
          if (DevModeOptions* options = self.Get()) options->SetValue(param, v);
        });
    _lines.push_back({Engine::Handle<DevModeParamLineUI>(line), listener});
  }
}

void DevModeOptions::OnDestroyed() {
  for (const LineBinding& binding : _lines) {
    // A line may be destroyed before the options; its handle then yields null and there is nothing
    // to unhook.
    if (DevModeParamLineUI* line = binding.line.Get()) line->onValueSaved.RemoveListener(binding.listener);
  }
  _lines.clear();
}

float DevModeOptions::GetValue(const std::string& paramName) const {
  auto it = parameterDictionary.find(paramName);
  if (it == parameterDictionary.end()) {
    throw OrlimoCommonException::FromArgumentOutOfRange("paramName", paramName,
                                                        "DevModeOptions knows no parameter of that name");
  }
  return it->second;
}

void DevModeOptions::SetValue(const std::string& paramName, float value) {
  // Unlike GetValue, this accepts an unknown name and adds it, but the next launch loads only
  // those in parameterNames.
  parameterDictionary[paramName] = value;
  world().preferences().SetFloat(PreferenceKey(paramName), value);
}

std::vector<DevModeParamLineUI*> DevModeOptions::Lines() const {
  std::vector<DevModeParamLineUI*> out;
  for (const LineBinding& binding : _lines) {
    // Destroyed lines are skipped, so positions in the result need not match parameterNames.
    if (DevModeParamLineUI* line = binding.line.Get()) out.push_back(line);
  }
  return out;
}

}  // namespace Zephlark::Orlimo::DevModeSystem
