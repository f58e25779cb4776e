#pragma once
// The developer panel's named tuning numbers. When created it reads each parameter from the
// preference store ("param_" + name, the parameter's default when absent); on its first frame it
// makes one editing line per parameter; a save on a line sets the value and writes it back under
// the same key, so values last across launches until the saves are deleted.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/devmode/i_remote_config.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_event.h"

namespace Engine {
class Transform;
}

namespace Zephlark::Orlimo::DevModeSystem {

class DevModeParamLineUI;

class DevModeOptions : public Engine::Behaviour, public IRemoteConfig {
 public:
  // Preference key prefix of every parameter.
  static constexpr std::string_view PARAM_SAVE_PREFIX = "param_";

  DevModeOptions() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  // The parameters in display order, and the default of each (same order, at least as many).
  std::vector<std::string> parameterNames;
  std::vector<float> defaultValues;
  // The registered template of one editing line (it must carry a DevModeParamLineUI).
  std::string entryLinePrefab = "DevModeParamLine";
  // Where the lines go.
  Engine::Handle<Engine::Transform> entryLinesParent;

  // The store key of a parameter.
  static std::string PreferenceKey(std::string_view paramName);

  // The current value. A name that is neither in parameterNames nor set since raises
  // OrlimoCommonException.
  float GetValue(const std::string& paramName) const override;
  // Sets the value (adding the name when new) and writes it to the preference store.
  void SetValue(const std::string& paramName, float value) override;

  // Current values by name.
  const std::map<std::string, float>& ParameterDictionary() const { return parameterDictionary; }
  // The editing lines made on the first frame, in display order.
  std::vector<DevModeParamLineUI*> Lines() const;

  // Builds the values from the store. Fewer defaults than names is a configuration error
  // (OrlimoCommonException) and leaves the values empty.
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  struct LineBinding {
    Engine::Handle<DevModeParamLineUI> line;
    Engine::UiListenerId listener = 0;
  };

  std::map<std::string, float> parameterDictionary;
  std::vector<LineBinding> _lines;
};

}  // namespace Zephlark::Orlimo::DevModeSystem
