/*
 * Runs the real splash scene in a world with a fixed frame time and checks its timing, loads, log
 * lines and spawned objects. The Splash fixture registers the scenes and listens for stages and
 * loads, stamping both with the frame count, while Run samples the logo's opacity after each step.
 * Tests change the config before the first step, run long enough for the sequence to end, then
 * compare the recorded frames. Because frames are fixed at 1/60 s, durations can be checked as
 * frame counts.
 */
#include "framework/splash/splash_screen_controller.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/template_registry.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/debug_logger.h"
#include "framework/core/orlimo_exception.h"
#include "framework/core/static_state.h"
#include "framework/events/event_bus.h"
#include "framework/events/level_flow_events.h"
#include "framework/splash/splash_scene.h"

namespace Zephlark::Orlimo {
namespace {

using ::testing::ElementsAre;

constexpr float FrameTime = 1.0f / 60.0f;

// Resets static state on both sides of a test, so listeners left by one cannot reach the next.
struct StaticStateGuard {
  StaticStateGuard() { ResetStaticState(); }
  ~StaticStateGuard() { ResetStaticState(); }
};

// Drives the splash scene frame by frame and records, per frame, what the player would see: the
// stages announced, the logo's opacity and the scenes loaded.
class Splash {
 public:
  Splash() {
    world.SetManualFrameTime(FrameTime);
    busConfig.logEmit = false;
    busConfig.Bootstrap();
    // Must happen before the first step, since the controller gets its settings through the
    // module's Instance().
    config.Bootstrap();
    // This listener and the scene callback below both keep this, so a Splash has to stay at one
    // address while its world runs.
    EventBus<SplashScreenLifetimeEvent>::AddListener(
        EventListener<SplashScreenLifetimeEvent>::Of<&Splash::OnStage>(this));
    // The order sets the build indices: Splash is 0, Game is 1 and Custom is 2.
    RegisterSplashScene(world);
    world.RegisterScene("Game", [](Engine::World& w, Engine::Scene&) { w.CreateGameObject("Game Root"); });
    world.RegisterScene("Custom", [](Engine::World& w, Engine::Scene&) { w.CreateGameObject("Custom Root"); });
    world.AddSceneLoadedCallback([this](Engine::Scene& scene, Engine::LoadSceneMode) {
      // Leaves out the splash scene's own load, so loads holds what came after it; an empty list
      // means that nothing did.
      if (scene.name() != SplashSceneName) loads.push_back({scene.name(), world.time().frameCount()});
    });
  }

  void OnStage(EventSender sender, const SplashScreenLifetimeEvent& e) {
    // Holds for AfterFadeOut too, because the controller is still there until the load takes
    // effect.
    EXPECT_EQ(sender, world.FindObjectOfType<SplashScreenController>());
    stages.push_back({e.LifetimeStage(), world.time().frameCount()});
    journal.push_back(std::string(ToString(e.LifetimeStage())));
  }

  // Loads the splash scene and steps up to `seconds`, noting the logo's opacity after every frame.
  void Run(float seconds) {
    world.LoadScene(SplashSceneName);
    // Adding 0.5 rounds to the nearest frame: 3.5 s gives 210, where float error could otherwise
    // cut the result to 209.
    const int frames = static_cast<int>(seconds / FrameTime + 0.5f);
    for (int i = 0; i < frames; ++i) {
      world.Step();
      auto* controller = world.FindObjectOfType<SplashScreenController>();
      Engine::CanvasGroup* logo = controller ? controller->logo.Get() : nullptr;
      // Stores nullopt once the splash scene is gone, which keeps "no logo" apart from an opacity
      // of 0.
      alphas.push_back(logo ? std::optional<float>(logo->alpha) : std::nullopt);
    }
  }
  // Returns the first frame on which the stage was announced, or -1 if it never was.
  int64_t FrameOf(SplashScreenLifetimeStage stage) const {
    for (const auto& s : stages) {
      if (s.stage == stage) return s.frame;
    }
    return -1;
  }
  // Frames count from 1, so frame 1 is alphas[0]. A frame outside the run gives nullopt.
  std::optional<float> AlphaOn(int64_t frame) const {
    return frame >= 1 && frame <= static_cast<int64_t>(alphas.size()) ? alphas[frame - 1] : std::nullopt;
  }
  std::vector<SplashScreenLifetimeStage> StageOrder() const {
    std::vector<SplashScreenLifetimeStage> out;
    for (const auto& s : stages) out.push_back(s.stage);
    return out;
  }
  bool Logged(Engine::LogSeverity severity, const std::string& text) {
    return world.log().Contains(severity, text);
  }

  struct StageAt {
    SplashScreenLifetimeStage stage;
    int64_t frame;
  };
  struct LoadAt {
    std::string scene;
    int64_t frame;
  };

  // Declared first, so it resets the statics before the constructor body bootstraps anything, and
  // again after the world and the modules are destroyed.
  StaticStateGuard guard;
  Engine::World world;
  EventBusConfigModule busConfig;
  SplashScreenConfigModule config;
  std::vector<StageAt> stages;
  std::vector<LoadAt> loads;
  std::vector<std::string> journal;
  std::vector<std::optional<float>> alphas;  // after frame i + 1
};

const std::vector<SplashScreenLifetimeStage> AllStages = {
    SplashScreenLifetimeStage::BeforeFadeIn, SplashScreenLifetimeStage::AfterFadeIn,
    SplashScreenLifetimeStage::BeforeFadeOut, SplashScreenLifetimeStage::AfterFadeOut};

TEST(SplashScreen, FadesInHoldsInRealTimeFadesOutAndLoadsBuildIndexOne) {
  struct Case {
    float timeScale;
    // At scale 0.5 each 0.5 s fade takes 1 s while the hold stays at 2 s: 1 + 2 + 1 = 4 s, against
    // 3 s at full speed.
    float fadeInSeconds, holdSeconds, fadeOutSeconds, loadAfterSeconds;
  };
  // The fades run in game time, the hold in real time: half speed doubles only the fades.
  for (const Case c : {Case{1.0f, 0.5f, 2.0f, 0.5f, 3.0f}, Case{0.5f, 1.0f, 2.0f, 1.0f, 4.0f}}) {
    SCOPED_TRACE(c.timeScale);
    Splash s;
    s.world.time().SetTimeScale(c.timeScale);
    // The extra half second keeps the scene load inside the recorded frames.
    s.Run(c.loadAfterSeconds + 0.5f);
    ASSERT_EQ(s.StageOrder(), AllStages);
    const int64_t start = s.FrameOf(SplashScreenLifetimeStage::BeforeFadeIn);
    const auto seconds = [](int64_t frames) { return static_cast<float>(frames) * FrameTime; };

    // Fully shown once the fade-in has run its length (the frame it starts on counts).
    int64_t firstFull = -1;
    // Searches for the first frame at exactly 1; -1 would remain if the fade never got there.
    for (int64_t f = start; f <= static_cast<int64_t>(s.alphas.size()); ++f) {
      if (s.AlphaOn(f) == 1.0f) {
        firstFull = f;
        break;
      }
    }
    // At full speed the fade covers 30 frames, so the last one is start + 29, and adding 1 gives
    // 30 / 60 = 0.5 s.
    EXPECT_NEAR(seconds(firstFull - start + 1), c.fadeInSeconds, 1e-4f);
    EXPECT_LT(*s.AlphaOn(firstFull - 1), 1.0f);
    // One frame before the end a linear fade stands at 29/30, about 0.97, or at 59/60 at half
    // speed. A jump to 1 would fail here.
    EXPECT_GT(*s.AlphaOn(firstFull - 1), 0.9f);

    const int64_t afterIn = s.FrameOf(SplashScreenLifetimeStage::AfterFadeIn);
    const int64_t beforeOut = s.FrameOf(SplashScreenLifetimeStage::BeforeFadeOut);
    // The routine notices the finished tween on the frame after the one that completed it.
    EXPECT_EQ(afterIn, firstFull + 1);
    // The hold ends on the first frame past the deadline, so it can run up to a frame long.
    EXPECT_NEAR(seconds(beforeOut - afterIn), c.holdSeconds, 1.5f * FrameTime);
    // Stops short of beforeOut, because the fade-out takes its first step on that same frame.
    for (int64_t f = afterIn; f < beforeOut; ++f) EXPECT_EQ(s.AlphaOn(f), 1.0f) << "frame " << f;

    // The fade-out goes down to 0; the next scene s.loads about 3 s (at full speed) after the start.
    const int64_t afterOut = s.FrameOf(SplashScreenLifetimeStage::AfterFadeOut);
    EXPECT_EQ(s.AlphaOn(afterOut - 1), 0.0f);
    EXPECT_NEAR(seconds(afterOut - beforeOut), c.fadeOutSeconds, 1.5f * FrameTime);
    ASSERT_EQ(s.loads.size(), 1u);
    EXPECT_EQ(s.loads[0].scene, "Game");
    // LoadNextScene runs on the AfterFadeOut frame, and the loaded callback comes one frame later.
    EXPECT_EQ(s.loads[0].frame, afterOut + 1);
    // At full speed 30 + 120 + 30 frames make 180. The load itself adds one and the strict
    // deadline can add another, which fits in the margin of 3.
    EXPECT_NEAR(seconds(s.loads[0].frame - start), c.loadAfterSeconds, 3 * FrameTime);

    // The single load took the splash scene and its controller away.
    EXPECT_EQ(s.world.FindObjectOfType<SplashScreenController>(), nullptr);
    EXPECT_NE(s.world.FindGameObject("Game Root"), nullptr);
    // The text is looked for only where info logging is switched on.
    if (DebugLogger::InfoEnabled) {
      EXPECT_TRUE(s.Logged(Engine::LogSeverity::Info,
                         "SplashScreenController: SceneLoadBehaviour is SceneWithBuildIndexOne. Will load scene at Game."));
    }
  }
}

// Samples each fade at its midpoint, where a linear curve would give 0.5 and so could not pass for
// either of these.
TEST(SplashScreen, EasingCurvesShapeTheFades) {
  Splash s;
  s.config.fadeInEase = Engine::Ease::InQuad;
  s.config.fadeOutEase = Engine::Ease::OutQuad;
  s.config.waitDuration = 0.0f;
  s.Run(1.5f);
  // The starting frame counts as the first of 30, so start + 14 is the fifteenth: progress 0.5,
  // and InQuad gives 0.5 * 0.5 = 0.25.
  const int64_t start = s.FrameOf(SplashScreenLifetimeStage::BeforeFadeIn);
  const int64_t beforeOut = s.FrameOf(SplashScreenLifetimeStage::BeforeFadeOut);
  // Half way through each fade (15 of 30 frames).
  EXPECT_NEAR(*s.AlphaOn(start + 14), 0.25f, 1e-4f);
  // OutQuad(0.5) is 0.75, and a fade from 1 to 0 has then come down by that much.
  EXPECT_NEAR(*s.AlphaOn(beforeOut + 14), 0.25f, 1e-4f);  // 1 - OutQuad(0.5)
}

// With the start on frame 1, the logo is full on frames 30 and 31, and the fade-out begins on 32.
TEST(SplashScreen, NoWaitStartsTheFadeOutOnTheFrameAfterTheFadeIn) {
  Splash s;
  s.config.waitDuration = 0.0f;
  s.Run(1.5f);
  ASSERT_EQ(s.StageOrder(), AllStages);
  const int64_t afterIn = s.FrameOf(SplashScreenLifetimeStage::AfterFadeIn);
  EXPECT_EQ(s.FrameOf(SplashScreenLifetimeStage::BeforeFadeOut), afterIn + 1);
  EXPECT_EQ(s.AlphaOn(afterIn), 1.0f);
}

TEST(SplashScreen, DisabledLoadingLeavesTheSplashSceneInPlace) {
  Splash s;
  s.config.sceneLoadBehaviour = SplashSceneLoadBehaviour::Disabled;
  // Twice the normal 3 s, so a late load would still be caught.
  s.Run(6.0f);
  EXPECT_EQ(s.StageOrder(), AllStages);
  EXPECT_TRUE(s.loads.empty());
  ASSERT_EQ(s.world.LoadedScenes().size(), 1u);
  EXPECT_EQ(s.world.LoadedScenes()[0]->name(), SplashSceneName);
  EXPECT_NE(s.world.FindObjectOfType<SplashScreenController>(), nullptr);
  if (DebugLogger::InfoEnabled) {
    EXPECT_TRUE(s.Logged(Engine::LogSeverity::Info,
                       "SplashScreenController: SceneLoadBehaviour is Disabled. Will not perform any scene load operations."));
  }
}

// Custom has build index 2, so landing there shows that the name was used and not the default
// index 1.
TEST(SplashScreen, CustomSceneLoadsTheNamedScene) {
  Splash s;
  s.config.sceneLoadBehaviour = SplashSceneLoadBehaviour::CustomScene;
  s.config.sceneToLoad = "Custom";
  s.Run(3.5f);
  ASSERT_EQ(s.loads.size(), 1u);
  EXPECT_EQ(s.loads[0].scene, "Custom");
  // Single mode unloads the splash scene, which leaves just the new one.
  EXPECT_EQ(s.world.LoadedScenes().size(), 1u);
  if (DebugLogger::InfoEnabled) {
    EXPECT_TRUE(
        s.Logged(Engine::LogSeverity::Info, "SplashScreenController: SceneLoadBehaviour is CustomScene. Will load scene at Custom."));
  }
}

TEST(SplashScreen, UnknownLoadBehaviourFailsAtTheEndAndLoadsNothing) {
  Splash s;
  // Set directly on the module, because Read would refuse a behaviour that has no name.
  s.config.sceneLoadBehaviour = static_cast<SplashSceneLoadBehaviour>(7);
  s.Run(4.0f);
  // The behaviour is not looked at until the fade-out is over, so the bad value does not disturb
  // the stages.
  EXPECT_EQ(s.StageOrder(), AllStages);
  EXPECT_TRUE(s.loads.empty());
  // The exception ends the routine and reaches the log as an error instead of escaping from the
  // step.
  EXPECT_TRUE(s.Logged(Engine::LogSeverity::Error, "SceneLoadBehaviour is out of range with a value of 7"));
  EXPECT_EQ(s.world.LoadedScenes()[0]->name(), SplashSceneName);
}

// Stage names and spawns go into one journal, which makes their relative order checkable.
TEST(SplashScreen, StageTemplatesSpawnAfterTheirEventAndGoWithTheSplashScene) {
  Splash s;
  auto& templates = s.world.Service<Engine::TemplateRegistry>();
  const auto spawner = [&s](std::string name, bool keep) {
    // The name is captured by value, because the spawner's own parameter is gone by the time the
    // template is instantiated.
    return [&s, name, keep](Engine::World& w, Engine::Transform*) -> Engine::GameObject& {
      s.journal.push_back("spawn " + name);
      Engine::GameObject& go = w.CreateGameObject(name);
      // Moves the object out of reach of the single load; without it the object goes with the
      // splash scene.
      if (keep) w.DontDestroyOnLoad(go);
      return go;
    };
  };
  templates.Register("Music", spawner("Music", true));
  templates.Register("Logo Sparkles", spawner("Logo Sparkles", false));
  templates.Register("Loading Hint", spawner("Loading Hint", false));
  s.config.prefabsToInstantiateBeforeFadeIn = {"Logo Sparkles", "Music"};
  s.config.prefabsToInstantiateBeforeFadeOut = {};
  s.config.prefabsToInstantiateAfterFadeOut = {"Loading Hint"};
  // Shortens the sequence: the start is on frame 1, AfterFadeOut on 62 and the load on 63, well
  // under the limit of 120 steps.
  s.config.waitDuration = 0.0f;

  s.world.LoadScene(SplashSceneName);
  int64_t hintFrame = -1;
  // Steps by hand instead of calling Run, to look at the hint while it exists: it appears on the
  // AfterFadeOut frame and is gone with the load one frame later.
  for (int i = 0; i < 120 && s.loads.empty(); ++i) {
    s.world.Step();
    Engine::GameObject* hint = s.world.FindGameObject("Loading Hint");
    // Checks just the first sighting, so hintFrame keeps the frame of the spawn.
    if (hint && hintFrame < 0) {
      hintFrame = s.world.time().frameCount();
      EXPECT_EQ(hint->transform().parent(), nullptr);
      EXPECT_EQ(hint->scene()->name(), SplashSceneName);
    }
  }
  // Templates of one stage follow their event in list order, and a stage with an empty list leaves
  // only its name.
  EXPECT_THAT(s.journal, ElementsAre("BeforeFadeIn", "spawn Logo Sparkles", "spawn Music", "AfterFadeIn",
                                   "BeforeFadeOut", "AfterFadeOut", "spawn Loading Hint"));
  EXPECT_EQ(hintFrame, s.FrameOf(SplashScreenLifetimeStage::AfterFadeOut));
  ASSERT_EQ(s.loads.size(), 1u);
  EXPECT_EQ(s.world.FindGameObject("Loading Hint"), nullptr);
  EXPECT_EQ(s.world.FindGameObject("Logo Sparkles"), nullptr);
  EXPECT_NE(s.world.FindGameObject("Music"), nullptr);  // kept itself alive
}

TEST(SplashScreen, MissingLogoStopsTheSequenceWithAnError) {
  Splash s;
  // A controller on its own, with the logo handle left unset.
  s.world.RegisterScene("Bare", [](Engine::World& w, Engine::Scene&) {
    w.CreateGameObject("SplashScreenController").AddComponent<SplashScreenController>();
  });
  s.world.LoadScene("Bare");
  // 300 frames are 5 s, longer than the whole normal sequence, so a later stage or load would have
  // had time to appear.
  s.world.StepFrames(300);
  // BeforeFadeIn is announced before FadeLogo checks the logo, so this one stage still gets out.
  EXPECT_EQ(s.StageOrder(), std::vector<SplashScreenLifetimeStage>{SplashScreenLifetimeStage::BeforeFadeIn});
  EXPECT_TRUE(s.Logged(Engine::LogSeverity::Error, "logo is not set"));
  ASSERT_EQ(s.loads.size(), 1u);  // the bare scene itself, nothing after it
  EXPECT_EQ(s.loads[0].scene, "Bare");
}

}  // namespace
}  // namespace Zephlark::Orlimo
