// The stores beside Google Play and the container: the iOS product ids, Amazon Underground, the Amazon
// Appstore's extension, and the older connector's context on Google Play.
#include "services/connectors/Lumetra.h"
#include "services/connectors/Tallix.h"
#include "tests/support/FacadeFixture.h"
#include "tests/support/FakeNativeExtension.h"
#include "tests/support/PurchaseAnswer.h"

#include <fstream>

using platform::NativeValue;
using test_support::FakeNativeExtension;
using test_support::runFrames;

using Answer = test_support::PurchaseAnswer;

namespace {

// Stands in for the older connector and collects purchase results. The fake is a member, so it is
// registered before a test body runs, and startTallix sets its market answer before init, since
// start-up chooses the store by it. Tests pass record to purchaseProduct and compare answers,
// which keeps the results in order of arrival.
class OtherStores : public FacadeTest {
protected:
    void startTallix(const std::string& market, std::function<void(DARavevEDIOptions&)> adjust = {}) {
        // Set first: an answer given after init would come too late for the choice of the store.
        tallix.answer("getMarket", NativeValue{market});
        auto o = entryOptions();
        o.context = DARavevEDI::_BRQTALLIX;
        // The default argument is an empty function, and calling that would throw.
        if (adjust) {
            adjust(o);
        }
        DARavevEDI::init(o);
    }
    DARavevEDI::PurchaseResult record = [this](bool ok, const std::string& id, const std::string& price) {
        answers.push_back({ok, id, price});
    };
    bool saved(const std::string& id) {
        // Closing all stores first makes the next open read what was really written, not a copy
        // still held in memory.
        platform::LocalStore::closeAll();
        auto list = platform::LocalStore::open("Purchases")->get("purchases");
        // Before the first purchase there may be no list at all; that counts as not saved.
        return list.is_array() && std::find(list.begin(), list.end(), id) != list.end();
    }
    FakeNativeExtension tallix{Tallix::EXTENSION_ID};
    std::vector<Answer> answers;
};

} // namespace

TEST_F(OtherStores, TheIosIdsTakeThePackageWhenAsked) {
    auto o = entryOptions();
    o.context = DARavevEDI::_IOS;
    o.append_package_on_ios = true;
    DARavevEDI::init(o);
    // The id is built from the package, the product and ".ios", so qzmk_coinpack1 becomes
    // air.com.example.test.qzmk_coinpack1.ios.
    EXPECT_TRUE(hasLine("Product ID: air.com.example.test.qzmk_coinpack1.ios"));
    EXPECT_TRUE(hasLine("Product ID: air.com.example.test.qzmk_coinpack5_04_2015.ios"));
    EXPECT_EQ(labels, std::vector<std::string>{"_IOS"});
    EXPECT_FALSE(DARavevEDI::isInAppStoreAvailable()); // no iOS purchase package here
    DARavevEDI::purchaseProduct("qzmk_coinpack1", record);
    // With no store the failure is given inside the call, under the short id the game used and
    // with "0" as the price.
    EXPECT_EQ(answers, (std::vector<Answer>{{false, "qzmk_coinpack1", "0"}}));
}

TEST_F(OtherStores, AmazonUndergroundSellsEverythingAtOnceAndRecordsIt) {
    startTallix("amazon", [](DARavevEDIOptions& o) { o.support_amazon_underground = true; });
    EXPECT_TRUE(hasLine("Amazon underground enabled, store being enabled."));
    ASSERT_TRUE(DARavevEDI::isInAppStoreAvailable());
    DARavevEDI::purchaseProduct("qzmk_coinpack3", record);
    // No frame is run before this check, so the sale is complete when purchaseProduct returns, at
    // the price "$0.00".
    EXPECT_EQ(answers, (std::vector<Answer>{{true, "qzmk_coinpack3", "$0.00"}}));
    EXPECT_TRUE(DARavevEDI::isProductPurchased("qzmk_coinpack3"));
    EXPECT_TRUE(saved("qzmk_coinpack3"));
}

TEST_F(OtherStores, TheAmazonAppstoreAnswersThroughItsExtension) {
    FakeNativeExtension amazon("amazon.appstore.purchasing");
    // Answered before start-up, which asks for the products only if the extension is supported.
    amazon.answer("isSupported", true);
    // The market still says googleplay; the amazon option is what brings in this extension.
    startTallix("googleplay", [](DARavevEDIOptions& o) { o.amazon = true; });
    ASSERT_EQ(amazon.count("loadItemData"), 1);
    // The ids go out as one text joined by commas. Two ids of 14 characters and one comma make the
    // 29 compared here.
    EXPECT_EQ(std::get<std::string>(amazon.callsOf("loadItemData")[0].args[0]).substr(0, 29),
              "qzmk_coinpack1,qzmk_coinpack2");
    // The bare 7 among the items is no product and has to be passed over without losing the good
    // entry beside it. The text that is not JSON must leave the prices already read untouched.
    amazon.emit("onItemDataLoaded", R"({"items":[{"sku":"qzmk_coinpack1","title":"Coins","description":"d",)"
                                    R"("price":"$0.99"}, 7],"unavailable":["qzmk_coinpack7"]})");
    amazon.emit("onItemDataLoaded", "not json");
    runFrames();
    EXPECT_EQ(DARavevEDI::getProductPriceString("qzmk_coinpack1"), "$0.99");
    EXPECT_TRUE(hasLine("this sku was not available: qzmk_coinpack7"));
    DARavevEDI::purchaseProduct("qzmk_coinpack1", record);
    EXPECT_TRUE(hasLine("Attempting to purchase Amazon in-app: qzmk_coinpack1"));
    EXPECT_EQ(amazon.callsOf("purchase")[0].args, platform::NativeArgs{std::string("qzmk_coinpack1")});
    // The result is not known yet: it comes with the extension's events, on a later frame.
    EXPECT_TRUE(answers.empty());
    amazon.emit("onPurchaseSucceeded", "qzmk_coinpack1");
    amazon.emit("onPurchaseFailed", "qzmk_coinpack1");
    // An id that was not on the price list still gets its answer, a failure with "0" for the
    // price.
    amazon.emit("onInvalidSku", "nosuch");
    runFrames();
    EXPECT_EQ(answers,
              (std::vector<Answer>{
                  {true, "qzmk_coinpack1", "$0.99"}, {false, "qzmk_coinpack1", "$0.99"}, {false, "nosuch", "0"}}));
    // A bought pack is recorded like any other store's.
    EXPECT_TRUE(saved("qzmk_coinpack1"));
}

TEST_F(OtherStores, OnGooglePlayTheOlderConnectorsStoreAnswersAFailureAtOnce) {
    FakeNativeExtension lumetra(Lumetra::EXTENSION_ID);
    lumetra.answer("isPurchasingSupported", true);
    startTallix("googleplay", [](DARavevEDIOptions& o) { o.license_key = "key"; });
    ASSERT_TRUE(DARavevEDI::isInAppStoreAvailable());
    DARavevEDI::purchaseProduct("qzmk_coinpack2", record);
    EXPECT_EQ(answers, (std::vector<Answer>{{false, "qzmk_coinpack2", "0"}}));
    // The other connector is there and says that it supports purchases, but the sale must not be
    // passed on to it.
    EXPECT_EQ(lumetra.count("attemptPurchase"), 0);
}
