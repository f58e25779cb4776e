// The bootstrap over real content: the registry and its modules read from asset files.

#include "framework/core/bootstrapper.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/asset_test_folder.h"
#include "engine/core/world.h"
#include "framework/core/core_asset_types.h"
#include "framework/core/module_registry.h"
#include "framework/core/null_reference_error.h"
#include "framework/core/startup_configurator.h"
#include "framework/core/static_state.h"
#include "framework/events/event_asset_types.h"
#include "framework/events/event_bus_config_module.h"

namespace Zephlark::Orlimo {
namespace {

// Resets the framework's static state on both sides of a test, so nothing registered for reset
// carries over to the next one.
struct StaticStateGuard {
  StaticStateGuard() { ResetStaticState(); }
  ~StaticStateGuard() { ResetStaticState(); }
};

// Gives each test a content folder, an asset database over it and a world that owns the database.
// The tests add the registry and module files they need, then call Bootstrap, which reads them.
class BootstrapFromContentTest : public ::testing::Test {
 protected:
  // Declared first, so the state is reset before the world is built and again after the world is
  // gone.
  StaticStateGuard guard;
  Engine::TestAssets::TestFolder folder;
  Engine::World world;

  BootstrapFromContentTest() {
    auto db = std::make_unique<Engine::AssetDatabase>(folder.Root(), world.log());
    RegisterCoreAssetTypes(db->Types());
    RegisterEventAssetTypes(db->Types());
    world.SetAssets(std::move(db));
    // The startup configurator picks its preset by this platform: Android leads to presets/Phone
    // and its rate of 60, while the Default preset names no rate.
    world.Service<RuntimePlatformInfo>().platform = RuntimePlatform::Android;
    folder.Write("presets/Phone.json", R"({"type": "StartupConfigurationPreset", "TargetFrameRate": 60})");
    folder.Write("presets/Default.json", R"({"type": "StartupConfigurationPreset"})");
    folder.Write("modules/EventBusConfigModule.json", R"({"type": "EventBusConfigModule", "logEmit": false})");
  }
};

TEST_F(BootstrapFromContentTest, BootstrapsTheModulesTheRegistryFileLists) {
  folder.Write("modules/StartupConfigurator.json", R"({"type": "StartupConfigurator",
      "fallbackPreset": "presets/Default", "platformPresets": {"Android": "presets/Phone"}})");
  folder.Write("ModuleRegistry.json", R"({"type": "ModuleRegistry",
      "modules": ["modules/StartupConfigurator", "modules/EventBusConfigModule"]})");

  Bootstrapper::Bootstrap();
  EXPECT_EQ(world.time().targetFrameRate(), 60);
  EXPECT_FALSE(EventBusConfigModule::Instance().LogEmit());
  // The module's file leaves out logArguments, so this is the default.
  EXPECT_FALSE(EventBusConfigModule::Instance().LogArguments());
  EXPECT_EQ(ModuleRegistry::LoadModule<EventBusConfigModule>(), &EventBusConfigModule::Instance());
}

TEST_F(BootstrapFromContentTest, EmptyRegistryEntryIsKeptAndReportedAtBootstrap) {
  folder.Write("ModuleRegistry.json", R"({"type": "ModuleRegistry", "modules": [null, "modules/EventBusConfigModule"]})");
  // The empty entry has index 0, so the first pass throws there and the module at index 1 is never
  // bootstrapped, which leaves its instance null.
  EXPECT_THROW(Bootstrapper::Bootstrap(), NullReferenceError);
  EXPECT_EQ(EventBusConfigModule::TryGetInstance(), nullptr);
}

TEST_F(BootstrapFromContentTest, RegistryFolderWithTwoRegistriesIsRefused) {
  folder.Write("ModuleRegistry.json", R"({"type": "ModuleRegistry", "modules": []})");
  // The file ModuleRegistry.json and the folder ModuleRegistry/ both answer to the registry's
  // path, so two assets are found and the load refuses to choose.
  folder.Write("ModuleRegistry/Other.json", R"({"type": "ModuleRegistry", "modules": []})");
  EXPECT_THROW(Bootstrapper::Bootstrap(), OrlimoCommonException);
}

TEST_F(BootstrapFromContentTest, UnknownPlatformNameIsRefusedWithItsField) {
  folder.Write("modules/StartupConfigurator.json",
               R"({"type": "StartupConfigurator", "platformPresets": {"Androd": "presets/Phone"}})");
  folder.Write("ModuleRegistry.json", R"({"type": "ModuleRegistry", "modules": ["modules/StartupConfigurator"]})");
  try {
    Bootstrapper::Bootstrap();
    FAIL() << "expected the content to be refused";
  } catch (const Engine::AssetError& e) {
    // The error names the module's own file, not the registry that refers to it, and gives the
    // field as a dotted path down to the misspelt key.
    EXPECT_EQ(e.File(), "modules/StartupConfigurator.json");
    EXPECT_EQ(e.Field(), "platformPresets.Androd");
  }
}

}  // namespace
}  // namespace Zephlark::Orlimo
