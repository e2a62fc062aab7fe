// URL loading, the log, analytics events and the diagnostics text.
#include "services/facade/DARavevEDI.h"

#include "framework/utils/zelString.h"
#include "platform/net/UrlLoader.h"
#include "platform/runtime/DebugLog.h"
#include "services/connectors/BrqLumetraPlus.h"
#include "services/connectors/KDGameAPI.h"
#include "services/connectors/Lumetra.h"
#include "services/connectors/Tallix.h"
#include "services/facade/DARavevEDIState.h"

#include <algorithm>
#include <exception>

namespace {
constexpr std::size_t kLogSize = 10;
// The game loads its server settings and redeems coupons here: small texts that can change prices and
// grant coins, so an answer is bounded and comes only from the host that was asked, never downgraded.
constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
} // namespace

void DARavevEDI::loadDataFromURL(const std::string& url, TextResult resultFunc, const std::string& method) {
    platform::UrlRules rules;
    rules.maxBytes = kMaxAnswerBytes;
    rules.redirects = platform::UrlRules::Redirects::SameHost;
    platform::UrlLoader::load(url, std::move(resultFunc), method, {}, rules);
}

void DARavevEDI::log(const std::string& message) {
    State& s = state();
    s.logLines.push_back(message);
    while (s.logLines.size() > kLogSize) {
        s.logLines.pop_front();
    }
    if (context == _BRQLUMETRA) {
        try {
            BrqLumetraPlus::logMessage("DARavevEDI", message);
        } catch (const std::exception& e) {
            // The log must never take the game down with it.
            platform::debugLog(std::string("DARavevEDI: the connector's log failed: ") + e.what());
        }
    }
    platform::debugLog("DARavevEDI: " + message);
}

void DARavevEDI::displayLog() {
    State& s = state();
    s.logPanelMade = true; // the panel is a third of the screen wide and half of it high, at the clip's origin
    s.logPanel.clear();
    for (const auto& line : s.logLines) {
        s.logPanel += line + "\n";
    }
}

std::string DARavevEDI::logPanelText() {
    return state().logPanel;
}

void DARavevEDI::reportGameEvent(const std::string& name, const std::optional<std::string>& value,
                                 std::int32_t number) {
    if (context == _BRQLUMETRA) {
        std::string type = name;
        std::replace(type.begin(), type.end(), ' ', '_');
        // The connector's key slot carries the game's value, and its value slot the number.
        Lumetra::logEvent(type, value, std::to_string(number));
    } else if (context == _BRQTALLIX) {
        if (value) {
            Tallix::getInstance().reportGameEventWithValue(name, *value, number);
        } else {
            Tallix::getInstance().reportGameEvent(name);
        }
    }
}

void DARavevEDI::logEvent(const std::string& name, const nlohmann::json* record) {
    if (context == _BRQLUMETRA) {
        platform::debugLog("DARavevEDI: logEvent " + name + " sent as a game event");
        if (record != nullptr) {
            reportGameEvent(name, record->dump());
        } else {
            reportGameEvent(name);
        }
    } else if (context == _BRQMOBILE && KDGameAPI::exists()) {
        KDGameAPI::logEvent(name, record != nullptr ? KDValue::fromJson(*record) : KDValue());
    }
    // The iOS analytics package does not exist on this platform.
}

void DARavevEDIInternal::addDiagnostics(const std::string& line) {
    DARavevEDI::state().diagnostics += line + "\n";
}

std::string DARavevEDI::getErrorString() {
    return state().diagnostics;
}

std::string DARavevEDI::addCommas(const std::string& text) {
    return zelString::addCommas(text);
}
