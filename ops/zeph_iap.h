#pragma once
// The purchase service: offers IPurchase on the interface bus while enabled, answers price and
// product queries from the catalogue, and reports purchases with PurchaseResultEvent. It works
// without a store: nothing is charged and every request succeeds, for the product and for each
// product included with it.
//
// The service keeps its own copy of the catalogue's products (with their alternativeIds filled),
// so the catalogue asset is never changed and a second service made from it sees the same data.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "ops/i_purchase.h"
#include "ops/iap_products_information.h"

namespace Zephlark::Verdalis {

class ZephIAP : public Engine::Behaviour, public Common::IPurchase {
 public:
  // Put before every price ("$", "EUR ").
  std::string defaultCurrency;
  // The catalogue; set in the level content.
  IAP::IAPProductsInformation* iapInfo = nullptr;

  ZephIAP() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  // Reads the catalogue into the product table; a repeated id, or an extra that is not in the
  // catalogue, raises OrlimoCommonException.
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  // Reads the catalogue again (content may have changed since creation).
  void OnFirstFrame() override;

  // Always true: there is no store to be unavailable.
  bool CheckIfAvailable() override;
  // Emits a successful PurchaseResultEvent for the product (the default currency, not an extra),
  // then one for each of its extras in order (currency "USD", extra).
  void RequestPurchase(const std::string& productId) override;
  // The default currency followed by the product's price in the general number format ("$0.99").
  std::string GetPriceTag(const std::string& productId) override;
  bool IsConsumable(const std::string& productId) override;
  std::vector<std::string> GetProductIds() override;

  // The product as the service knows it; raises OrlimoCommonException for an unknown id.
  const IAP::IAPProduct& GetProduct(std::string_view productId) const;

 private:
  void BuildProductsDict();

  std::map<std::string, IAP::IAPProduct, std::less<>> productsDict;
};

}  // namespace Zephlark::Verdalis
