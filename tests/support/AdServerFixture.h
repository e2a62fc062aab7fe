#pragma once
// Shared set-up of the house ad-server tests: the local HTTP server as the ad server (scripts under /ads/,
// pictures under /img/), a fresh data folder, the virtual clock for the time-outs, a recorder in place of
// the browser, and the debug lines captured.
#include "platform/display/Bitmap.h"
#include "platform/native/Device.h"
#include "platform/net/UrlEncoding.h"
#include "platform/net/UrlLoader.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"
#include "services/connectors/ConnectorRandom.h"
#include "services/connectors/ZarveAdServerMobile.h"
#include "services/facade/DARavevEDI.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class AdServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::resetServices();
        platform::UrlLoader::reset();
        platform::Clock::useVirtual(true);
        platform::Device::reset();
        platform::Device::setURLOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        platform::LocalStore::closeAll();
        platform::LocalStore::setDataDir(dir.path());
        platform::NativeStage::instance().reset(1024, 600);
        platform::setDebugLogObserver([this](std::string_view line) { traces.emplace_back(line); });
        DARavevEDI::context = DARavevEDI::_IOS;
        ZarveAdServerMobile::baseAddress = server.url("/ads/");
        ZarveAdServerMobile::adCount = 0;
        connectors::setRandomSource([] { return 0.5; });
        server.route("/ads/flaginstall.php", {200, "OK", 0, false});
    }
    void TearDown() override {
        ads.reset();
        platform::UrlLoader::reset();
        platform::resetServices();
        platform::setDebugLogObserver(nullptr);
        platform::Device::reset();
        platform::Clock::useVirtual(false);
    }

    ZarveAdServerMobile& client() {
        ads = std::make_unique<ZarveAdServerMobile>(35, "cb-app", "cb-sig", 7, "qr9", "admob-int", "admob-banner");
        return *ads;
    }
    void reply(const std::string& body, int delayMs = 0) {
        server.route("/ads/getadv2.php", {200, body, delayMs, false});
    }

    // A picture of one colour served under /img/NAME.png; answers its address, encoded as the server sends it.
    std::string picture(const std::string& name, int w, int h, std::uint32_t argb = 0xff3080c0, int delayMs = 0) {
        platform::Bitmap b(w, h, argb);
        const std::string file = (dir.path() / (name + ".png")).string();
        b.savePng(file);
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        server.route("/img/" + name + ".png", {200, bytes, delayMs, false});
        return platform::encodeURIComponent(server.url("/img/" + name + ".png"));
    }
    std::string encoded(const std::string& path) { return platform::encodeURIComponent(server.url(path)); }

    // Runs frames (in real time, the virtual clock standing) until done() or the limit.
    void pumpUntil(const std::function<bool()>& done, int limitMs = 4000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (!done() && std::chrono::steady_clock::now() < end) {
            platform::runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Runs frames until every request has answered.
    void pumpIdle() {
        pumpUntil([] { return platform::UrlLoader::pending() == 0; });
        platform::runFrame();
        platform::runFrame();
    }
    // Moves the virtual clock on and runs the timers that fall due.
    void advance(double ms) {
        platform::Clock::advance(ms);
        platform::runFrame();
    }
    // The form fields of the n-th request the server received.
    std::map<std::string, std::string> form(std::size_t n) const {
        std::map<std::string, std::string> out;
        const std::string body = server.bodies().at(n);
        std::size_t start = 0;
        while (start <= body.size()) {
            auto amp = body.find('&', start);
            std::string pair = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
            auto eq = pair.find('=');
            out[pair.substr(0, eq)] = platform::decodeURIComponent(pair.substr(eq + 1)).value_or("?");
            if (amp == std::string::npos) {
                break;
            }
            start = amp + 1;
        }
        return out;
    }
    int requestsTo(const std::string& path) const {
        int n = 0;
        for (const auto& r : server.requests()) {
            n += r.find(" " + path) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    bool traced(const std::string& line) const { return std::find(traces.begin(), traces.end(), line) != traces.end(); }

    test_support::TempDir dir;
    test_support::LocalHttpServer server;
    std::unique_ptr<ZarveAdServerMobile> ads;
    std::vector<std::string> opened;
    std::vector<std::string> traces;
    int pauses = 0;
    int resumes = 0;
    ZarveAdServerMobile::Func pause = [this] { ++pauses; };
    ZarveAdServerMobile::Func resume = [this] { ++resumes; };
};
