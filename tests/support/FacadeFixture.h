#pragma once
// Shared set-up of the facade's tests: a fresh data folder, the facade's debug lines captured, and the
// start-up options the game's entry class hands over.
#include "platform/native/Device.h"
#include "platform/runtime/DebugLog.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"
#include "services/facade/DARavevEDI.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::resetServices();
        platform::Device::reset();
        platform::LocalStore::closeAll();
        platform::LocalStore::setDataDir(dir.path());
        platform::setDebugLogObserver([this](std::string_view line) {
            const std::string prefix = "DARavevEDI: ";
            if (line.substr(0, prefix.size()) == prefix) {
                facadeLines.emplace_back(line.substr(prefix.size()));
            }
            allLines.emplace_back(line);
        });
        platform::NativeStage::instance().reset(1024, 600);
    }
    void TearDown() override { platform::setDebugLogObserver(nullptr); }

    // The desktop device, or one that calls itself something else.
    static void device(const std::string& versionText, int w = 1920, int h = 1080) {
        platform::DeviceInfo d;
        d.versionText = versionText;
        d.osText = "Linux 6.1";
        d.manufacturer = "Linux";
        d.languageCode = "en";
        d.screenWidth = w;
        d.screenHeight = h;
        platform::Device::setInfo(d);
    }

    static std::string productList() {
        return "qzmk_coinpack1,true,qzmk_coinpack2,true,qzmk_coinpack3,true,qzmk_coinpack3a,true,qzmk_coinpack4,"
               "true,qzmk_coinpack5,true,qzmk_coinpack6,true,qzmk_coinpack7,true,qzmk_diamondpack1,true,"
               "qzmk_diamondpack2,true,qzmk_diamondpack3,true,qzmk_diamondpack4,true,qzmk_diamondpack5,true,"
               "qzmk_diamondpack6,true,qzmk_coinpack1_04_2015,true,qzmk_coinpack2_04_2015,true,"
               "qzmk_coinpack3_04_2015,true,qzmk_coinpack4_04_2015,true,qzmk_coinpack5_04_2015,true";
    }

    // The options of the game's entry class, finishing into `labels`.
    DARavevEDIOptions entryOptions() {
        DARavevEDIOptions o;
        o.clip.kind = DARavevEDIClip::Kind::Sprite;
        o.context = DARavevEDI::_BRQLUMETRA;
        o.init_finished = [this](const std::string& label) { labels.push_back(label); };
        o.init_failed = [this] { ++failures; };
        o.resolution = "1024x600";
        o.gameslug = "orvandelle";
        o.voskadsgameid = 12;
        o.zarveadsgameid = 35;
        o.brq_package_id = "air.com.example.test";
        o.game_version = "1";
        o.product_ids = productList();
        o.skip_splash = true;
        o.skip_ads = true;
        return o;
    }

    // Index of the first facade line equal to text (-1 when none).
    int lineIndex(const std::string& text) const {
        auto it = std::find(facadeLines.begin(), facadeLines.end(), text);
        return it == facadeLines.end() ? -1 : static_cast<int>(it - facadeLines.begin());
    }
    bool hasLine(const std::string& text) const { return lineIndex(text) >= 0; }

    // Every line was logged, in this order (other lines may come between).
    void expectInOrder(const std::vector<std::string>& order) const {
        int last = -1;
        for (const auto& line : order) {
            int at = lineIndex(line);
            EXPECT_GT(at, last) << line;
            last = at;
        }
    }

    test_support::TempDir dir;
    std::vector<std::string> facadeLines;
    std::vector<std::string> allLines;
    std::vector<std::string> labels;
    int failures = 0;
};
