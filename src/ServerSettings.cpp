/*
 * Keeps one process-wide table of text rows from the last settings answer that parsed, and serves
 * lookups from it or from the caller's default. init builds the new rows aside and installs them
 * only on success, so a lookup sees either the old table or the complete new one. Both lookups put
 * an id from the bounds list through the same check, so a text reader and a number reader agree on
 * when the default applies.
 */
#include "src/ServerSettings.h"

#include "framework/utils/cNumbers.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#ifndef ZENDRAL_SETTINGS_HOST
#define ZENDRAL_SETTINGS_HOST ""
#endif

namespace {

// The rows of the latest parsed file; none until the first good answer.
std::optional<std::map<std::string, std::string, std::less<>>> gTable;

// Settings that become prices, rewards or times, with the largest value the game accepts for each.
struct Bound {
    std::string_view id;
    std::int64_t max;
};
constexpr std::int64_t kCoins = 100000;
// An id that is not listed has no limit. chestRewardTime may reach 7 x 24 x 3600 = 604800, the two
// ad timeouts 86400.
constexpr Bound kNumeric[] = {
    {"undoCost", kCoins},
    {"undoCostIncrement", kCoins},
    {"cards_rescue_cost", kCoins},
    {"time_rescue_cost", kCoins},
    {"chestReward", kCoins},
    {"movieReward", kCoins},
    {"surveyReward", kCoins},
    {"surveyRewardDiamonds", 1000},
    {"chestRewardTime", 7 * 24 * 3600},
    {"gameOverToMainMenuAdTimeOut", 24 * 3600},
    {"generalAdTimeOut", 24 * 3600},
};

// Null means the id has no bound, and the lookups then skip the range check.
const Bound* boundOf(std::string_view id) {
    for (const Bound& b : kNumeric) {
        if (b.id == id) {
            return &b;
        }
    }
    return nullptr;
}

bool hasMarkup(std::string_view text) {
    return text.find('<') != std::string_view::npos;
}

} // namespace

bool ServerSettings::init(std::string_view text) {
    std::map<std::string, std::string, std::less<>> rows;
    if (hasMarkup(text)) {
        pugi::xml_document doc;
        // The parser knows no entities beyond the five of XML and loads nothing outside the text.
        const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
        if (!parsed) {
            return false;
        }
        const pugi::xml_node root = doc.document_element();
        for (const pugi::xml_node& server : root.children("server")) {
            for (const pugi::xml_node& row : server.children("property")) {
                // emplace keeps the first row of an id, also across several server elements. A
                // missing attribute reads as empty text.
                rows.emplace(row.attribute("id").value(), row.attribute("value").value());
            }
        }
    }
    gTable = std::move(rows);
    return true;
}

std::string ServerSettings::getSetting(std::string_view id, std::string_view defaultValue) {
    if (!gTable) {
        return std::string(defaultValue);
    }
    const auto it = gTable->find(id);
    if (it == gTable->end()) {
        return std::string(defaultValue);
    }
    // An unusable value counts as a missing row: undoCost "12.5" is not whole, so the default
    // comes back.
    if (const Bound* bound = boundOf(id); bound && !cNumbers::isWholeInRange(it->second, bound->max)) {
        return std::string(defaultValue);
    }
    return it->second;
}

double ServerSettings::getSettingNumber(std::string_view id, double defaultValue) {
    if (!gTable) {
        return defaultValue;
    }
    const auto it = gTable->find(id);
    if (it == gTable->end()) {
        return defaultValue;
    }
    if (const Bound* bound = boundOf(id); bound && !cNumbers::isWholeInRange(it->second, bound->max)) {
        return defaultValue;
    }
    const double value = cNumbers::toNumber(it->second);
    // A row without a bound may hold text that reads as NaN, which would spread through the
    // caller's arithmetic.
    return std::isnan(value) ? defaultValue : value;
}

bool ServerSettings::hasTable() {
    return gTable.has_value();
}

void ServerSettings::reset() {
    gTable.reset();
}

std::string ServerSettings::settingsHost() {
    const char* fromEnv = std::getenv("ZENDRAL_SETTINGS_HOST");
    std::string host = (fromEnv != nullptr && *fromEnv != '\0') ? fromEnv : ZENDRAL_SETTINGS_HOST;
    // requestUrl adds its own slash, so "host//" is cut to "host".
    while (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    return host;
}

std::string ServerSettings::requestUrl(double r0) {
    const std::string host = settingsHost();
    if (host.empty()) {
        return {};
    }
    // With r0 = 0.5 the product truncates to 4999999999999, which wraps to r=658067455.
    return host + "/data/zendral/settings.xml?r=" + std::to_string(cNumbers::truncWrap(r0 * 9999999999999.0));
}
