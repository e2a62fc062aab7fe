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

class UrlLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::resetServices();
        UrlLoader::reset();
    }
    void TearDown() override {
        UrlLoader::reset();
        platform::resetServices();
    }

    // Runs frames until every request has answered (or the wall-clock limit passes).
    void pumpUntilIdle(int limitMs = 5000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (std::chrono::steady_clock::now() < end) {
            platform::runFrame();
            if (UrlLoader::pending() == 0) {
                platform::runFrame(); // refused addresses answer through posted work
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    LocalHttpServer server;
};

} // namespace

TEST_F(UrlLoaderTest, TwoRequestsBackToBackAnswerTheirOwnFunctionsInArrivalOrder) {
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
    UrlLoader::load("file:///etc/passwd", [&](const std::string&) { ++calls; });
    EXPECT_EQ(calls, 0);
    pumpUntilIdle();
    EXPECT_EQ(calls, 2);
}

struct FailureCase {
    const char* name;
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
        std::optional<std::string> answer;
        int answers = 0;
        UrlLoader::load(c.url(server), [&](const std::string& t) {
            answer = t;
            ++answers;
        });
        pumpUntilIdle();
        ASSERT_TRUE(answer.has_value()) << c.name;
        EXPECT_EQ(answer->rfind("ERROR: ", 0), 0u) << c.name << ": " << *answer;
        EXPECT_NE(answer->find(c.mention), std::string::npos) << c.name << ": " << *answer;
        EXPECT_EQ(answers, 1) << c.name;
    }
}

TEST_F(UrlLoaderTest, ABodyThatSaysErrorIsPassedUnchanged) {
    server.route("/code", {200, "ERROR: code already used\n", 0, false});
    std::string answer;
    UrlLoader::load(server.url("/code"), [&](const std::string& t) { answer = t; });
    pumpUntilIdle();
    EXPECT_EQ(answer, "ERROR: code already used\n");
}

TEST_F(UrlLoaderTest, AStalledReplyEndsWithAnErrorAfterTheTimeOut) {
    server.route("/stall", {200, "", 0, true});
    UrlLoader::setTimeoutMs(300);
    std::string answer;
    auto start = std::chrono::steady_clock::now();
    UrlLoader::load(server.url("/stall"), [&](const std::string& t) { answer = t; });
    pumpUntilIdle(3000);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(answer.rfind("ERROR: TimeoutError", 0), 0u) << answer;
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
        platform::OwnerToken owner = platform::makeOwnerToken();
        UrlLoader::load(
            server.url("/p"), [&](const std::string&) { heard = true; }, "GET", owner);
    } // the owner is gone before the answer arrives
    pumpUntilIdle();
    EXPECT_EQ(answer, "posted");
    EXPECT_FALSE(heard);
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_TRUE(reqs[0].rfind("POST /p", 0) == 0 || reqs[1].rfind("POST /p", 0) == 0);
}

TEST(UrlLoaderAddress, OnlyHttpAndHttps) {
    EXPECT_TRUE(UrlLoader::isLoadableUrl("http://a.b/c?d=1"));
    EXPECT_TRUE(UrlLoader::isLoadableUrl("HTTPS://a.b/"));
    EXPECT_FALSE(UrlLoader::isLoadableUrl("file:///x"));
    EXPECT_FALSE(UrlLoader::isLoadableUrl("javascript:alert(1)"));
    EXPECT_FALSE(UrlLoader::isLoadableUrl("http://a.b/\nx"));
    EXPECT_FALSE(UrlLoader::isLoadableUrl(""));
}
