/*
 * Plays the splash sequence as a routine that spans many frames and ends in a scene load.
 * RunSequence alternates between announcing a stage and waiting, either for a fade to end or for a
 * real-time deadline. HandleLifetimeStage tells the listeners first and spawns templates second,
 * and FadeLogo drives the opacity through the tween service. Settings are fetched from the module
 * when a step needs them, so a change made during the splash affects the steps still to come.
 */
#include "framework/splash/splash_screen_controller.h"

#include <string>
#include <vector>

#include "engine/assets/template_registry.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/debug_logger.h"
#include "framework/core/null_reference_error.h"
#include "framework/core/orlimo_exception.h"
#include "framework/events/event_bus.h"
#include "framework/events/level_flow_events.h"
#include "framework/utility/text_format.h"

namespace Zephlark::Orlimo {

namespace {
constexpr const char* ClassName = "SplashScreenController";
// Serves both the log lines and the out-of-range error, so the two name the setting alike.
constexpr const char* BehaviourField = "SceneLoadBehaviour";
}  // namespace

// The list is fetched after Emit returns, so a listener that edits the module still affects what
// this stage spawns.
void SplashScreenController::HandleLifetimeStage(SplashScreenLifetimeStage lifetimeStage) {
  EventBus<SplashScreenLifetimeEvent>::Emit(this, SplashScreenLifetimeEvent(lifetimeStage));
  // A copy: a spawned object may touch the module while the list is walked.
  const std::vector<std::string> templates = Config().GetPrefabsToInstantiate(lifetimeStage);
  Engine::World& w = world();
  Engine::TemplateRegistry& registry = w.Service<Engine::TemplateRegistry>();
  for (const std::string& name : templates) registry.Instantiate(w, name, nullptr);
}

// Runs as a routine because the waits must give the frame back to the engine.
void SplashScreenController::OnFirstFrame() { StartRoutine(RunSequence()); }

Engine::Tween SplashScreenController::FadeLogo(float to, float duration, Engine::Ease ease) {
  Engine::CanvasGroup* group = logo.Get();
  // Checked before the tween is made: a fade without a logo would end at once and the sequence
  // would go on with nothing shown.
  if (group == nullptr) {
    throw NullReferenceError(std::string(ClassName) + ": logo is not set (or was destroyed) on '" + name() +
                             "'; give it the canvas group of the logo to fade.");
  }
  Engine::TweenOptions options;
  options.ease = ease;
  options.target = group;  // the fade dies with the logo
  // The callbacks hold a handle instead of a raw pointer or this, so each use checks whether the
  // group still exists.
  Engine::Handle<Engine::CanvasGroup> target = logo;
  return world().Service<Engine::TweenManager>().Value(
      [target] { return target ? target->alpha : 0.0f; },
      [target](float alpha) {
        if (Engine::CanvasGroup* g = target.Get()) g->alpha = alpha;
      },
      to, duration, std::move(options));
}

Engine::Routine SplashScreenController::RunSequence() {
  HandleLifetimeStage(SplashScreenLifetimeStage::BeforeFadeIn);

  // Starts the fade from 0 whatever the scene left in the group. A missing logo is skipped here
  // and reported by FadeLogo just below.
  if (Engine::CanvasGroup* group = logo.Get()) group->alpha = 0.0f;
  // A tween ends either by completing (auto-kill) or by dying with the logo: both end the wait.
  Engine::Tween fadeIn = FadeLogo(1.0f, Config().FadeInDuration(), Config().FadeInEase());
  co_await Engine::WaitUntil([fadeIn] { return !fadeIn.IsActive(); });

  // Real time, so a paused game (time scale 0) still leaves the splash screen.
  const Engine::Ticks deadline = world().time().RealTicks() + Engine::Ticks::FromSeconds(Config().WaitDuration());
  // The deadline above is already fixed, so a listener that changes the wait duration here does
  // not alter this hold.
  HandleLifetimeStage(SplashScreenLifetimeStage::AfterFadeIn);
  // The strict comparison means that a wait of 0 still lasts until the real clock has moved on, in
  // practice the next frame.
  co_await Engine::WaitUntil([this, deadline] { return world().time().RealTicks() > deadline; });

  HandleLifetimeStage(SplashScreenLifetimeStage::BeforeFadeOut);
  Engine::Tween fadeOut = FadeLogo(0.0f, Config().FadeOutDuration(), Config().FadeOutEase());
  co_await Engine::WaitUntil([fadeOut] { return !fadeOut.IsActive(); });

  // Comes before the load request, so templates spawned here belong to the splash scene and go
  // with it unless they are kept.
  HandleLifetimeStage(SplashScreenLifetimeStage::AfterFadeOut);
  LoadNextScene();
}

void SplashScreenController::LoadNextScene() {
  // Read this late, the choice of scene can still be changed by an AfterFadeOut listener.
  const SplashSceneLoadBehaviour behaviour = Config().SceneLoadBehaviour();
  Engine::World& w = world();
  switch (behaviour) {
    case SplashSceneLoadBehaviour::CustomScene: {
      const std::string scene = Config().SceneToLoad();
      DebugLogger::Info(Format("{0}: {1} is {2}. Will load scene at {3}.", ClassName, BehaviourField,
                               ToString(behaviour), scene));
      w.LoadScene(scene, Engine::LoadSceneMode::Single);
      return;
    }
    case SplashSceneLoadBehaviour::SceneWithBuildIndexOne: {
      // Looked up just for the log line. A null result logs an empty name, and the load is still
      // requested.
      const std::string* path = w.SceneNameByBuildIndex(1);
      DebugLogger::Info(Format("{0}: {1} is {2}. Will load scene at {3}.", ClassName, BehaviourField,
                               ToString(behaviour), path ? *path : std::string()));
      // With no scene at build index 1 the engine logs the failed load.
      w.LoadScene(1, Engine::LoadSceneMode::Single);
      return;
    }
    case SplashSceneLoadBehaviour::Disabled:
      DebugLogger::Info(Format("{0}: {1} is {2}. Will not perform any scene load operations.", ClassName,
                               BehaviourField, ToString(behaviour)));
      return;
  }
  // Stands after the switch instead of in a default case, so compilers can still warn about an
  // enum value without a case.
  throw OrlimoCommonException::FromArgumentOutOfRange(BehaviourField, static_cast<int32_t>(behaviour));
}

}  // namespace Zephlark::Orlimo
