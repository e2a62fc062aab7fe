/*
 * Exercises what the game keeps between runs (statistics, notice toggles, Layouts scores,
 * milestones) and the share links it opens. Tests of stored data call cMain and then look at the
 * result twice over, through cMain's own getters and as raw values in LocalStore. The kind of
 * restart decides what is proved: restart() is a normal end, while crashAndRestart() keeps only
 * what had already reached the disk. Statistics, toggles and scores need loadAll() again after a
 * restart, whereas milestones are used without any load. The share tests swap the hooks in
 * cEconomyLinks and compare the address that would be opened.
 */
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"
#include "platform/native/Device.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"
#include "src/core/cMain.h"
#include "src/utils/cEconomyLinks.h"
#include "tests/support/EconomyFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::LocalStore;
using test_support::EconomyFixture;

class SavedStores : public ::testing::Test, public EconomyFixture {
protected:
    // The start-up's order: statistics, toggles, Layouts scores.
    void loadAll() {
        // False keeps what is stored. Passing true to loadToggles, as the reset test does, empties
        // the list instead.
        cMain::loadStats(false);
        cMain::loadToggles(false);
        cMain::loadSolitaireScores();
    }
};

TEST_F(SavedStores, FreshInstallShowsEveryNotice) {
    loadAll();
    for (const char* id : {"videorewards", "buycards", "monte_help", "attack_help", "goldencards", "paygate"}) {
        EXPECT_TRUE(cMain::showToggleBox(id)) << id;
    }
    // After a load on an empty disk both keys read back as empty arrays, not as missing values.
    EXPECT_EQ(LocalStore::open("toggles")->get("toggles"), LocalStore::Value::array());
    EXPECT_EQ(LocalStore::open("stats")->get("stats"), LocalStore::Value::array());
}

TEST_F(SavedStores, TickedNoticeStaysHiddenAfterANormalRestart) {
    loadAll();
    // The flag means "ticked", so showToggleBox answers the opposite. Ids are independent: ticking
    // this one leaves paygate showing.
    cMain::saveToggle("monte_help", true);
    EXPECT_FALSE(cMain::showToggleBox("monte_help"));
    EXPECT_TRUE(cMain::showToggleBox("paygate"));
    restart();
    loadAll();
    EXPECT_FALSE(cMain::showToggleBox("monte_help"));
    EXPECT_TRUE(cMain::showToggleBox("paygate"));
}

TEST_F(SavedStores, TogglesAreWrittenWithoutFlush) {
    loadAll();
    cMain::saveToggle("paygate", true);
    // The tick is expected to be lost here and the notice to show again. saveToggle changes the
    // store without flushing it, so only a normal end carries a tick over, unlike scores and
    // milestones.
    crashAndRestart();
    loadAll();
    EXPECT_TRUE(cMain::showToggleBox("paygate"));
}

TEST_F(SavedStores, ToggleListHoldsEachIdOnce) {
    loadAll();
    cMain::saveToggle("buycards", true);
    // Ticking an id that is already listed must not add it again, so the list below is still one
    // entry long.
    cMain::saveToggle("buycards", true);
    cMain::saveToggle("attack_help", false); // not there: nothing changes
    EXPECT_EQ(LocalStore::open("toggles")->get("toggles"), LocalStore::Value::array({"buycards"}));
    // Unticking removes the id from the list and leaves an empty array behind, the same state as
    // on a fresh install.
    cMain::saveToggle("buycards", false);
    EXPECT_TRUE(cMain::showToggleBox("buycards"));
    EXPECT_EQ(LocalStore::open("toggles")->get("toggles"), LocalStore::Value::array());
}

TEST_F(SavedStores, ResetEmptiesTheToggles) {
    loadAll();
    cMain::saveToggle("buycards", true);
    // The reset takes effect in the running game too; no restart is needed before the notice shows
    // again.
    cMain::loadToggles(true);
    EXPECT_TRUE(cMain::showToggleBox("buycards"));
}

TEST_F(SavedStores, BestLayoutScoreKeepsTheHighestAndSurvivesACrash) {
    std::vector<std::pair<std::string, double>> refreshed;
    // Stands in for the menu button's refresh. It should be called only when a score becomes the
    // new best.
    cEconomyLinks::updateSolitaireScoreOnButton = [&](const std::string& group, double score) {
        refreshed.emplace_back(group, score);
    };
    loadAll();
    EXPECT_EQ(cMain::loadSolitaireScore("preset", "A"), 0);
    cMain::saveSolitaireScore("preset", "A", 5000);
    // 4000 is below the stored 5000, so it changes nothing and refreshes nothing. The 0 and -5
    // below don't beat the 0 that a missing score reads as, so they are ignored as well. Five
    // saves therefore give two refreshes.
    cMain::saveSolitaireScore("preset", "A", 4000);
    cMain::saveSolitaireScore("random", "A", 1200);
    cMain::saveSolitaireScore("random", "B", 0);
    cMain::saveSolitaireScore("random", "C", -5);
    EXPECT_EQ(refreshed, (std::vector<std::pair<std::string, double>>{{"preset", 5000}, {"random", 1200}}));

    crashAndRestart(); // scores are flushed at once
    loadAll();
    EXPECT_EQ(cMain::loadSolitaireScore("preset", "A"), 5000);
    EXPECT_EQ(cMain::loadSolitaireScore("random", "A"), 1200);
    EXPECT_EQ(cMain::loadSolitaireScore("random", "B"), 0);
    // A stored 0 and a missing score read the same through loadSolitaireScore, so the raw map is
    // checked to show that no entry was made. Keys are the group and the id joined by an
    // underscore.
    EXPECT_FALSE(LocalStore::open("solitaire_scores")->get("scores").contains("random_B"));
}

TEST_F(SavedStores, ScoresOfTheWrongKindAreReplacedByAnEmptyMap) {
    std::ofstream(storeFile("solitaire_scores")) << R"({"scores": [1, 2, 3]})";
    // Makes the game start from the file just written, whose scores are an array where a map is
    // expected.
    crashAndRestart();
    loadAll();
    EXPECT_EQ(cMain::loadSolitaireScore("preset", "A"), 0);
    // There is no loadAll() after this crash, so the value comes straight from disk. It shows that
    // the load wrote the empty map back at once; otherwise the array would still be there.
    crashAndRestart();
    EXPECT_EQ(LocalStore::open("solitaire_scores")->get("scores"), LocalStore::Value::object());
}

TEST_F(SavedStores, MilestoneIsReportedOnceAcrossRestarts) {
    cMain::IM_SafeSetEvent("IM_Classic_Complete_3");
    cMain::IM_SafeSetEvent("IM_Classic_Complete_3");
    cMain::IM_SafeSetEvent("IM_Adventure_Complete_1_2_3");
    crashAndRestart(); // milestones are flushed at once
    // The events list belongs to the test and outlives the simulated restart, so it covers both
    // runs. Five calls give three reports, because this milestone is remembered from before the
    // crash.
    cMain::IM_SafeSetEvent("IM_Classic_Complete_3");
    cMain::IM_SafeSetEvent("IM_Classic_Complete_5");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"IM_Classic_Complete_3", ""}, {"IM_Adventure_Complete_1_2_3", ""}, {"IM_Classic_Complete_5", ""}};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(cMain::IM_IsEventDone("IM_Adventure_Complete_1_2_3"));
    EXPECT_FALSE(cMain::IM_IsEventDone("IM_Classic_Complete_8"));
}

TEST_F(SavedStores, NoMilestoneStoreUntilTheFirstMilestone) {
    // Asking about a milestone must not create the list as a side effect.
    EXPECT_FALSE(cMain::IM_IsEventDone("IM_Classic_Complete_3"));
    EXPECT_FALSE(LocalStore::open("im_event_data")->has("events"));
}

TEST_F(SavedStores, StatisticsAppendFiveNumbersPerGameWithTheCoinsSpent) {
    loadAll();
    // Spending is held as a negative number and stored with its sign turned, so -250 becomes 250.
    // Both games before the restart get it, which shows that saveStats doesn't clear it. The game
    // after the restart gets 0.
    cMain::coinsSpent = -250;
    cMain::saveStats(100, 3, 4200, 95.5);
    cMain::saveStats(60, 1, 800, 30);
    restart();
    loadAll();
    cMain::saveStats(10, 2, 20, 5);
    // The list is flat with no separators, so a reader has to step through it in fives: the four
    // arguments in order, then the coins spent.
    EXPECT_EQ(LocalStore::open("stats")->get("stats"),
              platform::LocalStore::Value::parse("[100,3,4200,95.5,250,60,1,800,30,250,10,2,20,5,0]"));
}

TEST_F(SavedStores, ShareLinksCarryTheEscapedHostingAddress) {
    std::vector<std::pair<std::string, std::string>> opened;
    cEconomyLinks::navigateToURL = [&](const std::string& url, const std::string& window) {
        opened.emplace_back(url, window);
    };
    cEconomyLinks::hostingAddress = [] { return std::string("http://games.example/orv/game.swf"); };
    cMain::shareFB();
    cEconomyLinks::hostingAddress = [] { return std::string("http://games.example/play?id=7&x=a b"); };
    cMain::shareTwitter();
    ASSERT_EQ(opened.size(), 2u);
    // The file name is cut before escaping, leaving the folder. The colon is escaped but slashes
    // stay as they are.
    EXPECT_EQ(opened[0].first, "https://www.facebook.com/sharer/sharer.php?t=Orvandelle&u=http%3A//games.example/orv/");
    EXPECT_EQ(opened[0].second, "_blank");
    EXPECT_EQ(opened[1].first, "https://twitter.com/intent/tweet?source=webclient&text=Orvandelle%3A+"
                               "http%3A//games.example/play%3Fid%3D7%26x%3Da%20b");
    // Escaping works on bytes: the two UTF-8 bytes of the accented letter become two escapes. The
    // punctuation at the front passes through, while the tilde doesn't.
    EXPECT_EQ(cMain::escapeForShare("@*_+-./~\xC3\xA9"), "@*_+-./%7E%C3%A9");
}

TEST_F(SavedStores, HostingAddressIsCutOnlyWhenItNamesTheProgramFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://games.example/orv/", "http%3A//games.example/orv/"},
        {"http://games.example", "http%3A//games.example"},
        {"http://games.example/play?id=7", "http%3A//games.example/play%3Fid%3D7"},
        {"file:///usr/games/zendral", "file%3A///usr/games/"},
    };
    for (const auto& [address, escaped] : cases) {
        // C++17 doesn't allow a structured binding to be captured by name, hence the init capture.
        // It copies a pointer to a string literal, which stays valid for as long as the hook does.
        cEconomyLinks::hostingAddress = [address = address] { return std::string(address); };
        cMain::shareFB();
        // back() on an empty vector is undefined, so the test stops here if no page was opened.
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.back(), std::string("https://www.facebook.com/sharer/sharer.php?t=Orvandelle&u=") + escaped)
            << address;
    }
}

TEST_F(SavedStores, ShareLinksOpenThroughTheFacadeInTheBrowser) {
    cEconomyLinks::reset(); // the game's own opener
    std::vector<std::string> opened;
    platform::Device::setURLOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    cEconomyLinks::hostingAddress = [] { return std::string("https://games.example/orv/"); };
    cMain::shareTwitter();
    // The opener holds a reference to the local list, so the device is reset before that list goes
    // away.
    platform::Device::reset();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://twitter.com/intent/tweet?source=webclient&text=Orvandelle%3A+"
                                                "https%3A//games.example/orv/"}));
}

} // namespace
