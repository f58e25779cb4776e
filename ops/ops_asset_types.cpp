/*
 * Makes the IAPProductsInformation asset known to a type registry, so it can be loaded.
 */
#include "ops/ops_asset_types.h"

#include "ops/iap_products_information.h"

namespace Zephlark::Verdalis {

void RegisterOpsAssetTypes(Engine::AssetTypeRegistry& types) { types.Register<IAP::IAPProductsInformation>(); }

}  // namespace Zephlark::Verdalis
