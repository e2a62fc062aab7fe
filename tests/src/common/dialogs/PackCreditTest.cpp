// Paid packs through the fake store: a purchase is credited by no scene and exactly once, also when its
// consume answer is lost and the pack is found owned again at a later start.
#include "platform/store/LocalStore.h"
#include "src/common/dialogs/cPackCredit.h"
#include "src/core/cMain.h"
#include "tests/support/ShopFixture.h"

#include <fstream>

namespace {

class PackCredit : public ShopTest {
protected:
    // The root's start past the services: the wallet is read, then the owed packs are credited.
    void loadWallet() {
        cMain::loadMonetary();
        cPackCredit::walletLoaded();
    }
    // What the wallet's store holds on disk right now.
    platform::LocalStore::Value onDisk(const char* key) {
        std::ifstream in(platform::LocalStore::open("orvandelle_mon")->filePath());
        const auto j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() && j.contains(key) ? j[key] : platform::LocalStore::Value();
    }
    // The store answers the consumes the game's start asked for (none of those packs is owned).
    void answerStartConsumes() {
        for (std::size_t i = 0; i < zelMainStub::CONSUME_LIST.size(); ++i) {
            fake.emit("onConsumeFailed");
            test_support::runFrames(2); // the answer, then the next consume
        }
        fake.clearCalls();
    }
    // A later start of the game: what was not flushed is gone, and the store's start-up reports the packs
    // it still owns, one by one (each consumed right after), then the end of its check.
    void nextStart(const std::vector<std::string>& ownedAtStore) {
        crashAndRestart();
        cPackCredit::resetForTests();
        cPackCredit::showOutcome = show;
        for (const std::string& id : ownedAtStore) {
            cPackCredit::ownedPackFound(true, id, "0");
        }
        cPackCredit::inventoryChecked();
        loadWallet();
    }
    // The game started with the store, its start's consumes answered, the wallet read and a scene showing.
    void startPlaying() {
        startStore();
        answerStartConsumes();
        loadWallet();
        cPackCredit::showOutcome = show;
    }
    std::vector<cPackCredit::Outcome> shown;
    std::function<void(const cPackCredit::Outcome&)> show = [this](const cPackCredit::Outcome& o) {
        shown.push_back(o);
    };
};

TEST_F(PackCredit, ASuccessCreditsTheWalletAndIsRecordedBeforeTheConsume) {
    startPlaying();
    cPackCredit::purchase("qzmk_coinpack1_04_2015", 99);
    EXPECT_EQ(cPackCredit::US_PRICE, 99);
    ASSERT_EQ(fake.count("attemptPurchase"), 1);
    // At the moment the store is asked to consume, the credit and its record are both on disk.
    platform::LocalStore::Value coinsAtConsume, recordAtConsume;
    fake.answer("consumePurchase", [&](const platform::NativeArgs&) {
        coinsAtConsume = onDisk("coins");
        recordAtConsume = onDisk("packsCredited");
        return platform::NativeValue{};
    });
    fake.emit("onPurchaseSuccess");
    test_support::runFrames();
    EXPECT_EQ(cMain::coins, 2600);
    EXPECT_EQ(coinsAtConsume, 2600);
    EXPECT_EQ(recordAtConsume, platform::LocalStore::Value::array({"qzmk_coinpack1_04_2015"}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].credited);
    EXPECT_EQ(shown[0].header, "Thank You!");
    EXPECT_EQ(shown[0].body, "2,500 coins were added to your wallet!");
    EXPECT_EQ(sounds, std::vector<std::string>{"chest_appear"});
    EXPECT_EQ(events, (std::vector<std::pair<std::string, std::string>>{{"Purchase_qzmk_coinpack1_04_2015_99", ""}}));
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "purchaseResult(true,qzmk_coinpack1_04_2015);"),
              logLines.end());
}

TEST_F(PackCredit, ADiamondPackCreditsTheUndatedAmount) {
    startPlaying();
    cPackCredit::purchase("qzmk_diamondpack1", 99);
    EXPECT_EQ(std::get<std::string>(fake.callsOf("attemptPurchase")[0].args[0]), "qzmk_diamondpack1");
    fake.emit("onPurchaseSuccess");
    test_support::runFrames();
    EXPECT_EQ(cMain::diamonds, 6);
    EXPECT_EQ(cMain::coins, 100);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].body, "6 diamonds were added to your wallet!");
    EXPECT_EQ(events[0].first, "Purchase_qzmk_diamondpack1_99");
}

TEST_F(PackCredit, APurchaseRefusedWhileAnotherIsUnderWayDoesNotChangeWhatThatOneReports) {
    startPlaying();
    cPackCredit::purchase("qzmk_coinpack1_04_2015", 99);
    cPackCredit::purchase("qzmk_coinpack5_04_2015", 1999); // refused at once: one purchase at a time
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].credited);
    fake.emit("onPurchaseSuccess");
    test_support::runFrames();
    EXPECT_EQ(cMain::coins, 2600);
    EXPECT_EQ(events, (std::vector<std::pair<std::string, std::string>>{{"Purchase_qzmk_coinpack1_04_2015_99", ""}}));
}

TEST_F(PackCredit, FailuresAndPacksWithNothingToCreditShowTheErrorBox) {
    startPlaying();
    cPackCredit::purchase("qzmk_coinpack2_04_2015", 299);
    fake.emit("onPurchaseFailed");
    test_support::runFrames();
    // A sale of a product the tuning table has no amount for: logged and said as an error.
    cPackCredit::purchaseResult(true, "qzmk_coinpack9", "$1.00");
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& o : shown) {
        EXPECT_FALSE(o.credited);
        EXPECT_EQ(o.header, "Error");
        EXPECT_EQ(o.body, "The purchase could not be completed.");
    }
    EXPECT_EQ(cMain::coins, 100);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(cPackCredit::US_PRICE, 299); // kept from the start
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "purchaseResult: nothing to credit for qzmk_coinpack9"),
              logLines.end());
    EXPECT_TRUE(onDisk("packsCredited").is_null());
}

TEST_F(PackCredit, AnAnswerWithNoSceneToShowItStillCredits) {
    startPlaying();
    cPackCredit::purchase("qzmk_coinpack3_04_2015", 999);
    // The scene that asked is gone; the next one has not set up its box yet.
    cPackCredit::showOutcome = nullptr;
    fake.emit("onPurchaseSuccess");
    test_support::runFrames();
    EXPECT_EQ(cMain::coins, 26100);
    EXPECT_EQ(onDisk("coins"), 26100);
}

// The consume answer of a credited purchase is lost: the next start finds the pack owned, consumes it
// without paying it again, and once the store no longer owns it the record goes, so that buying the pack
// again is credited again even if that answer too is lost.
TEST_F(PackCredit, ALostConsumeAnswerNeverPaysTwice) {
    startPlaying();
    cPackCredit::purchase("qzmk_coinpack2_04_2015", 299);
    fake.emit("onPurchaseSuccess");
    test_support::runFrames(); // the consume goes out; its answer never comes
    EXPECT_EQ(cMain::coins, 8100);
    shown.clear();

    nextStart({"qzmk_coinpack2_04_2015"}); // still owned: consumed again, not credited
    EXPECT_EQ(cMain::coins, 8100);
    nextStart({"qzmk_coinpack2_04_2015"}); // that answer was lost too
    EXPECT_EQ(cMain::coins, 8100);
    nextStart({}); // consumed at last
    EXPECT_EQ(cMain::coins, 8100);
    EXPECT_EQ(onDisk("packsCredited"), platform::LocalStore::Value::array());

    // Bought again, and this time the game ends before the store's answer arrives: the next start
    // credits the pack it finds owned.
    nextStart({"qzmk_coinpack2_04_2015"});
    EXPECT_EQ(cMain::coins, 16100);
    EXPECT_TRUE(shown.empty()); // no purchase box for a pack found at start
}

TEST_F(PackCredit, ARecordWhoseConsumeWentThroughIsDroppedWhenThePackIsBoughtAgain) {
    startPlaying();
    cPackCredit::purchase("qzmk_coinpack1_04_2015", 99);
    fake.emit("onPurchaseSuccess");
    test_support::runFrames();
    fake.emit("onConsumeSuccess");
    test_support::runFrames(2);
    EXPECT_FALSE(DARavevEDI::isProductPurchased("qzmk_coinpack1_04_2015"));
    // Bought again in the same run; the game ends before the answer: the next start must credit it.
    cPackCredit::purchase("qzmk_coinpack1_04_2015", 99);
    EXPECT_EQ(onDisk("packsCredited"), platform::LocalStore::Value::array());
    nextStart({"qzmk_coinpack1_04_2015"});
    EXPECT_EQ(cMain::coins, 5100);
}

// The store's start-up runs before the wallet is read: a pack found owned then is owed (on disk before
// its consume is asked) and credited once the wallet is loaded, to the player's saved balance.
TEST_F(PackCredit, APackOwnedAtStartIsCreditedOnceToTheSavedWallet) {
    {
        cMain::loadMonetary();
        cMain::addCoins(900); // a returning player with 1,000 coins
        crashAndRestart();
    }
    ownedAtStore({"qzmk_coinpack4_04_2015", "qzmk_diamondpack2"});
    platform::LocalStore::Value owedAtConsume;
    fake.answer("consumePurchase", [&](const platform::NativeArgs&) {
        if (owedAtConsume.is_null()) {
            owedAtConsume = onDisk("packsOwed");
        }
        return platform::NativeValue{};
    });
    startStore(); // the game's own start-up options: the shop's crediting is wired in
    // The first consume, of the first owned pack of the list: owed on disk, the later one not yet reported.
    EXPECT_EQ(owedAtConsume, platform::LocalStore::Value::array({"qzmk_diamondpack2"}));
    EXPECT_EQ(cMain::coins, 100); // not yet: the wallet is not loaded
    loadWallet();
    EXPECT_EQ(cMain::coins, 40000);
    EXPECT_EQ(cMain::diamonds, 19);
    EXPECT_EQ(onDisk("packsOwed"), platform::LocalStore::Value::array());

    // The consumes' answers were lost: the packs are owned at the next start, and are not paid again.
    nextStart({"qzmk_coinpack4_04_2015", "qzmk_diamondpack2"});
    EXPECT_EQ(cMain::coins, 40000);
    EXPECT_EQ(cMain::diamonds, 19);
}

TEST_F(PackCredit, AnEndBeforeTheWalletLoadsKeepsWhatIsOwed) {
    ownedAtStore({"qzmk_coinpack5_04_2015"});
    startStore();
    // The game ends before the wallet is read; the store consumed the pack meanwhile.
    nextStart({});
    EXPECT_EQ(cMain::coins, 80100);
    nextStart({});
    EXPECT_EQ(cMain::coins, 80100);
}

} // namespace
