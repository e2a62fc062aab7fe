// Store purchases on Google Play through the connector's store half and the fake component.
#include "services/connectors/Lumetra.h"
#include "tests/support/FacadeFixture.h"
#include "tests/support/FakeNativeExtension.h"
#include "tests/support/PurchaseAnswer.h"

#include <nlohmann/json.hpp>

#include <fstream>

using platform::NativeValue;
using test_support::FakeNativeExtension;
using test_support::runFrames;

using Answer = test_support::PurchaseAnswer;

namespace {

// Fixture for a start on Google Play with a fake store. A test calls start, asks for a purchase or
// a consume, plays the store's answer with fake.emit and then runs frames before it checks the
// outcome. Results gather in answers, while savedPurchases reads what reached the disk. The fake
// is a member, so it exists before init and a test can set further answers on it before calling
// start.
class StoreTest : public FacadeTest {
protected:
    void start(std::function<void(DARavevEDIOptions&)> adjust = {}) {
        device("Android 13");
        fake.answer("isPurchasingSupported", true);
        fake.answer("getPurchaseDisplayPrice", [](const platform::NativeArgs& a) {
            // Dropping the first 5 characters removes "qzmk_", so qzmk_coinpack3 costs
            // "$coinpack3". An id shorter than that would make substr throw.
            return NativeValue{"$" + std::get<std::string>(a[0]).substr(5)};
        });
        auto o = entryOptions();
        o.license_key = "key";
        // An empty function tests as false, so start() alone uses the options as they are. When
        // given, adjust runs last and can override anything set above, the license key included.
        if (adjust) {
            adjust(o);
        }
        DARavevEDI::init(o);
    }
    // What "Purchases" holds on disk.
    std::vector<std::string> savedPurchases() {
        // Reads the file itself and not the store object, so a value that is still waiting in
        // memory does not count as saved.
        std::ifstream in(platform::LocalStore::open("Purchases")->filePath());
        // With exceptions off, text that does not parse gives a discarded value, which is not an
        // object. A missing or broken file therefore reads as an empty list, the same as no
        // purchases.
        auto j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() && j.contains("purchases") ? j["purchases"].get<std::vector<std::string>>()
                                                        : std::vector<std::string>{};
    }
    FakeNativeExtension fake{Lumetra::EXTENSION_ID};
    std::vector<Answer> answers;
    DARavevEDI::PurchaseResult record = [this](bool ok, const std::string& id, const std::string& price) {
        answers.push_back({ok, id, price});
    };
};

} // namespace

TEST_F(StoreTest, ASuccessIsSavedBeforeTheResultAndThenConsumed) {
    start();
    std::vector<std::string> savedAtAnswer;
    DARavevEDI::purchaseProduct("qzmk_coinpack3", [&](bool ok, const std::string& id, const std::string& price) {
        // The disk is read inside the result function, so the id can be there only if it was saved
        // before the game was told.
        savedAtAnswer = savedPurchases();
        answers.push_back({ok, id, price});
    });
    EXPECT_EQ(fake.callsOf("attemptPurchase")[0].args, platform::NativeArgs{std::string("qzmk_coinpack3")});
    EXPECT_TRUE(answers.empty());
    fake.emit("onPurchaseSuccess");
    runFrames();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].ok);
    EXPECT_EQ(answers[0].id, "qzmk_coinpack3");
    EXPECT_EQ(answers[0].price, "$coinpack3");
    EXPECT_EQ(savedAtAnswer, std::vector<std::string>{"qzmk_coinpack3"});
    EXPECT_TRUE(DARavevEDI::isProductPurchased("qzmk_coinpack3"));
    // It is a consumable: one consume follows; its success leaves the saved list as it was.
    ASSERT_EQ(fake.count("consumePurchase"), 1);
    fake.emit("onConsumeSuccess");
    runFrames();
    // The consume ends ownership while the saved list keeps the id, so the list is a record of
    // purchases and does not tell what is still owned.
    EXPECT_FALSE(DARavevEDI::isProductPurchased("qzmk_coinpack3"));
    EXPECT_EQ(savedPurchases(), std::vector<std::string>{"qzmk_coinpack3"});
    EXPECT_TRUE(hasLine("Consume success: qzmk_coinpack3"));
}

TEST_F(StoreTest, AFailureAnswersFalseAndZero) {
    start();
    DARavevEDI::purchaseProduct("qzmk_diamondpack2", record);
    fake.emit("onPurchaseFailed");
    runFrames();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].ok);
    // The price is text, and on failure it is "0" instead of the store's price for the pack.
    EXPECT_EQ(answers[0].price, "0");
    EXPECT_TRUE(hasLine("Something went wrong with the purchase of qzmk_diamondpack2"));
    EXPECT_TRUE(savedPurchases().empty());
}

// The store's events carry no product id, so an answer can be matched to a pack only while a
// single one is pending. The second request is refused before it reaches the store, and the
// success that follows belongs to qzmk_coinpack1.
TEST_F(StoreTest, ASecondPurchaseWhileOneIsPendingIsRefusedAndTheAnswerGoesToTheFirst) {
    start();
    std::vector<Answer> first;
    DARavevEDI::purchaseProduct("qzmk_coinpack1", [&](bool ok, const std::string& id, const std::string& p) {
        first.push_back({ok, id, p});
    });
    DARavevEDI::purchaseProduct("qzmk_coinpack2", record);
    ASSERT_EQ(answers.size(), 1u); // refused at once
    EXPECT_FALSE(answers[0].ok);
    EXPECT_EQ(answers[0].id, "qzmk_coinpack2");
    EXPECT_EQ(fake.count("attemptPurchase"), 1);
    fake.emit("onPurchaseSuccess");
    runFrames();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].id, "qzmk_coinpack1");
    EXPECT_EQ(savedPurchases(), std::vector<std::string>{"qzmk_coinpack1"});
}

TEST_F(StoreTest, ThePackWhoseAnswerNeverCameCanBeAskedForAgain) {
    // The store lost its answer: trying the same pack again reaches the store, and the answer that comes is
    // credited once, to that pack, through the latest result function.
    start();
    std::vector<Answer> first;
    DARavevEDI::purchaseProduct("qzmk_coinpack5", [&](bool ok, const std::string& id, const std::string& p) {
        first.push_back({ok, id, p});
    });
    DARavevEDI::purchaseProduct("qzmk_coinpack5", record);
    EXPECT_EQ(fake.count("attemptPurchase"), 2);
    EXPECT_TRUE(answers.empty());
    fake.emit("onPurchaseSuccess");
    // Two requests went out, so the store may answer twice. The first answer settles the purchase;
    // the second finds nothing pending and must not credit the pack again.
    fake.emit("onPurchaseSuccess");
    runFrames();
    // The retry replaces the result function, so the one from the first try stays silent.
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].ok);
    EXPECT_EQ(answers[0].id, "qzmk_coinpack5");
    EXPECT_EQ(savedPurchases(), std::vector<std::string>{"qzmk_coinpack5"});
    // Another pack is still refused only while a purchase is under way.
    DARavevEDI::purchaseProduct("qzmk_coinpack6", record);
    EXPECT_EQ(fake.count("attemptPurchase"), 3);
}

TEST_F(StoreTest, APaidPackThatNobodyCreditsIsNotConsumed) {
    start();
    // With no result function, nobody can give the player what was paid for. The purchase is still
    // saved and owned, but consuming it would lose the pack, so no consume goes out, not even when
    // consumeItem asks for it without a function below.
    DARavevEDI::purchaseProduct("qzmk_coinpack2", nullptr);
    fake.emit("onPurchaseSuccess");
    runFrames(2);
    EXPECT_EQ(fake.count("consumePurchase"), 0);
    EXPECT_TRUE(DARavevEDI::isProductPurchased("qzmk_coinpack2"));
    EXPECT_EQ(savedPurchases(), std::vector<std::string>{"qzmk_coinpack2"});
    DARavevEDI::consumeItem("qzmk_coinpack2", nullptr);
    EXPECT_EQ(fake.count("consumePurchase"), 0);
}

// Consume events carry no id either, so consumes go out one at a time and the second waits for the
// first answer. A failure must also free the queue: coinpack1 hears "failed", then coinpack2 is
// sent and hears "ok".
TEST_F(StoreTest, ConsumesAnswerTheirOwnPackInTurn) {
    start();
    std::vector<std::string> heard;
    auto consumed = [&](bool ok, const std::string& id) { heard.push_back(id + (ok ? " ok" : " failed")); };
    DARavevEDI::consumeItem("qzmk_coinpack1", consumed);
    DARavevEDI::consumeItem("qzmk_coinpack2", consumed);
    EXPECT_EQ(fake.count("consumePurchase"), 1);
    fake.emit("onConsumeFailed");
    runFrames(2);
    EXPECT_EQ(fake.count("consumePurchase"), 2);
    fake.emit("onConsumeSuccess");
    runFrames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"qzmk_coinpack1 failed", "qzmk_coinpack2 ok"}));
}

TEST_F(StoreTest, TheNineteenProductsAreListedInOrderWithTheirPrices) {
    start();
    auto titles = fake.callsOf("getPurchaseDisplayTitle");
    // Stops the test on a wrong count, because front() and back() below must not be called on an
    // empty list.
    ASSERT_EQ(titles.size(), 19u);
    EXPECT_EQ(std::get<std::string>(titles.front().args[0]), "qzmk_coinpack1");
    EXPECT_EQ(std::get<std::string>(titles.back().args[0]), "qzmk_coinpack5_04_2015");
    EXPECT_EQ(DARavevEDI::getProductPriceString("qzmk_coinpack7"), "$coinpack7");
    EXPECT_TRUE(hasLine("title:")); // the fake answers no text for titles
    // The error string also collects status lines such as this one, so text in it does not by
    // itself mean that something failed.
    EXPECT_NE(DARavevEDI::getErrorString().find("android IAB Ready\n"), std::string::npos);
}

// Ownership is asked for during start-up, so the answer has to be set before start, and the
// function that credits the pack has to come in through the options. Only coinpack4 is reported as
// owned, which gives one credit and then one consume, both before start returns.
TEST_F(StoreTest, AnOwnedPackFoundAtStartIsCreditedBeforeItIsConsumed) {
    fake.answer("isPurchaseItemOwned", [](const platform::NativeArgs& a) {
        return NativeValue{std::get<std::string>(a[0]) == "qzmk_coinpack4"};
    });
    start([this](DARavevEDIOptions& o) {
        o.owned_purchase_result = [this](bool ok, const std::string& id, const std::string& price) {
            answers.push_back({ok, id, price});
            EXPECT_EQ(fake.count("consumePurchase"), 0); // credited first
        };
    });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, "qzmk_coinpack4");
    EXPECT_EQ(fake.count("consumePurchase"), 1);
}

TEST_F(StoreTest, AnOwnedPackThatCannotBeCreditedIsKept) {
    fake.answer("isPurchaseItemOwned", [](const platform::NativeArgs& a) {
        return NativeValue{std::get<std::string>(a[0]) == "qzmk_coinpack4"};
    });
    start([](DARavevEDIOptions& o) {
        // No owned_purchase_result is set here, so the pack has no one to credit it. The consume
        // tried from the inventory callback is refused as well, and the pack stays owned for a
        // later start.
        o.inventoryReadyCallback = [] { DARavevEDI::consumeItem("qzmk_coinpack4", nullptr); };
    });
    EXPECT_EQ(fake.count("consumePurchase"), 0);
    EXPECT_TRUE(DARavevEDI::isProductPurchased("qzmk_coinpack4"));
    EXPECT_TRUE(hasLine("Owned item kept until the game can credit it: qzmk_coinpack4"));
}

// Uses the plain fixture, because StoreTest would bring in the fake store. The result function is
// called before purchaseProduct returns, with no frames run, so callers must be ready for an
// answer inside the call.
TEST_F(FacadeTest, WithoutAStoreAPurchaseFailsAtOnce) {
    DARavevEDI::init(entryOptions()); // the desktop: no store
    std::vector<Answer> answers;
    DARavevEDI::purchaseProduct("qzmk_coinpack1", [&](bool ok, const std::string& id, const std::string& price) {
        answers.push_back({ok, id, price});
    });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].ok);
    EXPECT_EQ(answers[0].price, "0");
    EXPECT_TRUE(hasLine("purchaseProduct call received: qzmk_coinpack1 resultFunc: [function]  context: brqlumetra"));
    EXPECT_FALSE(DARavevEDI::showInAppButtons());
    EXPECT_FALSE(DARavevEDI::showInAppRestoreButton());
    EXPECT_FALSE(DARavevEDI::isProductPurchased("qzmk_coinpack1"));
}

TEST_F(FacadeTest, ProductIdsAreCheckedWhole) {
    DARavevEDI::init(entryOptions());
    EXPECT_TRUE(DARavevEDI::isProductIDValid("qzmk_coinpack1_04_2015"));
    EXPECT_TRUE(DARavevEDI::isProductIDValid("qzmk_coinpack1"));
    // This is the start of a real id, "04_2015" is the end of one and "true" is the flag that
    // follows an id in the product list. A plain text search through that list would accept all
    // three, so the check has to compare whole ids.
    EXPECT_FALSE(DARavevEDI::isProductIDValid("qzmk_coinpack"));
    EXPECT_FALSE(DARavevEDI::isProductIDValid("04_2015"));
    EXPECT_FALSE(DARavevEDI::isProductIDValid("true"));
    EXPECT_EQ(DARavevEDI::getPurchaseToken(), "");
    EXPECT_EQ(DARavevEDI::getPurchaseToken(), "0");
}
