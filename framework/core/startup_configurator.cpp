/*
 * Loads the start-up presets from an asset and turns one of them into the world's target frame
 * rate. Read fills the preset fields; Init later asks ChoosePreset for one and passes it to
 * ApplyPreset. Both of these look up the current world themselves, so a world must be running by
 * Init for the rate to change.
 */
#include "framework/core/startup_configurator.h"

#include <optional>
#include <string>

#include "engine/assets/asset_reader.h"

#include "framework/core/debug_logger.h"
#include "framework/core/null_reference_error.h"

namespace Zephlark::Orlimo {

void StartupConfigurator::Read(Engine::AssetReader& reader) {
  Module::Read(reader);
  editorPreset = reader.OptionalReference<StartupConfigurationPreset>("editorPreset");
  fallbackPreset = reader.OptionalReference<StartupConfigurationPreset>("fallbackPreset");
  // Cleared before the early return, so a second Read from an asset without this field leaves no
  // old entries.
  platformPresets.clear();
  auto presets = reader.OptionalField("platformPresets");
  if (!presets) return;
  for (auto& [name, value] : presets->Members()) {
    std::optional<RuntimePlatform> platform = RuntimePlatformFromString(name);
    // The next line dereferences platform, so this relies on Fail not returning.
    if (!platform) value.Fail("unknown platform; expected one of " + std::string(RuntimePlatformNames()));
    platformPresets[*platform] = value.AsReference<StartupConfigurationPreset>();
  }
}

void StartupConfigurator::Init() {
  StartupConfigurationPreset* preset = ChoosePreset();
  if (!preset) throw NullReferenceError("StartupConfigurator: the chosen preset is empty, so it has no TargetFrameRate");
  ApplyPreset(*preset);
}

StartupConfigurationPreset* StartupConfigurator::ChoosePreset() const {
  RuntimePlatform platform = CompiledPlatform();
  bool isEditor = false;
  // Without a world the compiled platform decides and isEditor stays false, so editorPreset cannot
  // be chosen.
  if (Engine::World* world = Engine::World::Current()) {
    const auto& info = world->Service<RuntimePlatformInfo>();
    platform = info.platform;
    isEditor = info.isEditor;
  }
  // The key decides, not the pointer: an entry holding null is returned as it is, and Init throws
  // instead of trying the other presets.
  if (auto it = platformPresets.find(platform); it != platformPresets.end()) {
    DebugLogger::Info("StartupConfigurator: using platform preset for " + std::string(ToString(platform)));
    return it->second;
  }
  if (isEditor && editorPreset) {
    DebugLogger::Info("StartupConfigurator: using editorPreset");
    return editorPreset;
  }
  DebugLogger::Warning("StartupConfigurator: using fallbackPreset");
  return fallbackPreset;
}

void StartupConfigurator::ApplyPreset(const StartupConfigurationPreset& config) const {
  Engine::World* world = Engine::World::Current();
  if (!world) {
    DebugLogger::Warning("StartupConfigurator: no world is running, so the target frame rate was not set");
    return;
  }
  world->time().SetTargetFrameRate(config.TargetFrameRate);
}

}  // namespace Zephlark::Orlimo
