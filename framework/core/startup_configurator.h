#pragma once
// Applies the start-up preset of the platform the game runs on (the frame rate) during the
// bootstrap: the platform's own preset, else the editor preset inside the editor, else the fallback.

#include <map>

#include "framework/core/runtime_platform.h"
#include "framework/core/singleton_module.h"
#include "framework/core/startup_configuration_preset.h"

namespace Zephlark::Orlimo {

class StartupConfigurator : public SingletonModule<StartupConfigurator> {
 public:
  static constexpr const char* TypeName = "StartupConfigurator";
  static constexpr const char* MenuName = "Zeph Lark/StartupConfigurator";

  // Used when running inside the editor; may be empty.
  StartupConfigurationPreset* editorPreset = nullptr;
  // Used when nothing else applies.
  StartupConfigurationPreset* fallbackPreset = nullptr;
  // Keyed by the platform's name in the asset ("Android", "iOS", ...).
  std::map<RuntimePlatform, StartupConfigurationPreset*> platformPresets;

  void Read(Engine::AssetReader& reader) override;

  // Applies ChoosePreset(); an empty chosen preset raises NullReferenceError.
  void Init() override;
  // The preset to use, logging which one; may be empty when the chosen entry is.
  StartupConfigurationPreset* ChoosePreset() const;
  // Sets the engine's target frame rate to config.TargetFrameRate.
  void ApplyPreset(const StartupConfigurationPreset& config) const;
};

}  // namespace Zephlark::Orlimo
