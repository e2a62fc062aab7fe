// The house ad-server client's requests against the local server: the install report, the request
// fields and count, the replies and what the server may not make it do, the time-outs, more games.
#include "platform/digest/Digest.h"
#include "tests/support/AdServerFixture.h"

namespace {

// Returns the text between the first '?' and the last space, which drops the HTTP version: "GET
// /a?x=1 HTTP/1.1" has them at 6 and 10, so 3 characters, "x=1", come back. A request line without
// '?' gives an empty string.
std::string query(const std::string& requestLine) {
    auto q = requestLine.find('?');
    return q == std::string::npos ? std::string() : requestLine.substr(q + 1, requestLine.rfind(' ') - q - 1);
}

} // namespace

// Each row replays one start of the game against a different reply. The accepted row must stay
// last: once bChecked is saved no further report goes out, so a row after it would send nothing
// and break the count of five.
TEST_F(AdServerTest, TheInstallReportGoesOutUntilTheServerSaysExactlyOK) {
    const struct {
        int status;
        const char* body;
        bool saved;
    } cases[] = {{200, "ok", false}, {200, "OK\n", false}, {200, " OK", false}, {404, "OK", false}, {200, "OK", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        server.route("/ads/flaginstall.php", {c.status, c.body, 0, false});
        client().setMac("device-id");
        pumpIdle();
        platform::LocalStore::closeAll(); // as at the next start
        EXPECT_EQ(platform::LocalStore::open("installChecker")->flag("bChecked"), c.saved);
    }
    // The four refused replies leave the flag unset, so the next setMac reports again; with the
    // accepted one that makes five requests.
    const int sent = requestsTo("/ads/flaginstall.php");
    EXPECT_EQ(sent, 5);
    // The query is compared whole, which pins the order of the fields and the rand value too. The
    // id leaves only as its MD5 hex, never as plain text.
    EXPECT_EQ(query(server.requests().back()),
              "gameid=35&gameAdId=qr9&md5=" + platform::md5Hex("device-id") + "&rand=1073741823");
    // Once acknowledged it never goes out again.
    client().setMac("device-id");
    pumpIdle();
    EXPECT_EQ(requestsTo("/ads/flaginstall.php"), sent);
    // The digest is set by setMac itself, not by the report: it is there although this last call
    // sent nothing.
    EXPECT_EQ(ads->getMac(), platform::md5Hex("device-id"));
    EXPECT_TRUE(traced("Result: OK"));
}

// "notset" is a marker that goes out as it is, not hashed. The second half needs the emptied
// store, because a saved bChecked would hold the report back, and it shows the two values parting:
// without consent the report says "notset" while getMac still holds the digest.
TEST_F(AdServerTest, TheDigestLeavesOnlyWithConsent) {
    client().setMac("notset");
    pumpIdle();
    EXPECT_NE(query(server.requests().back()).find("md5=notset&"), std::string::npos);
    EXPECT_EQ(ads->getMac(), "notset");
    // A player who has not opted in: the report says "notset" whatever the id.
    platform::LocalStore::open("installChecker")->clear();
    // The opt-out is made under a connector context, since outside one it need not change anything
    // (under _NOTHING the player stays opted in). The assertion below confirms that the refusal
    // outlasts the switch back to _IOS.
    DARavevEDI::context = DARavevEDI::_BRQLUMETRA;
    DARavevEDI::serviceTermsOptOut();
    DARavevEDI::context = DARavevEDI::_IOS;
    ASSERT_FALSE(DARavevEDI::isOptedIn());
    client().setMac("device-id");
    pumpIdle();
    EXPECT_NE(query(server.requests().back()).find("md5=notset&"), std::string::npos);
    EXPECT_EQ(ads->getMac(), platform::md5Hex("device-id"));
}

TEST_F(AdServerTest, EachAdRequestSendsItsFieldsAndTheRunningCount) {
    reply("");
    auto& c = client();
    auto parent = std::make_shared<platform::Sprite>();
    c.loadMoreGames(pause, resume); // does not count
    c.loadAdInformation(parent.get(), pause, resume, "", "mobile");
    c.loadAdInformation(parent.get(), pause, resume, "mobileads", "webqr");
    c.setMac("x"); // does not count either
    pumpIdle();
    std::vector<std::map<std::string, std::string>> ads;
    // The more-games and install requests land in the same list, so the ad requests are picked by
    // path; form(i) reads the body that belongs to request i.
    for (std::size_t i = 0; i < server.requests().size(); ++i) {
        if (server.requests()[i].find("getadv2.php") != std::string::npos) {
            ads.push_back(form(i));
        }
    }
    ASSERT_EQ(ads.size(), 2u);
    // They may reach the server in either order.
    std::sort(ads.begin(), ads.end(), [](auto& a, auto& b) { return a["count"] < b["count"]; });
    // A whole-map comparison also fails on an extra field. The empty location must be sent as an
    // empty field, not dropped. Sorting the counts as text is enough for "1" and "2".
    EXPECT_EQ(ads[0], (std::map<std::string, std::string>{{"gameid", "35"},
                                                          {"adversion", "1.3"},
                                                          {"platform", "mobile"},
                                                          {"hosturl", "app:"},
                                                          {"location", ""},
                                                          {"qrid", "qr9"},
                                                          {"count", "1"}}));
    EXPECT_EQ(ads[1]["platform"], "webqr");
    EXPECT_EQ(ads[1]["location"], "mobileads");
    EXPECT_EQ(ads[1]["count"], "2");
    // form() gives the decoded "app:", so the escaping on the wire can only be seen in the raw
    // bodies.
    const auto bodies = server.bodies();
    EXPECT_TRUE(std::any_of(bodies.begin(), bodies.end(),
                            [](const std::string& b) { return b.find("hosturl=app%3A") != std::string::npos; }));
}

// The reply is split at '&': the first field picks the case, the seventh is the provider and the
// eighth the more-games provider. Missing ones fall back to 3 and 1, so "9&x&x&a&b&c&42&2" gives
// 42 and 2, while "garbage" gives 3 and 1.
TEST_F(AdServerTest, FullScreenRepliesDecideTheProviderAndTheClickAddress) {
    const std::string click = encoded("/click?ad=4");
    const struct {
        std::string body;
        std::int32_t provider;
        std::int32_t moreGames;
        int resumes;
    } cases[] = {
        {"2&x&" + click + "&a&b&c", 3, 1, 0},        // six fields: nothing shown, nothing resumed
        {"2&x&" + click + "&a&b&c&junk&7", 3, 7, 0}, // a provider that is no number counts as missing
        {"1&x&x&a&b&c&100", 100, 1, 1},              // no ad: resume at once
        {"9&x&x&a&b&c&42&2", 42, 2, 0},              // an unknown provider shows nothing
        {"garbage", 3, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Reset for each row, unlike pauses, whose zero below therefore covers the rows before as
        // well.
        resumes = 0;
        reply(c.body);
        auto& ad = client();
        auto parent = std::make_shared<platform::Sprite>();
        ad.loadAdInformation(parent.get(), pause, resume, "", "mobile");
        pumpIdle();
        EXPECT_EQ(ad.fullscreenProvider(), c.provider);
        EXPECT_EQ(ad.moregamesProvider(), c.moreGames);
        EXPECT_EQ(resumes, c.resumes);
        EXPECT_EQ(pauses, 0);
        EXPECT_EQ(parent->numChildren(), 0u);
        advance(3000); // the show stopped the time-out: nothing more happens
        EXPECT_EQ(resumes, c.resumes);
    }
}

// The resume count runs on through the test, 1 to 4, so each way of ending must resume exactly
// once. An empty reply waits for the time-out; an HTTP error or a missing address resumes without
// the clock being moved.
TEST_F(AdServerTest, AnEmptyReplyOrAFailedRequestEndsInTheCloseAndTheResume) {
    auto& ad = client();
    auto parent = std::make_shared<platform::Sprite>();
    reply("");
    ad.loadAdInformation(parent.get(), pause, resume, "", "mobile");
    pumpIdle();
    EXPECT_EQ(resumes, 0);
    // 2999 and then 1 pin the time-out to exactly 3000 ms.
    advance(2999);
    EXPECT_EQ(resumes, 0);
    advance(1);
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(traced("adTimedOut"));
    // A failing server, a stalled one (the time-out), and no base address at all.
    server.route("/ads/getadv2.php", {500, "oops", 0, false});
    ad.loadAdInformation(parent.get(), pause, resume, "", "mobile300x250");
    pumpIdle();
    EXPECT_EQ(resumes, 2);
    EXPECT_TRUE(traced("cancelLoad error: HTTPStatusError"));
    server.route("/ads/getadv2.php", {200, "", 0, true});
    ad.loadAdInformation(parent.get(), pause, resume, "", "mobile");
    advance(3000);
    EXPECT_EQ(resumes, 3);
    platform::UrlLoader::reset();
    // The address is static, so clearing it also reaches the client already held in ad.
    ZarveAdServerMobile::baseAddress.clear();
    ad.loadAdInformation(parent.get(), pause, resume, "", "mobile");
    pumpIdle();
    EXPECT_EQ(resumes, 4);
}

// The second request starts at 2000, so its time-out is due at 5000. At 3500 the first one's 3000
// has passed without a resume; at 5000 a single resume comes for both requests.
TEST_F(AdServerTest, AReplacedTimeOutNoLongerFires) {
    server.route("/ads/getadv2.php", {200, "", 0, true}); // no reply: only the time-outs act
    auto& ad = client();
    auto parent = std::make_shared<platform::Sprite>();
    ad.loadAdInformation(parent.get(), pause, resume, "", "mobile");
    advance(2000);
    ad.loadAdInformation(parent.get(), pause, resume, "mobileads", "webqr");
    advance(1500); // the first request's 3000 ms have passed
    EXPECT_EQ(resumes, 0);
    advance(1500);
    EXPECT_EQ(resumes, 1);
}

// After the count, entries come in threes: image, click address and one more field. The count is
// only an upper limit: 1000000000 with two entries yields two. A refused address (file,
// javascript, a broken escape) keeps its place as an empty string, so later entries do not shift.
TEST_F(AdServerTest, ListCountsAreBoundedAndOnlyWebAddressesAreKept) {
    auto& ad = client();
    auto parent = std::make_shared<platform::Sprite>();
    const std::string img = encoded("/img/none.png");
    const std::string web = encoded("/c?i=1");
    const struct {
        std::string body;
        std::vector<std::string> clicks;
    } cases[] = {
        {"1000000000&" + img + "&" + web + "&z&" + img + "&" + encoded("/c?i=2"),
         {server.url("/c?i=1"), server.url("/c?i=2")}},
        {"x&" + img + "&" + web + "&z", {}},
        {"-3&" + img + "&" + web + "&z", {}},
        {"3&" + img + "&file%3A%2F%2F%2Fetc%2Fpasswd&z&" + img + "&javascript%3Aalert(1)&z&" + img + "&%E0%A4",
         {"", "", ""}},
        {"2&" + img, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        reply(c.body);
        ad.loadAdInformation(parent.get(), pause, resume, "mobileads", "mobile100x100");
        pumpIdle();
        // Compared as a prefix: the list may be longer than the row, and only its first entries
        // have to match.
        EXPECT_EQ(ad.adBarClickURLs().size() >= c.clicks.size(), true);
        EXPECT_EQ(std::vector<std::string>(ad.adBarClickURLs().begin(),
                                           ad.adBarClickURLs().begin() + static_cast<long>(c.clicks.size())),
                  c.clicks);
        EXPECT_EQ(ad.fullscreenProvider(), ZarveAdServerMobile::ZARVEADQR);
    }
    // At most 50 entries, however many the server sends.
    std::string many = "60";
    // Each pass adds one entry of three fields, with a lone encoded space as the image.
    for (int i = 0; i < 60; ++i) {
        many += "&%20&" + encoded("/c?n=" + std::to_string(i)) + "&z";
    }
    reply(many);
    ad.loadAdInformation(parent.get(), pause, resume, "mobileads", "mobile100x100");
    pumpIdle();
    EXPECT_EQ(ad.adBarClickURLs().size(), 50u);
    // Index 49 holds n=49, so the entries are kept from the front and the surplus is cut from the
    // end.
    EXPECT_EQ(ad.adBarClickURLs()[49], server.url("/c?n=49"));
}

TEST_F(AdServerTest, MoreGamesContinuesAtMostOnce) {
    auto& ad = client();
    int continued = 0;
    auto carryOn = [&] { ++continued; };
    server.route("/ads/getmgprovider.php", {200, "3&x", 0, false});
    ad.loadMoreGames(pause, carryOn);
    pumpIdle();
    EXPECT_EQ(ad.moregamesProvider(), 3);
    EXPECT_TRUE(traced("Chartboost show more Apps"));
    EXPECT_TRUE(traced("mgDataLoaded: 3&x"));
    EXPECT_TRUE(traced("HTTP Response: " + server.url("/ads/getmgprovider.php") + " : 200"));
    // Waiting out the full 3000 ms shows that the reply also stopped the time-out.
    advance(3000);
    EXPECT_EQ(continued, 0); // a reply never continues: nothing was paused
    const std::size_t last = server.requests().size() - 1;
    EXPECT_EQ(form(last), (std::map<std::string, std::string>{
                              {"gameid", "35"}, {"adversion", "1.3"}, {"platform", "mobile"}, {"hosturl", "app:"}}));
    // An empty reply sets the provider to 0; the 3 from the reply before is not kept.
    server.route("/ads/getmgprovider.php", {200, "", 0, false});
    ad.loadMoreGames(pause, carryOn);
    pumpIdle();
    EXPECT_EQ(ad.moregamesProvider(), 0);
    // The time-out continues; the error that follows it does not continue again.
    server.route("/ads/getmgprovider.php", {500, "", 300, false});
    ad.loadMoreGames(pause, carryOn);
    // The time-out continues the game first; pumpIdle then lets the late error arrive, which must
    // find nothing left to continue.
    advance(3000);
    EXPECT_EQ(continued, 1);
    pumpIdle();
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(pauses, 0);
}
