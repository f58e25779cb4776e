/*
 * Runs the service in a test world against catalogues written as JSON text and checks its events,
 * answers and errors. The fixture sets up the asset database and records purchase results as text;
 * a test then loads a catalogue with Catalogue and hands it to MakeService, which returns a
 * service that can be queried without stepping the world. Events reach the test through the bus,
 * so a purchase is checked by reading the results list after the call.
 */
#include "ops/zeph_iap.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/asset_test_folder.h"
#include "framework/core/orlimo_exception.h"
#include "framework/events/event_bus.h"
#include "framework/events/interface_bus.h"
#include "framework/events/ops_events.h"
#include "ops/ops_asset_types.h"
#include "ops/ops_test_support.h"

namespace Zephlark::Verdalis {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Orlimo::PurchaseResultEvent;

// no_ads is sold alone and inside both bundles; coins is inside the starter pack only.
constexpr const char* kCatalogue = R"({"type": "IAPProductsInformation", "products": [
  {"productId": "no_ads", "productType": "NonConsumable", "defaultPrice": 2.99},
  {"productId": "starter", "productType": "Consumable", "defaultPrice": 4.5, "extraIds": ["no_ads", "coins"],
   "orderId": 3, "contentId": 7, "quantity": 1, "defaultValOnNoAccess": true},
  {"productId": "coins", "productType": "Consumable", "defaultPrice": 0.99},
  {"productId": "vip", "productType": "Subscription", "defaultPrice": 9.99, "extraIds": ["no_ads"]}]})";

class ZephIAPTest : public ::testing::Test, public Testing::OpsWorld {
 public:
  Engine::TestAssets::TestFolder folder;
  std::vector<std::string> results;

  ZephIAPTest() {
    auto db = std::make_unique<Engine::AssetDatabase>(folder.Root(), world.log());
    // The types have to be registered before the database is moved into the world, as db is null
    // after that.
    RegisterOpsAssetTypes(db->Types());
    world.SetAssets(std::move(db));
    Orlimo::EventBus<PurchaseResultEvent>::AddListener(
        Orlimo::EventListener<PurchaseResultEvent>::Of<&ZephIAPTest::OnPurchaseResult>(this));
  }
  // Flattens an event into one line, in the order id, result, message, price, currency, order id,
  // content id, with " extra" added at the end for an included product. A whole sequence can then
  // be compared with ElementsAre, which also checks the order.
  void OnPurchaseResult(const PurchaseResultEvent& e) {
    results.push_back(e.productId + " " + std::to_string(e.result) + " '" + e.message + "' " +
                      Orlimo::ToText(e.price) + " " + e.currency + " " + std::to_string(e.orderId) + " " +
                      e.contentId + (e.isExtra ? " extra" : ""));
  }
  IAP::IAPProductsInformation& Catalogue(const char* text = kCatalogue) {
    world.assets().AddMemoryFile("IAPData", text);
    return *world.assets().Load<IAP::IAPProductsInformation>("IAPData");
  }
  ZephIAP& MakeService(IAP::IAPProductsInformation& catalogue, const char* currency = "$") {
    // Creation is held back until this scope closes on return. The catalogue and currency set
    // below are therefore in place when OnCreated builds the table; without the scope it could run
    // with iapInfo still null.
    Engine::World::BuildScope scope(world);
    ZephIAP& iap = world.CreateGameObject("ZephIAP").AddComponent<ZephIAP>();
    iap.iapInfo = &catalogue;
    iap.defaultCurrency = currency;
    return iap;
  }
};

TEST_F(ZephIAPTest, ABundleReportsItselfThenEachIncludedProduct) {
  ZephIAP& iap = MakeService(Catalogue(), "EUR ");
  iap.RequestPurchase("starter");
  // The two spaces after EUR are the one in the currency "EUR " and the separator. The extras
  // carry USD whatever the default currency is, and follow the order of extraIds, not that of the
  // catalogue, where no_ads comes first of all.
  EXPECT_THAT(results, ElementsAre("starter 0 '' 1 EUR  1 1", "no_ads 0 '' 1 USD 1 1 extra", "coins 0 '' 1 USD 1 1 extra"));
}

TEST_F(ZephIAPTest, AProductInTwoBundlesNamesBothInCatalogueOrder) {
  IAP::IAPProductsInformation& catalogue = Catalogue();
  ZephIAP& iap = MakeService(catalogue);
  world.Step();  // the first frame reads the catalogue again
  // Two reads have happened by now, yet each bundle is named once. If the table were not cleared,
  // the second read would throw on no_ads as a repeated id.
  EXPECT_THAT(iap.GetProduct("no_ads").alternativeIds, ElementsAre("starter", "vip"));
  EXPECT_THAT(iap.GetProduct("coins").alternativeIds, ElementsAre("starter"));
  EXPECT_TRUE(iap.GetProduct("vip").alternativeIds.empty());
  // A second service made from the same catalogue sees the same, and the asset is left as read.
  ZephIAP& second = MakeService(catalogue);
  EXPECT_THAT(second.GetProduct("no_ads").alternativeIds, ElementsAre("starter", "vip"));
  // Had the service written its links into the asset, the second service would have copied them
  // and no_ads would list starter and vip twice.
  EXPECT_TRUE(catalogue.products[0].alternativeIds.empty());
}

TEST_F(ZephIAPTest, AnswersQueriesFromTheCatalogue) {
  ZephIAP& iap = MakeService(Catalogue());
  EXPECT_TRUE(iap.CheckIfAvailable());
  // Sorted by id, coins would come first; the expected order is that of the catalogue.
  EXPECT_THAT(iap.GetProductIds(), ElementsAre("no_ads", "starter", "coins", "vip"));
  struct Case {
    const char* id;
    const char* priceTag;
    bool consumable;
  };
  // Prices are not padded to two decimals: 4.5 gives "$4.5". A subscription counts as not
  // consumable, just like a non-consumable product.
  const Case cases[] = {{"no_ads", "$2.99", false}, {"starter", "$4.5", true}, {"coins", "$0.99", true},
                        {"vip", "$9.99", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(iap.GetPriceTag(c.id), c.priceTag);
    EXPECT_EQ(iap.IsConsumable(c.id), c.consumable);
  }
  const IAP::IAPProduct& starter = iap.GetProduct("starter");
  // These are the catalogue's own values. A purchase of starter does not report them: its event
  // carries order 1 and content "1".
  EXPECT_EQ(starter.orderId, 3);
  EXPECT_EQ(starter.contentId, 7);
  EXPECT_EQ(starter.quantity, 1);
  EXPECT_TRUE(starter.defaultValOnNoAccess);
}

TEST_F(ZephIAPTest, AnIdOutsideTheCatalogueIsAnError) {
  ZephIAP& iap = MakeService(Catalogue());
  EXPECT_THROW(iap.GetPriceTag("gems"), Orlimo::OrlimoCommonException);
  EXPECT_THROW(iap.IsConsumable("gems"), Orlimo::OrlimoCommonException);
  EXPECT_THROW(iap.RequestPurchase("gems"), Orlimo::OrlimoCommonException);
  // The failed purchase threw during the lookup, before its first event.
  EXPECT_TRUE(results.empty());
}

TEST_F(ZephIAPTest, BadCataloguesAreRefused) {
  try {
    Catalogue(R"({"type": "IAPProductsInformation", "products": [
      {"productId": "a", "productType": "Consumable"}, {"productId": "a", "productType": "Subscription"}]})");
    ADD_FAILURE() << "a repeated id was read";
  } catch (const Engine::AssetError& e) {
    // This repeat is refused while the asset loads, before a service exists, and the message
    // points at the second of the two entries (index 1).
    EXPECT_THAT(e.what(), HasSubstr("products[1].productId"));
  }
  // An extra that is not a product is caught when the service reads the catalogue.
  world.assets().AddMemoryFile("Broken", R"({"type": "IAPProductsInformation", "products": [
      {"productId": "a", "productType": "Consumable", "extraIds": ["ghost"]}]})");
  // The exception thrown while the table is built does not come out of this call; its text is
  // looked for in the world's log instead.
  MakeService(*world.assets().Load<IAP::IAPProductsInformation>("Broken"));
  EXPECT_TRUE(world.log().Contains(Engine::LogSeverity::Error, "'ghost', which is not in the catalogue"));
}

TEST_F(ZephIAPTest, TheServiceIsOnTheInterfaceBusWhileEnabled) {
  ZephIAP& iap = MakeService(Catalogue());
  // Registration has already happened when MakeService returns, with no frame run, and disabling
  // takes effect just as directly.
  EXPECT_EQ(Orlimo::InterfaceBus<Common::IPurchase>::Get(), &iap);
  iap.SetEnabled(false);
  EXPECT_EQ(Orlimo::InterfaceBus<Common::IPurchase>::Get(), nullptr);
}

}  // namespace
}  // namespace Zephlark::Verdalis
