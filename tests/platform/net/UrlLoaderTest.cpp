// URL loading against a real server on 127.0.0.1: own answers to own functions, failures as "ERROR: ".
#include "platform/net/UrlLoader.h"
#include "platform/runtime/Services.h"
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <thread>

using platform::UrlLoader;
using test_support::LocalHttpServer;

namespace {

// Each test has its own local server and a loader reset before and after. Callbacks run while
// frames are pumped, so a test starts its requests, pumps, and then checks what the callbacks
// stored.
class UrlLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::resetServices();
        UrlLoader::reset();
    }
    // Runs before the members are destroyed, so the loader is reset while the server still exists.
    void TearDown() override {
        UrlLoader::reset();
        platform::resetServices();
    }

    // Runs frames until every request has answered (or the wall-clock limit passes).
    void pumpUntilIdle(int limitMs = 5000) {
        // Reaching the limit is not a failure here; the function just returns, and the test's own
        // checks have to notice the missing answer.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (std::chrono::steady_clock::now() < end) {
            platform::runFrame();
            if (UrlLoader::pending() == 0) {
                platform::runFrame(); // refused addresses answer through posted work
                return;
            }
            // Gives the transfers time to progress instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    LocalHttpServer server;
};

} // namespace

TEST_F(UrlLoaderTest, TwoRequestsBackToBackAnswerTheirOwnFunctionsInArrivalOrder) {
    // The 150 holds this reply back, so the request started second finishes first and the order
    // becomes c, s.
    server.route("/settings", {200, "settings body", 150, false});
    server.route("/coupon", {200, "coupon body", 0, false});
    std::vector<std::string> order;
    std::map<std::string, std::string> got;
    UrlLoader::load(server.url("/settings"), [&](const std::string& t) {
        got["settings"] = t;
        order.push_back("s");
    });
    UrlLoader::load(server.url("/coupon"), [&](const std::string& t) {
        got["coupon"] = t;
        order.push_back("c");
    });
    pumpUntilIdle();
    EXPECT_EQ(got["settings"], "settings body");
    EXPECT_EQ(got["coupon"], "coupon body");
    EXPECT_EQ(order, (std::vector<std::string>{"c", "s"}));
}

TEST_F(UrlLoaderTest, AnswersNeverArriveInsideTheStartingCall) {
    server.route("/a", {200, "x", 0, false});
    int calls = 0;
    UrlLoader::load(server.url("/a"), [&](const std::string&) { ++calls; });
    // A refused address also answers through its callback, and just as late as a real transfer, so
    // callers need to handle only one way of being told.
    UrlLoader::load("file:///etc/passwd", [&](const std::string&) { ++calls; });
    EXPECT_EQ(calls, 0);
    pumpUntilIdle();
    EXPECT_EQ(calls, 2);
}

struct FailureCase {
    const char* name;
    // A function, because most addresses can be built only from the fixture's running server.
    // Lambdas without captures convert to this pointer.
    std::string (*url)(const LocalHttpServer&);
    const char* mention; // a word the reason must contain
};

TEST_F(UrlLoaderTest, FailuresAnswerErrorTexts) {
    server.route("/missing", {404, "not here", 0, false});
    server.route("/broken", {500, "oops", 0, false});
    const FailureCase cases[] = {
        {"404", [](const LocalHttpServer& s) { return s.url("/missing"); }, "404"},
        {"500", [](const LocalHttpServer& s) { return s.url("/broken"); }, "500"},
        {"refused port",
         [](const LocalHttpServer&) {
             return "http://127.0.0.1:" + std::to_string(LocalHttpServer::refusedPort()) + "/";
         },
         "IOError"},
        {"file address", [](const LocalHttpServer&) { return std::string("file:///etc/hosts"); }, "http"},
        {"other scheme", [](const LocalHttpServer&) { return std::string("ftp://127.0.0.1/x"); }, "http"},
        {"blank inside", [](const LocalHttpServer& s) { return s.url("/a b"); }, "http"},
    };
    for (const auto& c : cases) {
        // Empty until the callback runs, which tells no answer from an empty one. The callback
        // refers to these locals, so the pump has to finish the request before the next case
        // begins.
        std::optional<std::string> answer;
        int answers = 0;
        UrlLoader::load(c.url(server), [&](const std::string& t) {
            answer = t;
            ++answers;
        });
        pumpUntilIdle();
        ASSERT_TRUE(answer.has_value()) << c.name;
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the answer begins with the prefix.
        EXPECT_EQ(answer->rfind("ERROR: ", 0), 0u) << c.name << ": " << *answer;
        EXPECT_NE(answer->find(c.mention), std::string::npos) << c.name << ": " << *answer;
        EXPECT_EQ(answers, 1) << c.name;
    }
}

// A successful body may itself start with "ERROR: ". It arrives unchanged, line break included, so
// the text alone cannot tell it from a failure; fetch reports success separately.
TEST_F(UrlLoaderTest, ABodyThatSaysErrorIsPassedUnchanged) {
    server.route("/code", {200, "ERROR: code already used\n", 0, false});
    std::string answer;
    UrlLoader::load(server.url("/code"), [&](const std::string& t) { answer = t; });
    pumpUntilIdle();
    EXPECT_EQ(answer, "ERROR: code already used\n");
}

TEST_F(UrlLoaderTest, AStalledReplyEndsWithAnErrorAfterTheTimeOut) {
    // The last field makes the server stall, so the loader's 300 ms time-out has to end the
    // request. The 3000 ms pump limit leaves ample room for that.
    server.route("/stall", {200, "", 0, true});
    UrlLoader::setTimeoutMs(300);
    std::string answer;
    auto start = std::chrono::steady_clock::now();
    UrlLoader::load(server.url("/stall"), [&](const std::string& t) { answer = t; });
    pumpUntilIdle(3000);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(answer.rfind("ERROR: TimeoutError", 0), 0u) << answer;
    // Slightly under 300 to leave slack for clock rounding.
    EXPECT_GE(took, std::chrono::milliseconds(290));
    EXPECT_EQ(UrlLoader::timeoutMs(), 300);
}

TEST_F(UrlLoaderTest, PostAndOwnerBinding) {
    server.route("/p", {200, "posted", 0, false});
    std::string answer;
    UrlLoader::load(
        server.url("/p"), [&](const std::string& t) { answer = t; }, "POST");
    bool heard = false;
    {
        // The block ends this owner before a frame is pumped, so its callback has to stay silent.
        // The request still reaches the server, which is why two are counted below.
        platform::OwnerToken owner = platform::makeOwnerToken();
        UrlLoader::load(
            server.url("/p"), [&](const std::string&) { heard = true; }, "GET", owner);
    } // the owner is gone before the answer arrives
    pumpUntilIdle();
    EXPECT_EQ(answer, "posted");
    EXPECT_FALSE(heard);
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 2u);
    // Both requests are under way together, so either may reach the server first.
    EXPECT_TRUE(reqs[0].rfind("POST /p", 0) == 0 || reqs[1].rfind("POST /p", 0) == 0);
}

// The scheme is matched without regard to case, and a line break anywhere in the address refuses
// it.
TEST(UrlLoaderAddress, OnlyHttpAndHttps) {
    EXPECT_TRUE(UrlLoader::isLoadableUrl("http://a.b/c?d=1"));
    EXPECT_TRUE(UrlLoader::isLoadableUrl("HTTPS://a.b/"));
    EXPECT_FALSE(UrlLoader::isLoadableUrl("file:///x"));
    EXPECT_FALSE(UrlLoader::isLoadableUrl("javascript:alert(1)"));
    EXPECT_FALSE(UrlLoader::isLoadableUrl("http://a.b/\nx"));
    EXPECT_FALSE(UrlLoader::isLoadableUrl(""));
}

namespace {

// With endless set to 1 or 2 the body count is not used, as the server then produces the reply by
// itself.
struct BoundCase {
    const char* what;
    int endless;       // 0: the body below; 1: endless; 2: endless after a length of 1 GB
    std::size_t body;  // bytes of the answer
    std::size_t bound; // 0: the loader's default bound
    bool fails;
};

} // namespace

// The answer is held only up to its request's bound: an endless or too long answer ends at once with an error,
// long before the time-out, and the server sees the connection closed.
TEST_F(UrlLoaderTest, AnAnswerPastItsBoundStopsTheTransferAtOnce) {
    // 65536 bytes. The last two cases sit on the edge: 65536 bytes pass, 65537 fail.
    const std::size_t k64 = 64 * 1024;
    const BoundCase cases[] = {
        {"endless, 64 KiB bound", 1, 0, k64, true},
        {"endless, the default bound", 1, 0, 0, true},
        {"1 GB announced", 2, 0, k64, true},
        {"exactly the bound", 0, k64, k64, false},
        {"one byte past the bound", 0, k64 + 1, k64, true},
    };
    // Longer than the 15000 ms pump limit below, so an answer that arrives within the pump cannot
    // be owed to the time-out.
    UrlLoader::setTimeoutMs(20000);
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.endless != 0) {
            server.endless("/big", c.endless == 2);
        } else {
            server.route("/big", {200, std::string(c.body, 'a'), 0, false});
        }
        platform::UrlRules rules;
        if (c.bound != 0) {
            rules.maxBytes = c.bound;
        }
        // Read back from the rules so that a case with bound 0 checks against the default value.
        const std::size_t bound = rules.maxBytes;
        std::optional<std::string> answer;
        // The counter runs on across cases, so each case compares with the value it started from.
        const int endedBefore = server.endlessRepliesEnded();
        UrlLoader::load(
            server.url("/big"), [&](const std::string& t) { answer = t; }, "GET", {}, rules);
        pumpUntilIdle(15000);
        ASSERT_TRUE(answer.has_value());
        if (!c.fails) {
            EXPECT_EQ(answer->size(), bound);
            continue;
        }
        // The message names the bound in bytes, 65536 for the 64 KiB cases.
        EXPECT_EQ(*answer, "ERROR: IOError: the answer is larger than " + std::to_string(bound) + " bytes");
        if (c.endless != 0) {
            // The server notices the closed connection in its own time, possibly after the answer
            // is in, so this waits up to 500 times 10 ms, about 5 seconds.
            for (int i = 0; i < 500 && server.endlessRepliesEnded() == endedBefore; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            EXPECT_GT(server.endlessRepliesEnded(), endedBefore) << "the loader still holds the connection";
        }
    }
    // 64 MiB, checked once after all cases have run; far below the 1 GB that one of them
    // announces.
    EXPECT_LT(server.endlessBytesSent(), std::size_t{64} << 20) << "far more was received than any bound";
}

TEST_F(UrlLoaderTest, RedirectsAreFollowedAsTheRequestsRulesAllow) {
    const std::string otherHost = "http://localhost:" + std::to_string(server.port()) + "/new";
    server.route("/new", {200, "moved here", 0, false});
    server.redirect("/old", 302, "/new");
    server.redirect("/away", 302, otherHost);
    // Leaves the web altogether, so even the rule that accepts any web address refuses it.
    server.redirect("/file", 301, "file:///etc/passwd");
    // Points to itself, so nothing but the limit on redirects ends it.
    server.redirect("/loop", 302, "/loop");
    using R = platform::UrlRules::Redirects;
    struct Case {
        const char* path;
        R rule;
        const char* answer; // the whole answer, or the start of an error
    };
    const Case cases[] = {
        {"/old", R::SameHost, "moved here"},
        {"/old", R::AnyWebAddress, "moved here"},
        {"/away", R::SameHost, "ERROR: SecurityError: the server redirected to another host (localhost)"},
        {"/away", R::AnyWebAddress, "moved here"},
        {"/file", R::AnyWebAddress, "ERROR: SecurityError"},
        {"/loop", R::SameHost, "ERROR: IOError: more than 5 redirects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.rule == R::SameHost ? " same host" : " any address"));
        platform::UrlRules rules;
        rules.redirects = c.rule;
        std::string answer;
        int answers = 0;
        UrlLoader::load(
            server.url(c.path),
            [&](const std::string& t) {
                answer = t;
                ++answers;
            },
            "GET", {}, rules);
        pumpUntilIdle();
        EXPECT_EQ(answer.rfind(c.answer, 0), 0u) << answer;
        // A followed redirect is still one request to the caller: the callback runs once, with the
        // final outcome.
        EXPECT_EQ(answers, 1);
    }
}

// Calls the redirect check directly, with no server or frames. An empty result allows the
// redirect; otherwise the text is the reason. Under SameHost the host has to be equal apart from
// case, and going from http to https is allowed but not back.
TEST(UrlLoaderRedirect, SameHostRefusesAnotherHostAndADowngrade) {
    using R = platform::UrlRules::Redirects;
    struct Case {
        const char* from;
        const char* to;
        bool sameHostAllows;
        bool anyAllows;
    };
    const Case cases[] = {
        {"https://s.example/a", "https://s.example/b", true, true},
        {"http://s.example/a", "https://S.Example/b", true, true},
        {"https://s.example/a", "http://s.example/b", false, true},
        {"https://s.example/a", "https://evil.example/b", false, true},
        {"https://s.example/a", "https://s.example.evil.example/b", false, true},
        {"https://s.example/a", "https://s.example@evil.example/b", false, true},
        {"https://s.example/a", "file:///etc/passwd", false, false},
        {"https://s.example/a", "ftp://s.example/x", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(UrlLoader::refusedRedirect(c.from, c.to, R::SameHost).empty(), c.sameHostAllows);
        EXPECT_EQ(UrlLoader::refusedRedirect(c.from, c.to, R::AnyWebAddress).empty(), c.anyAllows);
    }
    EXPECT_EQ(UrlLoader::refusedRedirect("https://s.example/", "http://s.example/", R::SameHost),
              "SecurityError: the server redirected from https to http");
}

// Unlike load, fetch passes a response with separate success flag, status, body and error fields,
// so each kind of failure can be checked without parsing text.
TEST_F(UrlLoaderTest, FetchPostsABodyAndTellsWhatFailed) {
    server.route("/form", {200, "ok", 0, false});
    server.route("/gone", {404, "missing page", 0, false});
    server.redirect("/jump", 302, "file:///etc/hosts");
    std::map<std::string, platform::UrlResponse> got;
    // Makes a callback that stores its response under a name, since the answers may come in any
    // order. The name is captured by value because the callback outlives this call; the map is
    // captured by reference and has to outlive the pump.
    auto keep = [&](const std::string& name) {
        return [&got, name](const platform::UrlResponse& a) { got[name] = a; };
    };
    platform::UrlRequest post;
    post.method = "POST";
    post.body = "a=1&b=x%20y";
    post.contentType = "application/x-www-form-urlencoded";
    UrlLoader::fetch(server.url("/form?x=1"), post, keep("form"));
    platform::UrlRequest capped;
    // The 404 page has 12 bytes, so with a bound of 1 the size error is reported instead of the
    // status error.
    capped.rules.maxBytes = 1;
    UrlLoader::fetch(server.url("/gone"), capped, keep("big"));
    UrlLoader::fetch(server.url("/gone"), {}, keep("gone"));
    UrlLoader::fetch(server.url("/jump"), {}, keep("jump"));
    UrlLoader::fetch("javascript:alert(1)", {}, keep("script"));
    pumpUntilIdle();
    EXPECT_TRUE(got["form"].ok);
    EXPECT_EQ(got["form"].body, "ok");
    EXPECT_EQ(got["form"].status, 200);
    const auto bodies = server.bodies();
    // The body arrives exactly as given: the %20 is not encoded a second time.
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), "a=1&b=x%20y"), bodies.end());
    EXPECT_EQ(got["big"].errorKind, "IOError");
    EXPECT_NE(got["big"].errorText.find("larger"), std::string::npos);
    EXPECT_EQ(got["gone"].errorKind, "HTTPStatusError");
    EXPECT_EQ(got["gone"].status, 404);
    EXPECT_EQ(got["jump"].errorKind, "SecurityError");
    // The status is that of the redirect reply itself, as its target was refused and not loaded.
    EXPECT_EQ(got["jump"].status, 302);
    // Refused for its scheme, with the same error kind as a forbidden redirect.
    EXPECT_EQ(got["script"].errorKind, "SecurityError");
}
