#pragma once
// The shop's tests: the economy fixture's wallet and recorders, the facade over the fake component with
// the game's start-up options, the English texts, and the class-wide state of the shop's crediting and
// the coupons as in a fresh run.
#include "framework/language/cLanguage.h"
#include "services/connectors/Lumetra.h"
#include "src/common/dialogs/cCardBacks.h"
#include "src/common/dialogs/cCoupon.h"
#include "src/common/dialogs/cPackCredit.h"
#include "src/zelMainStub.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/FacadeFixture.h"
#include "tests/support/FakeNativeExtension.h"

#include <functional>

class ShopTest : public FacadeTest, public test_support::EconomyFixture {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        cLanguage::init("english");
        resetShop();
    }
    void TearDown() override {
        resetShop();
        FacadeTest::TearDown();
    }
    static void resetShop() {
        cPackCredit::resetForTests();
        cCoupon::resetForTests();
        cCardBacks::backOrder.clear();
    }

    // The game's own start on Google Play with the fake store: every price reads "$" and the product id
    // past "qzmk_", unless `prices` answers for it.
    void startStore(std::function<void(DARavevEDIOptions&)> adjust = {}) {
        device("Android 13");
        fake.answer("isPurchasingSupported", true);
        fake.answer("getPurchaseDisplayPrice", [this](const platform::NativeArgs& a) {
            const std::string id = std::get<std::string>(a[0]);
            return platform::NativeValue{prices ? prices(id) : "$" + id.substr(5)};
        });
        DARavevEDIOptions o = zelMainStub::startOptions();
        o.license_key = "key";
        o.init_finished = [](const std::string&) {};
        if (adjust) {
            adjust(o);
        }
        DARavevEDI::init(o);
    }
    // The store reports these packs as owned (and so consumes them at start).
    void ownedAtStore(std::vector<std::string> ids) {
        fake.answer("isPurchaseItemOwned", [ids](const platform::NativeArgs& a) {
            return platform::NativeValue{std::find(ids.begin(), ids.end(), std::get<std::string>(a[0])) != ids.end()};
        });
    }

    std::function<std::string(const std::string&)> prices;
    test_support::FakeNativeExtension fake{Lumetra::EXTENSION_ID};
};
