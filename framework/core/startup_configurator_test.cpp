/*
 * Checks which preset the configurator picks and that its frame rate reaches the world. The
 * fixture owns the world, three presets and one configurator, and RunOn sets the platform facts
 * that the choice depends on. A table drives the successful choices through Bootstrap, while the
 * failing one calls Init directly.
 */
#include "framework/core/startup_configurator.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "framework/core/module_registry.h"
#include "framework/core/null_reference_error.h"
#include "framework/core/static_state.h"

namespace Zephlark::Orlimo {
namespace {

struct StaticStateGuard {
  StaticStateGuard() { ResetStaticState(); }
  ~StaticStateGuard() { ResetStaticState(); }
};

class StartupConfiguratorTest : public ::testing::Test {
 protected:
  StaticStateGuard guard;
  Engine::World world;
  StartupConfigurationPreset android, editor, fallback;
  StartupConfigurator configurator;

  StartupConfiguratorTest() {
    // The three rates differ, so the rate found in the world tells which preset was applied.
    android.TargetFrameRate = 60;
    editor.TargetFrameRate = 30;
    fallback.TargetFrameRate = 45;
  }
  // Writes to the same service object that ChoosePreset reads, so call it before Bootstrap or
  // Init.
  void RunOn(RuntimePlatform platform, bool isEditor) {
    auto& info = world.Service<RuntimePlatformInfo>();
    info.platform = platform;
    info.isEditor = isEditor;
  }
};

TEST_F(StartupConfiguratorTest, ChoosesPlatformThenEditorThenFallback) {
  struct Case {
    const char* name;
    RuntimePlatform platform;
    bool isEditor;
    bool withEditorPreset;
    int frameRate;
    Engine::LogSeverity severity;
    const char* line;
  };
  const Case cases[] = {
      {"platform preset wins, even in the editor", RuntimePlatform::Android, true, true, 60, Engine::LogSeverity::Info,
       "StartupConfigurator: using platform preset for Android"},
      {"editor preset inside the editor", RuntimePlatform::Linux, true, true, 30, Engine::LogSeverity::Info,
       "StartupConfigurator: using editorPreset"},
      {"editor without its preset", RuntimePlatform::Linux, true, false, 45, Engine::LogSeverity::Warning,
       "StartupConfigurator: using fallbackPreset"},
      {"editor preset ignored outside the editor", RuntimePlatform::IOS, false, true, 45, Engine::LogSeverity::Warning,
       "StartupConfigurator: using fallbackPreset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same configurator is bootstrapped in every case, so the instance registered by the
    // previous one is forgotten first.
    ResetStaticState();
    world.log().ClearRecords();
    // No preset uses -1. The last two cases both expect 45, so without this a rate left by the
    // third could make the fourth pass.
    world.time().SetTargetFrameRate(-1);
    // Only Android has an entry: Linux in the editor misses the map and gets 30 from the editor
    // preset, or 45 when that is null.
    configurator.platformPresets = {{RuntimePlatform::Android, &android}};
    configurator.editorPreset = c.withEditorPreset ? &editor : nullptr;
    configurator.fallbackPreset = &fallback;
    RunOn(c.platform, c.isEditor);

    configurator.Bootstrap();  // registers, then Init applies the preset
    EXPECT_EQ(world.time().targetFrameRate(), c.frameRate);
    // An ASSERT, because the lines below index record 0.
    ASSERT_EQ(world.log().Records().size(), 1u);
    EXPECT_EQ(world.log().Records()[0].severity, c.severity);
    EXPECT_EQ(world.log().Records()[0].text, c.line);
    EXPECT_EQ(&StartupConfigurator::Instance(), &configurator);
  }
}

TEST_F(StartupConfiguratorTest, EmptyFallbackFailsWhenItIsNeeded) {
  RunOn(RuntimePlatform::Linux, false);
  // Linux has no entry, the editor is off and fallbackPreset is still null, so ChoosePreset
  // returns null and Init throws before ApplyPreset can change the rate.
  configurator.platformPresets = {{RuntimePlatform::Android, &android}};
  EXPECT_THROW(configurator.Init(), NullReferenceError);
  EXPECT_EQ(world.time().targetFrameRate(), -1);
}

}  // namespace
}  // namespace Zephlark::Orlimo
