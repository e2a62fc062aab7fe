// Coupon codes: what is sent for a typed code, how answers read, and the whole road over HTTP to a server
// on this machine with answers good, bad and broken.
#include "framework/language/cLanguage.h"
#include "platform/net/UrlLoader.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"
#include "src/cMapStatus.h"
#include "src/common/dialogs/cCoupon.h"
#include "src/core/cMain.h"
#include "src/scenes/map/cMap.h"
#include "src/utils/cEconomyLinks.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MapFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace {

using Kind = cCoupon::Answer::Kind;
using test_support::LocalHttpServer;

// Sixteen lower case letters, the shape readAnswer accepts as a marker. The tests hand it in
// themselves because the marker of this build is empty.
constexpr const char* kMarker = "qwertzuiopasdfgh";

// Two steps of cleaning are compared. The entered form loses control characters and is cut to 64
// characters; the sent form loses blanks as well, including the no-break, ideographic and
// zero-width ones. Some literals are split because a hex escape takes in every hex digit after it:
// in "\xA0B" the B would become part of the escape.
TEST(CouponCode, BlanksGoFromTheSentCodeButStayInTheEnteredOne) {
    struct Case {
        std::string typed, entered, sent;
    } cases[] = {
        {"ABC123", "ABC123", "ABC123"},
        {" AB C 12 3 ", " AB C 12 3 ", "ABC123"},
        {"Enter code here", "Enter code here", "Entercodehere"}, // the placeholder, untouched
        {"A\xC2\xA0"
         "B\xE3\x80\x80"
         "C\xE2\x80\x8B"
         "D",
         "A\xC2\xA0"
         "B\xE3\x80\x80"
         "C\xE2\x80\x8B"
         "D",
         "ABCD"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},                              // letters of any script stay
        {"AB\tC\r\nD\x1B", "ABCD", "ABCD"}, // control characters go
        {std::string("A\0B", 3), "AB", "AB"},
        {std::string(70, 'x'), std::string(64, 'x'), std::string(64, 'x')}, // at most 64 characters
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Both functions get the raw typed text, so codeForRequest has to drop control characters
        // and cut the length itself; it can't count on enteredCode having run first.
        EXPECT_EQ(cCoupon::enteredCode(c.typed), c.entered) << c.typed;
        EXPECT_EQ(cCoupon::codeForRequest(c.typed), c.sent) << c.typed;
    }
}

// The random number passed in becomes the r parameter: it is multiplied by 99999999 and the
// fraction is cut off, so 0.5 gives 49999999.5 and then 49999999. Passing it as an argument keeps
// the expected addresses exact.
TEST(CouponCode, TheRequestGoesOnlyToAWebAddressOfTheSettingsServer) {
    unsetenv("ZENDRAL_SETTINGS_HOST");
    // With the variable unset, the host compiled into the build counts. The check is skipped when
    // that host is not empty, since such a build would rightly give an address.
    if (std::string(ZENDRAL_SETTINGS_HOST).empty()) {
        EXPECT_EQ(cCoupon::requestUrl("ABC", 0.5), ""); // no server: nothing is sent
    }
    setenv("ZENDRAL_SETTINGS_HOST", "https://settings.example/", 1);
    // The blanks are dropped before encoding, so no %20 appears. The ampersand, slash and question
    // mark are percent-encoded; left as they are, a typed "&" would end the code parameter and
    // start another one.
    EXPECT_EQ(cCoupon::requestUrl(" Gr\xC3\xBC"
                                  "n & Co/?",
                                  0.5),
              "https://settings.example/data/zendral/codes/index.php?code=Gr%C3%BCn%26Co%2F%3F&r=49999999");
    EXPECT_EQ(cCoupon::requestUrl("X", 0.0), "https://settings.example/data/zendral/codes/index.php?code=X&r=0");
    // The top of the range: 0.99999999999 times 99999999 is about 99999998.999, which is cut, not
    // rounded, to 99999998.
    EXPECT_EQ(cCoupon::requestUrl("X", 0.99999999999),
              "https://settings.example/data/zendral/codes/index.php?code=X&r=99999998");
    // A host without a scheme is turned down just like one with a foreign scheme. An empty address
    // is the sign that no request may go out.
    for (const char* host : {"file:///etc", "ftp://settings.example", "settings.example", "javascript:alert(1)"}) {
        setenv("ZENDRAL_SETTINGS_HOST", host, 1);
        EXPECT_EQ(cCoupon::requestUrl("ABC", 0.5), "") << host;
    }
    // The environment belongs to the whole process, so a host left here would still be set for the
    // tests that follow.
    unsetenv("ZENDRAL_SETTINGS_HOST");
}

// A field counts only if all of it reads as a plain decimal number, so "12abc" and "0x10" give 0
// while "2.9" is cut to 2. Negative amounts become 0 and large ones stop at the limit. ERROR in
// any field refuses the whole answer, and the marker wins even over ERROR. Strings holding a NUL
// are built with an explicit length, as the literal would otherwise end there.
TEST(CouponAnswer, FieldsAreReadLenientlyAndHeldInRange) {
    struct Case {
        std::string data;
        Kind kind;
        std::int32_t coins, diamonds, level;
    } cases[] = {
        {"500,2,0", Kind::Credit, 500, 2, 0},
        {"0,0,12", Kind::Credit, 0, 0, 12},
        {"500,2,0\r\n", Kind::Credit, 500, 2, 0},
        {" 7 , 8 , 9 ,extra,fields", Kind::Credit, 7, 8, 9},
        {"ERROR: code unknown", Kind::Refused, 0, 0, 0},
        {"ERROR: HTTP status 404", Kind::Refused, 0, 0, 0},
        {"500,2,ERROR", Kind::Refused, 0, 0, 0},
        {"", Kind::Credit, 0, 0, 0},
        {"abc,def", Kind::Credit, 0, 0, 0},
        {"<html>Not here</html>", Kind::Credit, 0, 0, 0},
        {"12abc,3", Kind::Credit, 0, 3, 0},
        {"99999999999999999999,1,1", Kind::Credit, cCoupon::MAX_AMOUNT, 1, 1},
        {"1e400,1e9,1e9", Kind::Credit, cCoupon::MAX_AMOUNT, cCoupon::MAX_AMOUNT, 40},
        {"-500,-2,-7", Kind::Credit, 0, 0, 0},
        {"2.9,0x10,inf", Kind::Credit, 2, 0, 0},
        {std::string(100 * 1024, ','), Kind::Credit, 0, 0, 0},
        {std::string("5\0,1,1", 6), Kind::Credit, 0, 1, 1},
        {std::string("\0\0\0", 3), Kind::Credit, 0, 0, 0},
        {std::string("300,0,0 ") + kMarker, Kind::TestMode, 0, 0, 0},
        {std::string("ERROR ") + kMarker, Kind::TestMode, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The last argument is the highest level allowed, which is why a level of 1e9 comes back
        // as 40.
        const cCoupon::Answer a = cCoupon::readAnswer(c.data, kMarker, 40);
        // Keeps a failure message short for the answer made of 102,400 commas.
        const std::string shown = c.data.substr(0, 40);
        EXPECT_EQ(a.kind, c.kind) << shown;
        EXPECT_EQ(a.coins, c.coins) << shown;
        EXPECT_EQ(a.diamonds, c.diamonds) << shown;
        EXPECT_EQ(a.level, c.level) << shown;
    }
}

// The marker's own shape is checked before the answer is searched for it. The cases are empty, too
// short, upper case, ending in a digit, and 17 letters long. The empty one matters most: every
// text contains the empty string, so a bare search would match any answer.
TEST(CouponAnswer, OnlyAMarkerOfSixteenLowerCaseLettersTurnsTestModeOn) {
    // This build has none: no answer can ever turn test mode on.
    EXPECT_EQ(cCoupon::testModeMarker(), "");
    for (const char* marker : {"", "short", "QWERTZUIOPASDFGH", "qwertzuiopasdfg1", "qwertzuiopasdfghj"}) {
        EXPECT_EQ(cCoupon::readAnswer(std::string("1,1,1 ") + marker, marker, 40).kind, Kind::Credit) << marker;
    }
}

// Two frames of 0.125 seconds make one quarter second, so each place of the gap shows twice before
// it moves. The count starts at 1 and goes back to 1 on reaching 3, which keeps the gap between
// the dots.
TEST(CouponWait, TheGapMovesEveryQuarterSecond) {
    double count = 1;
    std::vector<std::string> shown;
    for (int frame = 0; frame < 8; ++frame) {
        shown.emplace_back(cCoupon::waitDots(count));
        count = cCoupon::nextDotCount(count, 0.125);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{". ..", ". ..", ".. .", ".. .", ". ..", ". ..", ".. .", ".. ."}));
    // Counts of 0 and 3 lie outside that cycle; they show that the whole part of the count is the
    // number of dots before the gap.
    EXPECT_EQ(cCoupon::waitDots(0), " ...");
    EXPECT_EQ(cCoupon::waitDots(3), "... ");
    EXPECT_EQ(cCoupon::nextDotCount(2.9, 10), 1); // a long frame starts the gap again
}

// The whole road: the typed code goes out over HTTP, the answer comes back on a later frame and is
// applied by no scene, then handed to whichever scene shows it.
class CouponOverHttp : public ::testing::Test, public test_support::MapFixture {
protected:
    // The reset of the links would also replace the random source and the sound hook that are
    // already in place, so both are saved and put back. The request address depends on that random
    // source. The log hook is set after the reset for the same reason: set earlier, it would be
    // lost.
    void SetUp() override {
        platform::resetServices();
        platform::UrlLoader::reset();
        cLanguage::init("english");
        cCoupon::resetForTests();
        const auto dice = cEconomyLinks::random;
        const auto sfx = cEconomyLinks::playSfx;
        cEconomyLinks::reset(); // the game's own URL loading
        cEconomyLinks::random = dice;
        cEconomyLinks::playSfx = sfx;
        cEconomyLinks::log = [this](const std::string& line) { logLines.push_back(line); };
        cMain::loadMonetary();
        cMap::loadMapData();
        setenv("ZENDRAL_SETTINGS_HOST", server.url("").c_str(), 1);
        cCoupon::showOutcome = [this](const cCoupon::Outcome& o) { outcome = o; };
    }
    void TearDown() override {
        unsetenv("ZENDRAL_SETTINGS_HOST");
        cCoupon::resetForTests();
        platform::UrlLoader::reset();
        platform::resetServices();
    }
    // Runs frames until the answer has been handled (or the wall-clock limit passes).
    void pumpUntilAnswered(int limitMs = 5000) {
        // The transfer takes real time, so the limit is measured on a steady clock and not in
        // frames. Running out of time is not reported here: callers must assert that outcome is
        // set before they read it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (!outcome && std::chrono::steady_clock::now() < end) {
            platform::runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The r value matches a random number of 0.5. The code is inserted as given, so callers pass
    // it as it is sent, without blanks and already encoded.
    static std::string path(const std::string& code) {
        return "/data/zendral/codes/index.php?code=" + code + "&r=49999999";
    }
    // The adventure at its very start, saved.
    static void freshMap() {
        cMapStatus::currentPyramid = 1;
        cMapStatus::currentFloor = 1;
        cMapStatus::currentRoom = 1;
        cMapStatus::freshProgress();
        cMap::saveMapData();
    }
    static std::tuple<int, int, int> place() {
        return {cMapStatus::currentPyramid, cMapStatus::currentFloor, cMapStatus::currentRoom};
    }
    // Where a fresh adventure stands after a forced move of `level` rooms; the adventure is fresh again after.
    static std::tuple<int, int, int> placeAfter(std::int32_t level) {
        // The expected place comes from the game's own move, so the tests need no knowledge of the
        // map's layout. This overwrites the current progress, so it has to run before the coupon
        // is redeemed.
        freshMap();
        cMap::forceLevelLocation(level);
        const auto at = place();
        freshMap();
        return at;
    }

    LocalHttpServer server;
    // Stays empty until the outcome is shown. A test that redeems twice must reset it in between,
    // or pumpUntilAnswered returns at once with the old result.
    std::optional<cCoupon::Outcome> outcome;
};

TEST_F(CouponOverHttp, AnswersEndInTheirBoxAndCreditWhatTheySay) {
    platform::UrlLoader::setTimeoutMs(2000); // long enough for a loaded machine; the stalled answer waits it out
    // The box quotes the code as entered, blanks included, although "refused" is what goes to the
    // server.
    const std::string refused = "The code \" re fused \" is not valid.";
    const auto added = [](const char* coins, const char* diamonds, const char* level) {
        return std::string("Coins added: ") + coins + "\nDiamonds Added: " + diamonds + "\nLevel: " + level;
    };
    // The 404 row carries a body that would otherwise credit 500 coins, so it shows that the
    // status alone is enough to refuse. The huge row is held to 1,000,000 coins.
    struct Case {
        std::string name;
        LocalHttpServer::Reply reply;
        bool success;
        std::int32_t coins, diamonds, level;
        std::string body; // of the box
    } cases[] = {
        {"plain", {200, "500,2,0"}, true, 500, 2, 0, added("500", "2", "Not adjusted")},
        {"level", {200, "0,0,12"}, true, 0, 0, 12, added("0", "0", "12")},
        {"refused", {200, "ERROR: no such code"}, false, 0, 0, 0, refused},
        {"empty", {200, ""}, true, 0, 0, 0, added("0", "0", "Not adjusted")},
        {"words", {200, "abc,def"}, true, 0, 0, 0, added("0", "0", "Not adjusted")},
        {"huge", {200, "99999999999999999999,1,1"}, true, 1000000, 1, 1, added("1,000,000", "1", "1")},
        {"nul", {200, std::string("40\0,3,0", 7)}, true, 0, 3, 0, added("0", "3", "Not adjusted")},
        // Larger than any coupon answer: the facade stops the transfer and answers with an error.
        {"commas", {200, std::string(100 * 1024, ',')}, false, 0, 0, 0, refused},
        {"stall", {200, "", 0, true}, false, 0, 0, 0, refused},
        {"404", {404, "500,2,0"}, false, 0, 0, 0, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh wallet and map for each answer.
        cMain::coins = 100;
        cMain::diamonds = 0;
        // Saved so that the stored wallet also starts at 100 and 0; the reload at the end of the
        // round then can't pass on what an earlier answer left behind.
        cMain::saveMonetary();
        sounds.clear();
        outcome.reset();
        server.route(path("refused"), c.reply);
        const auto expectedPlace = placeAfter(c.level);
        cCoupon::redeem(" re fused ");
        EXPECT_FALSE(outcome); // never inside the call
        pumpUntilAnswered();
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->answer.kind, c.success ? Kind::Credit : Kind::Refused);
        EXPECT_EQ(outcome->header, c.success ? "Success" : "Error");
        EXPECT_EQ(outcome->body, c.body);
        EXPECT_EQ(cMain::coins, 100 + c.coins);
        EXPECT_EQ(cMain::diamonds, c.diamonds);
        EXPECT_EQ(place(), expectedPlace);
        EXPECT_EQ(sounds, c.success ? std::vector<std::string>{"chest_appear"} : std::vector<std::string>{});
        // The credit is on disk: the next start finds it.
        platform::LocalStore::closeAll();
        cMain::loadMonetary();
        EXPECT_EQ(cMain::coins, 100 + c.coins);
        EXPECT_EQ(cMain::diamonds, c.diamonds);
    }
    EXPECT_FALSE(cCoupon::bCoinButtonPassesLevel);
    // Nothing of an answer reaches the log.
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find("500,2"), std::string::npos) << line;
    }
}

// The level is cut to the number of rooms, so 99999 arrives as exactly that number and the move
// ends where a move of all rooms ends.
TEST_F(CouponOverHttp, ALevelPastTheEndOfTheMapTakesThePlayerToTheEnd) {
    const std::int32_t rooms = cMap::totalRoomCount();
    server.route(path("END"), {200, "0,0,99999", 0, false});
    const auto end = placeAfter(rooms);
    cCoupon::redeem("END");
    pumpUntilAnswered();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->answer.level, rooms);
    EXPECT_EQ(place(), end);
    // Guards the comparison above: if neither move did anything, both places would be the start
    // and would still be equal.
    EXPECT_NE(end, std::make_tuple(1, 1, 1));
}

TEST_F(CouponOverHttp, ARefusedPortOrNoServerEndsInTheErrorBox) {
    setenv("ZENDRAL_SETTINGS_HOST", ("http://127.0.0.1:" + std::to_string(LocalHttpServer::refusedPort())).c_str(), 1);
    cCoupon::redeem("ABC");
    pumpUntilAnswered();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->answer.kind, Kind::Refused);
    EXPECT_EQ(outcome->body, "The code \"ABC\" is not valid.");

    // Without this the second wait would end at once and the checks would read the first outcome
    // again.
    outcome.reset();
    setenv("ZENDRAL_SETTINGS_HOST", "ftp://127.0.0.1/", 1);
    cCoupon::redeem("ABC");
    // Even when there is no address to ask, the refusal comes on a later frame, so callers see the
    // same order of events as with a real answer.
    EXPECT_FALSE(outcome);
    pumpUntilAnswered();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->answer.kind, Kind::Refused);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(cMain::coins, 100);
}

TEST_F(CouponOverHttp, AnAnswerAfterASceneChangeStillCredits) {
    server.route(path("LATE"), {200, "250,0,0", 100, false});
    cCoupon::redeem("LATE");
    // The scene that asked is gone before the answer; the next one sets its own box up later still.
    cCoupon::showOutcome = nullptr;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // With no handler set, outcome stays empty, so the wallet is watched instead: 100 and 250 make
    // 350.
    while (cMain::coins == 100 && std::chrono::steady_clock::now() < end) {
        platform::runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(cMain::coins, 350);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0], "GET " + path("LATE") + " HTTP/1.1");
}

} // namespace
