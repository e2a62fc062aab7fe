/*
 * Puts the saved stores, server settings, cMain statics and economy links into a known state and
 * points the links at the fixture's own members. A test that changes nowMs, randomValue or adReady
 * is seen by the next call through a link, while events, sounds and URLs collect in vectors. Links
 * and recordings outlast a restart.
 */
#include "tests/support/EconomyFixture.h"

#include "platform/store/LocalStore.h"
#include "src/ServerSettings.h"
#include "src/core/cMain.h"
#include "src/utils/cEconomyLinks.h"

#include <cstdlib>
#include <ctime>

namespace test_support {

EconomyFixture::EconomyFixture() {
    setenv("TZ", "UTC", 1);
    tzset();
    platform::LocalStore::closeAll();
    platform::LocalStore::setDataDir(dir.path());
    ServerSettings::reset();
    cMain::resetStaticsForTests();
    cEconomyLinks::reset();
    cEconomyLinks::nowMs = [this] { return nowMs; };
    cEconomyLinks::random = [this] { return randomValue; };
    cEconomyLinks::isRewardedAdReady = [this] { return adReady; };
    cEconomyLinks::reportGameEvent = [this](const std::string& name, const std::string& value) {
        events.emplace_back(name, value);
    };
    cEconomyLinks::playSfx = [this](const std::string& name) { sounds.push_back(name); };
    cEconomyLinks::log = [this](const std::string& line) { logLines.push_back(line); };
    // The Answer callback is ignored, so a request is recorded but gets no reply from here.
    cEconomyLinks::loadDataFromURL = [this](const std::string& url, const std::string&, cEconomyLinks::Answer) {
        requests.push_back(url);
    };
    cEconomyLinks::navigateToURL = [this](const std::string& url, const std::string&) { pages.push_back(url); };
}

// The links' lambdas captured this, so they are reset before the members go.
EconomyFixture::~EconomyFixture() {
    platform::LocalStore::closeAll();
    ServerSettings::reset();
    cMain::resetStaticsForTests();
    cEconomyLinks::reset();
}

void EconomyFixture::restart() {
    // The flush must come before the stores close; it is all that separates this from a crash.
    platform::LocalStore::flushAll();
    crashAndRestart();
}

void EconomyFixture::crashAndRestart() {
    platform::LocalStore::closeAll();
    ServerSettings::reset();
    cMain::resetStaticsForTests();
}

std::string EconomyFixture::storeFile(const std::string& name) const {
    return (dir.path() / (platform::LocalStore::fileNameFor(name) + ".json")).string();
}

} // namespace test_support
