/*
 * Feeds settings answers to cMain::serverSettingsLoaded and checks what the game then reads:
 * ServerSettings lookups, cMain's two rescue-video switches and the chest countdown. Most tests
 * build the answer as text with file and row and hand it over directly, while the last fixture
 * fetches it over HTTP through cMain::loadServerSettings. The table and the switches are static,
 * so a second answer within a test meets what the first one left. The host comes from a
 * process-wide environment variable, which the tests that set it also clear.
 */
#include "src/ServerSettings.h"
#include "framework/utils/cNumbers.h"
#include "platform/net/UrlLoader.h"
#include "platform/runtime/Services.h"
#include "src/Settings.h"
#include "src/core/cMain.h"
#include "src/utils/cEconomyLinks.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using test_support::EconomyFixture;
using test_support::LocalHttpServer;

// Rows count only under the server element; RowsOutsideServerAreIgnored covers the rest.
std::string file(const std::string& rows) {
    return "<?xml version=\"1.0\"?><settings><server>" + rows + "</server></settings>";
}

// The value goes in unescaped, so a quote, an ampersand or a less-than sign in it would break the
// markup.
std::string row(const std::string& id, const std::string& value) {
    return "<property id=\"" + id + "\" value=\"" + value + "\"/>";
}

// The undo price as a card game reads it: the tuning value, then the server's with it as the default.
double undoCost() {
    // Two defaults are chained: a server row of 50 gives 50, and without a row the tuning value, 0
    // here, comes through.
    const double tuning = cNumbers::toNumber(Settings::getInstance().getSetting("undoCost"));
    return ServerSettings::getSettingNumber("undoCost", tuning);
}

class ServerSettingsTest : public ::testing::Test, public EconomyFixture {
protected:
    // The chest time as the countdown shows it: seconds still to wait right after a chest.
    std::string chestWait() {
        // Setting the last chest to the fixture's present makes the whole wait remain, so a
        // chestRewardTime of 600 seconds reads "10:00".
        cMain::lastChestTime = nowMs;
        return cMain::getChestCountDown();
    }
};

// The time switch starts as true and turns false with the first answer, even a failed one, unless
// a row says yes. Later tests use this to tell a failed answer from no answer.
TEST_F(ServerSettingsTest, BeforeAnyAnswerEveryLookupAnswersItsDefault) {
    EXPECT_FALSE(ServerSettings::hasTable());
    EXPECT_EQ(ServerSettings::getSetting("movieReward", "170"), "170");
    EXPECT_EQ(ServerSettings::getSettingNumber("movieReward", 170), 170);
    // The extra-time rescue offers no video and the extra-cards rescue does.
    EXPECT_TRUE(cMain::bDisableTimeRescueVideo);
    EXPECT_FALSE(cMain::bDisableCardRescueVideo);
}

TEST_F(ServerSettingsTest, GoodFileOverridesWhatItCarries) {
    cMain::serverSettingsLoaded(file(row("movieReward", "300") + row("undoCost", "50") +
                                     row("disableCardRescueVideo", "yes") + row("chestRewardTime", "600") +
                                     row("somethingElse", "ignored")));
    EXPECT_EQ(ServerSettings::getSetting("movieReward", "170"), "300");
    EXPECT_EQ(undoCost(), 50);
    // A loaded table does not cancel defaults: chestReward has no row here, so the caller's 200
    // stands.
    EXPECT_EQ(ServerSettings::getSettingNumber("chestReward", 200), 200);
    EXPECT_TRUE(cMain::bDisableCardRescueVideo);
    EXPECT_FALSE(cMain::bDisableTimeRescueVideo);
    EXPECT_EQ(chestWait(), "10:00");
}

TEST_F(ServerSettingsTest, WithoutTheRowTheTuningValueStands) {
    cMain::serverSettingsLoaded(file(row("movieReward", "300")));
    EXPECT_EQ(undoCost(), 0);
    EXPECT_EQ(chestWait(), "30:00");
}

TEST_F(ServerSettingsTest, SwitchesCompareExactly) {
    // Only the exact lower-case "yes" turns a switch on. Each pass loads a new file, so an earlier
    // "yes" must not linger.
    const std::pair<const char*, bool> cases[] = {
        {"yes", true}, {"Yes", false}, {"YES", false}, {"no", false}, {"", false}};
    for (const auto& [value, on] : cases) {
        cMain::serverSettingsLoaded(file(row("disableTimeRescueVideo", value)));
        EXPECT_EQ(cMain::bDisableTimeRescueVideo, on) << value;
    }
}

TEST_F(ServerSettingsTest, BadNumbersKeepTheDefaultAndGoodOnesAreUsed) {
    // Whole numbers from 0 to 100000 pass, with spaces around them allowed. Anything else gives
    // the default and is not clamped: 100001 becomes 200, not 100000. Exponent, hex and fraction
    // forms are refused too.
    const std::pair<const char*, double> cases[] = {
        {"-500", 200}, {"1e9", 200},    {"abc", 200}, {"12.5", 200}, {"", 200}, {"99999999999999999999", 200},
        {"0x10", 200}, {"100001", 200}, {"350", 350}, {" 75 ", 75},  {"0", 0},  {"100000", 100000},
    };
    for (const auto& [value, expected] : cases) {
        // The second row shows that one bad number does not discard the rest of the file.
        cMain::serverSettingsLoaded(file(row("cards_rescue_cost", value) + row("movieReward", "400")));
        EXPECT_EQ(ServerSettings::getSettingNumber("cards_rescue_cost", 200), expected) << '"' << value << '"';
        EXPECT_EQ(ServerSettings::getSetting("movieReward", "170"), "400") << '"' << value << '"';
    }
    // A chest time that is no whole number of seconds leaves the tuning time in effect.
    cMain::serverSettingsLoaded(file(row("chestRewardTime", "-60")));
    EXPECT_EQ(chestWait(), "30:00");
}

TEST_F(ServerSettingsTest, ErrorAnswerAtStartLeavesNoTable) {
    // A failed first answer creates no table but still settles both switches to false.
    cMain::serverSettingsLoaded("ERROR: couldn't connect to server");
    EXPECT_FALSE(ServerSettings::hasTable());
    EXPECT_FALSE(cMain::bDisableCardRescueVideo);
    EXPECT_FALSE(cMain::bDisableTimeRescueVideo);
    EXPECT_EQ(chestWait(), "30:00");
}

TEST_F(ServerSettingsTest, FailedAnswersAfterAGoodOneKeepItsValues) {
    const std::string good = file(row("movieReward", "300") + row("disableTimeRescueVideo", "yes"));
    // The third entry is well-formed XML, yet the word ERROR inside a value is enough to reject
    // it. The fourth has one byte of padding more than the size limit even before its file begins.
    const std::string failures[] = {
        "ERROR",
        "ERROR: HTTP 404",
        file(row("movieReward", "900") + row("note", "an ERROR inside a value")),
        std::string(ServerSettings::kMaxFileBytes + 1, ' ') + file(row("movieReward", "900")),
    };
    for (const std::string& failure : failures) {
        // The good file is loaded again before each failure, so every case is judged against the
        // same table.
        cMain::serverSettingsLoaded(good);
        cMain::serverSettingsLoaded(failure);
        EXPECT_EQ(ServerSettings::getSetting("movieReward", "170"), "300") << failure.substr(0, 40);
        EXPECT_TRUE(cMain::bDisableTimeRescueVideo) << failure.substr(0, 40);
    }
}

TEST_F(ServerSettingsTest, BrokenMarkupChangesNothing) {
    cMain::serverSettingsLoaded(file(row("movieReward", "300") + row("chestRewardTime", "600")));
    // The property and server elements are never closed. The 900 can be read before the parse
    // fails, but it must not replace the 300.
    cMain::serverSettingsLoaded("<settings><server><property id=\"movieReward\" value=\"900\"></settings>");
    EXPECT_EQ(ServerSettings::getSetting("movieReward", "170"), "300");
    EXPECT_EQ(chestWait(), "10:00");
}

// Text with no markup is not a failure, unlike broken markup: it replaces the good table with an
// empty one, so movieReward falls from 300 back to the default 170.
TEST_F(ServerSettingsTest, AnswerWithoutMarkupIsAnEmptyTable) {
    const char* answers[] = {"", "Service temporarily unavailable", "  \n"};
    for (const char* answer : answers) {
        cMain::serverSettingsLoaded(file(row("movieReward", "300")));
        cMain::serverSettingsLoaded(answer);
        EXPECT_TRUE(ServerSettings::hasTable()) << answer;
        EXPECT_EQ(ServerSettings::getSetting("movieReward", "170"), "170") << answer;
    }
}

TEST_F(ServerSettingsTest, RowWithoutValueReadsAsEmptyText) {
    cMain::serverSettingsLoaded(file("<property id=\"disableCardRescueVideo\"/><property id=\"generalAdTimeOut\"/>"
                                     "<property id=\"disableInterlevelAd\"/>"));
    EXPECT_FALSE(cMain::bDisableCardRescueVideo);
    // The row exists, so its empty text wins over the default "no". The number lookup below
    // differs: empty text is no number and gives the default.
    EXPECT_EQ(ServerSettings::getSetting("disableInterlevelAd", "no"), "");
    EXPECT_EQ(ServerSettings::getSettingNumber("generalAdTimeOut", 0), 0);
}

TEST_F(ServerSettingsTest, RowsOutsideServerAreIgnored) {
    cMain::serverSettingsLoaded("<any><property id=\"movieReward\" value=\"300\"/><server/></any>");
    EXPECT_EQ(ServerSettings::getSetting("movieReward", "170"), "170");
}

TEST_F(ServerSettingsTest, RequestAddressCarriesTheRandomQueryAsA32BitInteger) {
    setenv("ZENDRAL_SETTINGS_HOST", "http://127.0.0.1:8/", 1);
    // The expected values fit r0 times 9999999999999, cut to a whole number and wrapped to signed
    // 32 bits. For 0.0003 that is 2999999999, which is over 2147483647 and becomes 2999999999 -
    // 4294967296 = -1294967297.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"}, {0.5, "658067455"}, {0.75, "987101183"}, {0.0003, "-1294967297"}, {0.999999999, "1316124911"},
    };
    for (const auto& [r0, query] : cases) {
        // The host ends in a slash and the path must not add a second one.
        EXPECT_EQ(ServerSettings::requestUrl(r0),
                  std::string("http://127.0.0.1:8/data/zendral/settings.xml?r=") + query)
            << r0;
    }
    unsetenv("ZENDRAL_SETTINGS_HOST");
}

TEST_F(ServerSettingsTest, WithoutAHostNothingIsFetched) {
    unsetenv("ZENDRAL_SETTINGS_HOST");
    // Clearing the variable is not enough when the build itself supplies a host, so the test skips
    // there.
    if (!ServerSettings::settingsHost().empty()) {
        GTEST_SKIP() << "this build names a settings server";
    }
    cMain::loadServerSettings();
    EXPECT_TRUE(requests.empty());
    // Still the starting value true: with no request there is no answer, not even a failed one, to
    // turn it false.
    EXPECT_TRUE(cMain::bDisableTimeRescueVideo);
}

// The whole road: the request goes out over HTTP to a server on this machine and its answer is applied.
class ServerSettingsOverHttp : public ServerSettingsTest {
protected:
    void SetUp() override {
        platform::resetServices();
        platform::UrlLoader::reset();
        // The game's own door to the network (the facade's URL loading), with the fixture's clock and dice.
        const auto clock = cEconomyLinks::nowMs;
        const auto dice = cEconomyLinks::random;
        // The reset takes away the fixture's hooks, so clock and dice are copied before it and put
        // back after. Without them nowMs and randomValue would no longer steer the countdown and
        // the query.
        cEconomyLinks::reset();
        cEconomyLinks::nowMs = clock;
        cEconomyLinks::random = dice;
        setenv("ZENDRAL_SETTINGS_HOST", server.url("").c_str(), 1);
    }
    // The server is a member and still runs here, so the loader is reset before the server goes
    // away.
    void TearDown() override {
        unsetenv("ZENDRAL_SETTINGS_HOST");
        platform::UrlLoader::reset();
        platform::resetServices();
    }
    // Call this after the request is started; with nothing pending it returns after two frames.
    // The extra frame lets the finished answer reach its callback. After five seconds it gives up
    // silently, and the caller's checks then fail.
    void pumpUntilAnswered() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            platform::runFrame();
            if (platform::UrlLoader::pending() == 0) {
                platform::runFrame();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    LocalHttpServer server;
};

TEST_F(ServerSettingsOverHttp, FetchedFileIsApplied) {
    randomValue = 0.0003; // a negative query is a valid request
    // The route includes the query, so it matches only if randomValue gives exactly this number.
    // It must be in place before the load.
    server.route("/data/zendral/settings.xml?r=-1294967297",
                 {200, file(row("movieReward", "250") + row("disableTimeRescueVideo", "yes")), 0, false});
    cMain::loadServerSettings();
    pumpUntilAnswered();
    // Exactly one request is expected, and ASSERT stops the test before requests()[0] could read
    // an empty list.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0], "GET /data/zendral/settings.xml?r=-1294967297 HTTP/1.1");
    EXPECT_EQ(ServerSettings::getSetting("movieReward", "170"), "250");
    EXPECT_TRUE(cMain::bDisableTimeRescueVideo);
    EXPECT_FALSE(cMain::bDisableCardRescueVideo);
}

TEST_F(ServerSettingsOverHttp, MissingFileKeepsTheDefaults) {
    cMain::loadServerSettings(); // no route: 404
    pumpUntilAnswered();
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_FALSE(ServerSettings::hasTable());
    // False, not the starting true, shows that the 404 was handled as a failed answer and not
    // simply dropped.
    EXPECT_FALSE(cMain::bDisableTimeRescueVideo);
    EXPECT_EQ(chestWait(), "30:00");
}

} // namespace
