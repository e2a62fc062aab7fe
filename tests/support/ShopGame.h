#pragma once
// The whole game started for the shop's and the get-coins dialog's tests: on this desktop (no store, no
// video), or on Google Play with the fake store component, whose every pack sells at its storePrice (or what
// `prices` answers); the game's own start-up options with a test licence key. Buttons are pressed through their
// callbacks, as a tap on them does.
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/native/Device.h"
#include "services/connectors/Lumetra.h"
#include "src/common/dialogs/cCoupon.h"
#include "src/common/dialogs/cPackCredit.h"
#include "src/common/dialogs/cShopPacks.h"
#include "src/utils/cEconomyLinks.h"
#include "src/zelMainStub.h"
#include "tests/support/FakeNativeExtension.h"
#include "tests/support/GameFixture.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class ShopGame : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        platform::Device::reset();
        // What the game would have played and reported, recorded on top of sending it on.
        const auto play = cEconomyLinks::playSfx;
        cEconomyLinks::playSfx = [this, play](const std::string& name) {
            sounds.push_back(name);
            play(name);
        };
        const auto report = cEconomyLinks::reportGameEvent;
        cEconomyLinks::reportGameEvent = [this, report](const std::string& name, const std::string& value) {
            events.emplace_back(name, value);
            report(name, value);
        };
    }
    void TearDown() override {
        GameFixture::TearDown();
        store.reset();
        platform::Device::reset();
        zelMainStub::licenseKey = ZENDRAL_LICENSE_KEY;
        cEconomyLinks::reset();
    }

    // The game on Google Play with the fake store; every other query of the component answers no unless
    // `adjust` scripts it before the game starts.
    void startWithStore(const std::function<void(test_support::FakeNativeExtension&)>& adjust = {}) {
        platform::DeviceInfo d;
        d.versionText = "Android 13";
        d.osText = "Linux 6.1";
        d.manufacturer = "Linux";
        d.languageCode = "en";
        d.screenWidth = 1920;
        d.screenHeight = 1080;
        platform::Device::setInfo(d);
        store = std::make_unique<test_support::FakeNativeExtension>(Lumetra::EXTENSION_ID);
        store->statusAfter("requiresDataConsentOptIn", "onServiceOptInNotRequired");
        store->answer("isPurchasingSupported", true);
        store->answer("getPurchaseDisplayPrice", [this](const platform::NativeArgs& a) {
            const std::string id = std::get<std::string>(a[0]);
            return platform::NativeValue{prices ? prices(id) : storePrice(id)};
        });
        if (adjust) {
            adjust(*store);
        }
        zelMainStub::licenseKey = "test-key";
        start();
        frames(30); // the start's consumes are asked
        // The store answers every consume of the start (none of those packs is owned).
        for (std::size_t i = 0; i < zelMainStub::CONSUME_LIST.size(); ++i) {
            store->emit("onConsumeFailed");
            frames(2);
        }
        store->clearCalls();
    }

    // The fake store's price of a pack: its US price in euros, less a tenth ("0,89 €" for 99 cents).
    static std::string storePrice(const std::string& productId) {
        const cShopPacks::Row* row = cShopPacks::findProduct(productId);
        const int cents = row ? row->usCents * 9 / 10 : 0;
        const std::string rest = std::to_string(100 + cents % 100).substr(1);
        return std::to_string(cents / 100) + "," + rest + " \u20ac";
    }

    // Frames until done answers true, for at most `seconds` of real time (answers of a server on this
    // machine come on a later frame, whenever its thread has sent them).
    bool framesUntil(const std::function<bool()>& done, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    void press(const std::shared_ptr<zelDialog>& dialog, const std::string& id) {
        auto button = dialog->getButtonPointer(id);
        ASSERT_TRUE(button) << id;
        button->cbFunc(id);
    }
    // A button of a shop block ("coins_block", ...), found by its identifier.
    std::shared_ptr<zelButton> blockButton(const char* block, const std::string& id) {
        auto sprite = scene()->coinStore->getSpritePointer(block);
        return sprite ? sprite->getChildButtonByName(id) : nullptr;
    }
    void pressInBlock(const char* block, const std::string& id) {
        auto button = blockButton(block, id);
        ASSERT_TRUE(button) << block << " " << id;
        button->cbFunc(id);
    }
    // The texts a block shows, top to bottom and left to right as built.
    std::vector<std::string> blockTexts(const char* block) {
        std::vector<std::string> texts;
        if (auto sprite = scene()->coinStore->getSpritePointer(block)) {
            for (const auto& child : sprite->children()) {
                if (auto text = std::dynamic_pointer_cast<zelQuadBatch>(child)) {
                    texts.push_back(text->currentText);
                }
            }
        }
        return texts;
    }
    std::string header() {
        const auto& h = scene()->confirmation->header();
        return h ? h->currentText : "";
    }
    std::string body() {
        auto text = scene()->confirmation->getTextPointer("body");
        return text ? text->currentText : "";
    }
    bool isPaused() { return game().updateFunc == &cMain::updatePaused; }
    int count(const std::vector<std::string>& list, const std::string& item) {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }
    bool reported(const std::string& name) {
        return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.first == name; });
    }

    std::unique_ptr<test_support::FakeNativeExtension> store;
    std::function<std::string(const std::string&)> prices;
    std::vector<std::string> sounds;
    std::vector<std::pair<std::string, std::string>> events;
};
