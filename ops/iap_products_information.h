#pragma once
// The store catalogue: every product in display order. Product ids are unique.
//
//   {"type": "IAPProductsInformation", "products": [
//     {"productId": "no_ads", "productType": "NonConsumable", "defaultPrice": 2.99},
//     {"productId": "starter", "productType": "Consumable", "defaultPrice": 4.99, "extraIds": ["no_ads"]}]}

#include <vector>

#include "engine/assets/asset_reader.h"
#include "framework/core/configuration_asset.h"
#include "ops/iap_product.h"

namespace Zephlark::Verdalis::IAP {

class IAPProductsInformation : public Orlimo::ConfigurationAsset {
 public:
  static constexpr const char* TypeName = "IAPProductsInformation";
  static constexpr const char* MenuName = "Zeph Lark/IAPProductsInformation";
  static constexpr const char* DefaultFileName = "IAPData";

  std::vector<IAPProduct> products;

  // A repeated product id is refused, naming the entry.
  void Read(Engine::AssetReader& reader) override;
};

}  // namespace Zephlark::Verdalis::IAP
