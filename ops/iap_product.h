#pragma once
// One product of the store catalogue. A bundle lists the products it includes in extraIds; the
// purchase service fills alternativeIds, the other way round, with the bundles that include it.

#include <string>
#include <utility>
#include <vector>

#include "ops/product_type.h"

namespace Zephlark::Verdalis::IAP {

struct IAPProduct {
  // Store identifier; the key of the product.
  std::string productId;
  ProductType productType;
  // Ids of the products included with this one (a bundle's contents).
  std::vector<std::string> extraIds;
  // The price shown on the price tag.
  float defaultPrice = 0.0f;
  // Catalogue data the purchase service does not read.
  int orderId = 0;
  int contentId = 0;
  int quantity = 0;
  bool defaultValOnNoAccess = false;
  // Ids of the bundles that include this product, in catalogue order (filled by the service).
  std::vector<std::string> alternativeIds;

  IAPProduct(std::string productId, ProductType productType)
      : productId(std::move(productId)), productType(productType) {}
};

}  // namespace Zephlark::Verdalis::IAP
