#pragma once
// What kind of store product an id names.

namespace Zephlark::Verdalis::IAP {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

}  // namespace Zephlark::Verdalis::IAP
