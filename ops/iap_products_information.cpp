/*
 * Loads the store catalogue from its asset into the product list, keeping the order of the
 * entries.
 */
#include "ops/iap_products_information.h"

#include <set>
#include <string>

namespace Zephlark::Verdalis::IAP {

namespace {
constexpr Engine::EnumName<ProductType> kProductTypes[] = {
    {"Consumable", ProductType::Consumable},
    {"NonConsumable", ProductType::NonConsumable},
    {"Subscription", ProductType::Subscription},
};
}  // namespace

void IAPProductsInformation::Read(Engine::AssetReader& reader) {
  Orlimo::ConfigurationAsset::Read(reader);
  // Cleared before the check for the list, so reading an asset without one leaves an empty
  // catalogue and not the previous products.
  products.clear();
  if (!reader.Has("products")) return;
  std::set<std::string> seen;
  reader.ForEach("products", [&](const Engine::AssetValue& entry) {
    entry.AsRecord([&](Engine::AssetReader& r) {
      // The id and type are read without a fallback value, unlike the fields further down.
      IAPProduct product(r.String("productId"), r.Enum("productType", kProductTypes));
      // The second member of insert's result is false when the id was already in the set, so a
      // second "no_ads" entry is reported on its productId field.
      if (!seen.insert(product.productId).second) {
        r.Fail("productId", "the product id '" + product.productId + "' is already in the catalogue");
      }
      product.extraIds = r.Array<std::string>("extraIds", {});
      product.defaultPrice = r.Float("defaultPrice", 0.0f);
      product.orderId = r.Int("orderId", 0);
      product.contentId = r.Int("contentId", 0);
      product.quantity = r.Int("quantity", 0);
      product.defaultValOnNoAccess = r.Bool("defaultValOnNoAccess", false);
      products.push_back(std::move(product));
    });
  });
}

}  // namespace Zephlark::Verdalis::IAP
