/*
 * Loads the splash settings from an asset and picks the template list that belongs to a stage.
 * Read passes the present value of each duration, curve, load behaviour and scene name as the
 * reader's fallback, so an absent field leaves it as it was. The helpers turn bad durations and
 * curve names into errors that carry the field's name. The controller reads the stored values
 * while its sequence runs.
 */
#include "framework/splash/splash_screen_config_module.h"

#include <optional>

#include "engine/assets/asset_reader.h"
#include "framework/core/orlimo_exception.h"

namespace Zephlark::Orlimo {

namespace {

float ReadDuration(Engine::AssetReader& reader, std::string_view field, float fallback) {
  const float value = reader.Float(field, fallback);
  // The negated >= also refuses NaN, for which the comparison is false; 0 passes.
  if (!(value >= 0.0f)) reader.Fail(field, "must be at least 0 seconds");
  return value;
}

Engine::Ease ReadEase(Engine::AssetReader& reader, std::string_view field, Engine::Ease fallback) {
  std::optional<Engine::AssetValue> value = reader.OptionalField(field);
  if (!value) return fallback;
  std::optional<Engine::Ease> ease = Engine::ParseEase(value->AsString());
  if (!ease) value->Fail("is not the name of an easing curve (\"Linear\", \"OutQuad\", ...)");
  return *ease;
}

// A name without a row here is refused, so a new enum value needs a row as well as a case in
// ToString.
constexpr Engine::EnumName<SplashSceneLoadBehaviour> LoadBehaviourNames[] = {
    {"Disabled", SplashSceneLoadBehaviour::Disabled},
    {"SceneWithBuildIndexOne", SplashSceneLoadBehaviour::SceneWithBuildIndexOne},
    {"CustomScene", SplashSceneLoadBehaviour::CustomScene},
};

}  // namespace

// Returns the member itself, so the caller's reference follows later changes to that list.
const std::vector<std::string>& SplashScreenConfigModule::GetPrefabsToInstantiate(
    SplashScreenLifetimeStage lifetimeStage) const {
  switch (lifetimeStage) {
    case SplashScreenLifetimeStage::BeforeFadeIn: return prefabsToInstantiateBeforeFadeIn;
    case SplashScreenLifetimeStage::AfterFadeIn: return prefabsToInstantiateAfterFadeIn;
    case SplashScreenLifetimeStage::BeforeFadeOut: return prefabsToInstantiateBeforeFadeOut;
    case SplashScreenLifetimeStage::AfterFadeOut: return prefabsToInstantiateAfterFadeOut;
  }
  // Reached when a number outside the enum was cast to it.
  throw OrlimoCommonException::FromArgumentOutOfRange("lifetimeStage", static_cast<int32_t>(lifetimeStage));
}

void SplashScreenConfigModule::Read(Engine::AssetReader& reader) {
  Module::Read(reader);
  fadeInDuration = ReadDuration(reader, "fadeInDuration", fadeInDuration);
  waitDuration = ReadDuration(reader, "waitDuration", waitDuration);
  fadeOutDuration = ReadDuration(reader, "fadeOutDuration", fadeOutDuration);
  fadeInEase = ReadEase(reader, "fadeInEase", fadeInEase);
  fadeOutEase = ReadEase(reader, "fadeOutEase", fadeOutEase);
  // The four lists fall back to empty, not to their present content, so a repeated Read without
  // them clears them.
  prefabsToInstantiateBeforeFadeIn = reader.Array<std::string>("prefabsToInstantiateBeforeFadeIn", {});
  prefabsToInstantiateAfterFadeIn = reader.Array<std::string>("prefabsToInstantiateAfterFadeIn", {});
  prefabsToInstantiateBeforeFadeOut = reader.Array<std::string>("prefabsToInstantiateBeforeFadeOut", {});
  prefabsToInstantiateAfterFadeOut = reader.Array<std::string>("prefabsToInstantiateAfterFadeOut", {});
  sceneLoadBehaviour = reader.Enum("sceneLoadBehaviour", LoadBehaviourNames, sceneLoadBehaviour);
  sceneToLoad = reader.String("sceneToLoad", sceneToLoad);
}

}  // namespace Zephlark::Orlimo
