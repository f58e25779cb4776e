/*
 * Makes SplashScreenConfigModule loadable by type from the asset database whose registry is passed
 * in.
 */
#include "framework/splash/splash_asset_types.h"

#include "framework/splash/splash_screen_config_module.h"

namespace Zephlark::Orlimo {

void RegisterSplashAssetTypes(Engine::AssetTypeRegistry& types) { types.Register<SplashScreenConfigModule>(); }

}  // namespace Zephlark::Orlimo
