#pragma once
// The splash screen's settings: how long the logo fades in, stays and fades out, with which
// curves, the object templates to spawn at each stage and which scene follows. Fields are grouped
// in the asset as "Config" (timings and curves), "Actions" (templates) and "Scene Loading".

#include <string>
#include <vector>

#include "engine/tween/ease.h"
#include "framework/core/singleton_module.h"
#include "framework/events/splash_screen_lifetime_stage.h"
#include "framework/splash/splash_scene_load_behaviour.h"

namespace Engine {
class AssetReader;
}

namespace Zephlark::Orlimo {

class SplashScreenConfigModule : public SingletonModule<SplashScreenConfigModule> {
 public:
  static constexpr const char* TypeName = "SplashScreenConfigModule";
  static constexpr const char* MenuName = "Zeph Lark/SplashScreenConfigModule";
  static constexpr const char* DefaultFileName = "SplashScreenConfigModule";

  // Config: seconds, each at least 0.
  float fadeInDuration = 0.5f;
  float waitDuration = 2.0f;
  float fadeOutDuration = 0.5f;
  Engine::Ease fadeInEase = Engine::Ease::Linear;
  Engine::Ease fadeOutEase = Engine::Ease::Linear;
  // Actions: names of object templates, spawned in order without a parent at each stage.
  std::vector<std::string> prefabsToInstantiateBeforeFadeIn;
  std::vector<std::string> prefabsToInstantiateAfterFadeIn;
  std::vector<std::string> prefabsToInstantiateBeforeFadeOut;
  std::vector<std::string> prefabsToInstantiateAfterFadeOut;
  // Scene Loading: the scene for CustomScene is named by sceneToLoad.
  SplashSceneLoadBehaviour sceneLoadBehaviour = SplashSceneLoadBehaviour::SceneWithBuildIndexOne;
  std::string sceneToLoad;

  float FadeInDuration() const { return fadeInDuration; }
  float WaitDuration() const { return waitDuration; }
  float FadeOutDuration() const { return fadeOutDuration; }
  Engine::Ease FadeInEase() const { return fadeInEase; }
  Engine::Ease FadeOutEase() const { return fadeOutEase; }
  const std::vector<std::string>& PrefabsToInstantiateBeforeFadeIn() const { return prefabsToInstantiateBeforeFadeIn; }
  const std::vector<std::string>& PrefabsToInstantiateAfterFadeIn() const { return prefabsToInstantiateAfterFadeIn; }
  const std::vector<std::string>& PrefabsToInstantiateBeforeFadeOut() const { return prefabsToInstantiateBeforeFadeOut; }
  const std::vector<std::string>& PrefabsToInstantiateAfterFadeOut() const { return prefabsToInstantiateAfterFadeOut; }
  SplashSceneLoadBehaviour SceneLoadBehaviour() const { return sceneLoadBehaviour; }
  const std::string& SceneToLoad() const { return sceneToLoad; }

  // The templates of that stage; another value throws OrlimoCommonException (out of range,
  // parameter "lifetimeStage").
  const std::vector<std::string>& GetPrefabsToInstantiate(SplashScreenLifetimeStage lifetimeStage) const;

  // Every field is optional and keeps its default when absent. Durations below 0, unknown
  // curve names and unknown load behaviours are refused with the field named.
  void Read(Engine::AssetReader& reader) override;
};

}  // namespace Zephlark::Orlimo
