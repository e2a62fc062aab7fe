// The ad-service loader against the local server: the version request and its time-out, the module's
// origin and integrity checks, and that no load ever ends with a module run.
#include "services/connectors/VoskAdsAPI.h"
#include "platform/digest/Digest.h"
#include "tests/support/AdServerFixture.h"

namespace {

// Gives each test working settings and a module that passes the checks, so a test changes only
// what it wants to see fail. The loader's settings are static and outlive a test, which is why
// SetUp assigns them again each time.
class VoskTest : public AdServerTest {
protected:
    void SetUp() override {
        AdServerTest::SetUp();
        VoskAdsAPI::origin = server.url("");
        // The digest is taken from the same bytes the server hands out, so the integrity check
        // passes unless a test changes one of the two.
        VoskAdsAPI::integrity = platform::sha256Hex(module);
        server.route("/mod/api.swf", {200, module, 0, false});
        // The loader reads this rate when a load starts. The helper load() then sets 60, so
        // finding 24 afterwards shows that the rate was put back.
        stage().setFrameRate(24);
    }
    static platform::NativeStage& stage() { return platform::NativeStage::instance(); }
    void version(const std::string& body, int delayMs = 0, bool stall = false) {
        server.route("/api/version.dat", {200, body, delayMs, stall});
    }
    void load() {
        // Every outcome is appended, not just the last one kept, so a load that reported twice
        // would show as two entries.
        VoskAdsAPI::loadAPI(stage(), [this](bool ok) { outcomes.push_back(ok); });
        stage().setFrameRate(60); // the game runs on meanwhile
    }
    // Waits for the load's outcome (the module and version requests run in real time).
    void settle() {
        // Pumping goes on after the first outcome, so that a second one or a late request would
        // still turn up before the test checks.
        pumpUntil([&] { return !outcomes.empty(); });
        pumpIdle();
    }
    // The version answer is a list of fields parted by "&": first the module's address, then its
    // version.
    std::string moduleLine() const { return server.url("/mod/api.swf") + "&1.2"; }
    const std::string module = "module bytes of the ad service";
    std::vector<bool> outcomes;
};

} // namespace

TEST_F(VoskTest, AModuleThatPassesEveryCheckStillEndsWithoutAnInterface) {
    // A third field is allowed and has no effect on the requests checked below.
    version(moduleLine() + "&ignored");
    load();
    settle();
    // The address, the digest and the download are all in order, yet the outcome is false and api
    // stays null, because no module is ever run.
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(VoskAdsAPI::api, nullptr);
    EXPECT_EQ(stage().frameRate(), 24); // back to the rate read at the start
    EXPECT_TRUE(traced("Started timeout timer."));
    EXPECT_TRUE(traced("versionLoaderComplete"));
    EXPECT_TRUE(traced("VoskAds API Loader: Attempting to load server API (" + server.url("/mod/api.swf") +
                       "?version=1.2&rand=4999999)"));
    EXPECT_TRUE(traced("httpStatus: 200"));
    EXPECT_TRUE(traced("loadComplete"));
    EXPECT_TRUE(traced("VoskAdsAPI: Error loading server API (api does not exist)"));
    EXPECT_TRUE(traced("apiFailed()"));
    // The version request carried a random real, the module request the version and a rand.
    auto reqs = server.requests();
    // A fatal check, as both entries are read by index next.
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0], "GET /api/version.dat?v=4999999.5 HTTP/1.1");
    EXPECT_EQ(reqs[1], "GET /mod/api.swf?version=1.2&rand=4999999 HTTP/1.1");
    // finished() sets the rate read at the start back.
    stage().setFrameRate(30);
    VoskAdsAPI::finished();
    EXPECT_EQ(stage().frameRate(), 24);
    EXPECT_TRUE(traced("Restoring frame rate to: 24 from 30"));
}

TEST_F(VoskTest, EveryBadAnswerFailsTheLoadOnce) {
    // The host is the same and only the port differs, which is enough to make it another origin.
    const std::string elsewhere = "http://127.0.0.1:" + std::to_string(test_support::LocalHttpServer::refusedPort());
    // This module lies on the right origin but has other bytes, so it passes the address check and
    // fails only at the digest.
    server.route("/mod/other.swf", {200, "another module", 0, false});
    // The last column tells how far a load got: 1 means it stopped after the version answer
    // without asking for the module, 2 means the module was requested as well.
    const struct {
        std::string version;
        const char* line;
        int requests;
    } cases[] = {
        {server.url("/mod/api.swf"), "Invalid parameters length in versionLoaderComplete(...)", 1},
        {"", "Invalid parameters length in versionLoaderComplete(...)", 1},
        {elsewhere + "/mod/api.swf&1", "VoskAdsAPI: the module does not lie on the ad service's origin: ", 1},
        {"https://127.0.0.1/mod/api.swf&1", "VoskAdsAPI: the module does not lie on the ad service's origin: ", 1},
        {"file:///etc/hosts&1", "VoskAdsAPI: the module does not lie on the ad service's origin: ", 1},
        {server.url("/mod/other.swf") + "&1", "VoskAdsAPI: the module does not match its integrity value", 2},
        {server.url("/mod/missing.swf") + "&1", "loadError: HTTPStatusError: the server answered status 404", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // The server keeps its list of requests across the rounds, so each case counts from here.
        const std::size_t before = server.requests().size();
        outcomes.clear();
        traces.clear();
        version(c.version);
        load();
        settle();
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        EXPECT_EQ(stage().frameRate(), 24);
        // Only the start of the trace is compared, since some lines go on with details such as the
        // address.
        EXPECT_TRUE(
            std::any_of(traces.begin(), traces.end(), [&](const std::string& t) { return t.rfind(c.line, 0) == 0; }));
        EXPECT_EQ(server.requests().size() - before, static_cast<std::size_t>(c.requests));
        // The digest is checked before this trace is written, so a module with the wrong bytes
        // never gets this far.
        EXPECT_FALSE(traced("loadComplete"));
        // The checks above don't stop the loop, so the starting rate is set again in case this
        // round left another one.
        stage().setFrameRate(24);
    }
}

TEST_F(VoskTest, TheVersionRequestTimesOutButTheModuleDoesNot) {
    version(moduleLine(), 300);
    load();
    // The limit is 3000 ms: one step short of it nothing has been reported, and the next
    // millisecond fails the load.
    advance(2999);
    EXPECT_TRUE(outcomes.empty());
    advance(1);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(traced("timed out"));
    pumpIdle(); // the late version answer starts nothing
    EXPECT_EQ(outcomes.size(), 1u);
    // The version answer that came after the time-out must not lead to a module request.
    EXPECT_EQ(requestsTo("/mod/api.swf"), 0);
    // A slow module is waited for: the time-out only covers the version request.
    outcomes.clear();
    version(moduleLine());
    server.route("/mod/api.swf", {200, module, 300, false});
    load();
    // Waiting for the module request makes sure that the version stage is over. Advancing the time
    // earlier could set off the version time-out instead.
    pumpUntil([&] { return requestsTo("/mod/api.swf") == 1; });
    // This is well past the 3000 ms limit, so a timer still running would have ended the load.
    advance(5000);
    EXPECT_TRUE(outcomes.empty());
    settle();
    EXPECT_TRUE(traced("loadComplete"));
}

TEST_F(VoskTest, ItFailsClosedWithoutItsSettingsAndIgnoresACallWhileLoading) {
    VoskAdsAPI::integrity.clear();
    version(moduleLine());
    load();
    settle();
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(traced("Security Erro: the ad service's origin or its module's integrity value is not set"));
    // The settings are checked before anything is sent, so not even the version request goes out.
    EXPECT_EQ(server.requests().size(), 0u);
    // With the digest valid again, the next failure can come only from the origin, which is plain
    // http on a host other than the local one.
    VoskAdsAPI::integrity = platform::sha256Hex(module);
    VoskAdsAPI::origin = "http://ads.example";
    outcomes.clear();
    load();
    settle();
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    // A second call while a load runs changes nothing.
    VoskAdsAPI::origin = server.url("");
    outcomes.clear();
    // The delay keeps the first load running while the second call is made.
    version(moduleLine(), 200);
    load();
    bool second = false;
    VoskAdsAPI::loadAPI(stage(), [&](bool) { second = true; });
    settle();
    EXPECT_EQ(outcomes.size(), 1u);
    // The second call is dropped, not queued: its callback isn't run, even when the first load
    // ends.
    EXPECT_FALSE(second);
}

TEST(VoskOrigin, SecureOriginsAndAddressesOnThem) {
    // An origin is a scheme and host with an optional port and no path. The scheme may be in
    // capitals, and plain http passes here only for the local address; empty text and a blank in
    // the host are refused.
    const std::pair<const char*, bool> origins[] = {
        {"https://ads.example", true},   {"HTTPS://ads.example", true},    {"http://ads.example", false},
        {"http://127.0.0.1:8080", true}, {"https://ads.example/p", false}, {"", false},
        {"https://ads example", false},
    };
    for (const auto& [o, ok] : origins) {
        EXPECT_EQ(VoskAdsAPI::secureOrigin(o), ok) << o;
    }
    VoskAdsAPI::origin = "https://ads.example";
    // Starting with the origin's text is not enough, because the host could go on after it or turn
    // out to be a user name before "@". The host is compared without regard to case, while another
    // scheme, another port or a missing path is refused.
    const std::pair<const char*, bool> urls[] = {
        {"https://ads.example/m.swf", true},
        {"https://ADS.example/m.swf", true},
        {"https://ads.example.evil.com/m", false},
        {"https://ads.example@evil.com/m", false},
        {"http://ads.example/m", false},
        {"https://ads.example:444/m", false},
        {"https://ads.example", false},
        {"javascript:https://ads.example/", false},
    };
    for (const auto& [u, ok] : urls) {
        EXPECT_EQ(VoskAdsAPI::onOrigin(u), ok) << u;
    }
}
