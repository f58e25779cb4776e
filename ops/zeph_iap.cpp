/*
 * Answers product queries from a table keyed by product id and simulates purchases by emitting
 * result events on the event bus. The table is built from the catalogue on creation and again on
 * the first frame, so iapInfo must be set before creation for the service to answer at once.
 * Price, type and purchase calls go through GetProduct, which turns an unknown id into an
 * exception, while the id list is read straight from the catalogue.
 */
#include "ops/zeph_iap.h"

#include "framework/core/debug_logger.h"
#include "framework/core/orlimo_exception.h"
#include "framework/events/event_bus.h"
#include "framework/events/interface_bus.h"
#include "framework/events/ops_events.h"
#include "framework/utility/text_format.h"

namespace Zephlark::Verdalis {

namespace {
// Every simulated purchase reports the same order: price 1, order 1, content "1".
constexpr double kSimulatedPrice = 1.0;
constexpr int kSimulatedOrderId = 1;
constexpr const char* kSimulatedContentId = "1";
constexpr const char* kExtraCurrency = "USD";
}  // namespace

void ZephIAP::OnCreated() { BuildProductsDict(); }

void ZephIAP::OnFirstFrame() { BuildProductsDict(); }

void ZephIAP::OnEnabled() { Orlimo::InterfaceBus<Common::IPurchase>::Register(this); }

void ZephIAP::OnDisabled() { Orlimo::InterfaceBus<Common::IPurchase>::Remove(this); }

void ZephIAP::BuildProductsDict() {
  productsDict.clear();
  // Without a catalogue the table stays empty, so GetProduct then throws for whatever id it is
  // given.
  if (!iapInfo) {
    Orlimo::DebugLogger::Error("ZephIAP: no product catalogue (iapInfo) is set; no product can be sold");
    return;
  }
  for (const IAP::IAPProduct& product : iapInfo->products) {
    if (!productsDict.emplace(product.productId, product).second) {
      // Emptied before the throw, so a caught exception leaves no half-filled table behind.
      productsDict.clear();
      throw Orlimo::OrlimoCommonException("ZephIAP: the product id '" + product.productId +
                                          "' appears twice in the catalogue '" + iapInfo->Name() +
                                          "'. Make every product id unique.");
    }
  }
  // A second pass, because a bundle may name a product listed after it: with starter (extra:
  // coins) placed before coins, a lookup made while the table was still filling would fail.
  for (const IAP::IAPProduct& bundle : iapInfo->products) {
    for (const std::string& extra : bundle.extraIds) {
      auto it = productsDict.find(extra);
      if (it == productsDict.end()) {
        productsDict.clear();
        throw Orlimo::OrlimoCommonException("ZephIAP: the product '" + bundle.productId + "' includes '" + extra +
                                            "', which is not in the catalogue '" + iapInfo->Name() +
                                            "'. Add it or remove it from the extras.");
      }
      it->second.alternativeIds.push_back(bundle.productId);
    }
  }
}

// The returned reference points into the table, so it dangles once BuildProductsDict clears it for
// a rebuild.
const IAP::IAPProduct& ZephIAP::GetProduct(std::string_view productId) const {
  auto it = productsDict.find(productId);
  if (it == productsDict.end()) {
    throw Orlimo::OrlimoCommonException("ZephIAP: there is no product '" + std::string(productId) +
                                        "' in the catalogue. Use an id from GetProductIds.");
  }
  return it->second;
}

bool ZephIAP::CheckIfAvailable() { return true; }

void ZephIAP::RequestPurchase(const std::string& productId) {
  // Looked up before anything is emitted, so an unknown id throws with no event sent.
  const IAP::IAPProduct& product = GetProduct(productId);
  using Orlimo::PurchaseResultEvent;
  // A copy: a listener may change the catalogue or destroy the service while the results go out.
  const std::vector<std::string> extras = product.extraIds;
  Orlimo::EventBus<PurchaseResultEvent>::Emit(
      this, PurchaseResultEvent(productId, PurchaseResultEvent::PURCHASE_SUCCESSFUL, "", kSimulatedPrice,
                                defaultCurrency, kSimulatedOrderId, kSimulatedContentId, false));
  // Goes one level deep: the extras of an extra are not reported.
  for (const std::string& extra : extras) {
    Orlimo::EventBus<PurchaseResultEvent>::Emit(
        this, PurchaseResultEvent(extra, PurchaseResultEvent::PURCHASE_SUCCESSFUL, "", kSimulatedPrice, kExtraCurrency,
                                  kSimulatedOrderId, kSimulatedContentId, true));
  }
}

std::string ZephIAP::GetPriceTag(const std::string& productId) {
  return defaultCurrency + Orlimo::ToText(GetProduct(productId).defaultPrice);
}

bool ZephIAP::IsConsumable(const std::string& productId) {
  return GetProduct(productId).productType == IAP::ProductType::Consumable;
}

std::vector<std::string> ZephIAP::GetProductIds() {
  std::vector<std::string> ids;
  if (!iapInfo) return ids;
  ids.reserve(iapInfo->products.size());
  // Gives catalogue order, which the table could not, since the map sorts by id.
  for (const IAP::IAPProduct& product : iapInfo->products) ids.push_back(product.productId);
  return ids;
}

}  // namespace Zephlark::Verdalis
