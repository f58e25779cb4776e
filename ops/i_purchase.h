#pragma once
// The purchase service as game code sees it, taken from the interface bus. Product ids come from
// GetProductIds; asking about any other id is an error.

#include <string>
#include <vector>

namespace Zephlark::Common {

class IPurchase {
 public:
  virtual ~IPurchase() = default;

  // Whether purchases can be made now.
  virtual bool CheckIfAvailable() = 0;
  // Buys the product; the outcome arrives as PurchaseResultEvent on the event bus.
  virtual void RequestPurchase(const std::string& productId) = 0;
  // The price as shown to the player ("$0.99").
  virtual std::string GetPriceTag(const std::string& productId) = 0;
  virtual bool IsConsumable(const std::string& productId) = 0;
  // Every product id, in catalogue order.
  virtual std::vector<std::string> GetProductIds() = 0;
};

}  // namespace Zephlark::Common
