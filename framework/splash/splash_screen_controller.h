#pragma once
// Runs the splash screen once, from its first frame: announce BeforeFadeIn, fade the logo in,
// announce AfterFadeIn and hold it for a while of real time, announce BeforeFadeOut, fade it out,
// announce AfterFadeOut, then load the next scene as SplashScreenConfigModule says. Each stage is
// emitted as a SplashScreenLifetimeEvent and then spawns that stage's templates in the same frame.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "framework/events/splash_screen_lifetime_stage.h"
#include "framework/splash/splash_screen_config_module.h"

namespace Engine {
class CanvasGroup;
}

namespace Zephlark::Orlimo {

class SplashScreenController : public Engine::Behaviour {
 public:
  SplashScreenController() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  // The canvas group whose opacity the fades animate; required.
  Engine::Handle<Engine::CanvasGroup> logo;

  // The registered module; throws its no-instance error when none is.
  static SplashScreenConfigModule& Config() { return SplashScreenConfigModule::Instance(); }

  // Emits the stage with this controller as sender, then instantiates the stage's templates in
  // order, without a parent.
  void HandleLifetimeStage(SplashScreenLifetimeStage lifetimeStage);

  void OnFirstFrame() override;

 private:
  Engine::Routine RunSequence();
  // Tweens the logo's opacity; throws NullReferenceError when the logo is not set or gone.
  Engine::Tween FadeLogo(float to, float duration, Engine::Ease ease);
  void LoadNextScene();
};

}  // namespace Zephlark::Orlimo
