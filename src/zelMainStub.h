#pragma once
// The program's entry object: once the framework's start has run (zelMain), it hands the services facade
// its start-up options, consumes the coin and diamond packs when the store reports its inventory, and
// raises bReady when the facade's start is finished. The root object waits frame by frame for bReady.
#include "framework/display/zelMain.h"
#include "services/facade/DARavevEDIOptions.h"

#include <string>
#include <vector>

class zelMainStub : public zelMain {
public:
    explicit zelMainStub(platform::Engine::RootFactory rootClass);
    zelMainStub(platform::Engine::RootFactory rootClass, platform::NativeStage& stage);

    static zelMainStub* thisPtr;
    static bool bReady;

    // The store's product list (every pack consumable) and the 18 packs consumed at start.
    static const std::string PRODUCT_IDS;
    static const std::vector<std::string> CONSUME_LIST;

    // Where a pack that the store reports as bought but never consumed is credited: the shop's crediting
    // (cPackCredit), read once into the start-up options. Were it unset, such a pack would be neither
    // credited nor consumed: it would stay owned at the store and be found again at every start.
    static DARavevEDIOptions::PurchaseResult ownedPackCredit;

    // The store's licence key: a build setting, empty unless the builder gives one (tests set their own).
    static std::string licenseKey;

    // The start-up options as built for the facade.
    static DARavevEDIOptions startOptions();

    static void initContinue(const std::string& label);
    static void initFailed();
    static void inventoryReadyCallback();
    static void consumeResult(bool ok, const std::string& id);

private:
    void doIt();
};
