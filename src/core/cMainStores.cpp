// The small saved stores beside the wallet (statics of cMain): the notices the player chose not to see
// again, the statistics list, the best score of every Layouts level and the one-time milestone events.
// Toggles and statistics are written without flush (on disk at the next flush of all stores); scores and
// milestones are flushed at once.
#include "src/core/cMain.h"

#include "framework/utils/cStoreValues.h"
#include "platform/store/LocalStore.h"
#include "src/utils/cEconomyLinks.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using Value = platform::LocalStore::Value;

std::vector<std::string> gToggles;
std::vector<double> gStats;      // five numbers per recorded game
Value gScores = Value::object(); // group + "_" + level name -> best score
std::optional<Value> gEvents;    // milestone id -> true; read on first use

std::vector<std::string> textList(const Value& v) {
    std::vector<std::string> out;
    if (v.is_array()) {
        for (const Value& item : v) {
            if (item.is_string()) {
                out.push_back(item.get<std::string>());
            }
        }
    }
    return out;
}

std::vector<double> numberList(const Value& v) {
    std::vector<double> out;
    if (v.is_array()) {
        for (const Value& item : v) {
            if (item.is_number()) {
                out.push_back(item.get<double>());
            }
        }
    }
    return out;
}

// The list a store keeps under its own name; with none stored (or on a reset) an empty list, which is
// stored in its place without flush.
Value storedList(const char* name, bool bReset) {
    const auto store = platform::LocalStore::open(name);
    Value list = store->get(name);
    if (bReset || !list.is_array()) {
        list = Value::array();
        store->set(name, list);
    }
    return list;
}

std::string scoreKey(const std::string& group, const std::string& levelName) {
    return group + "_" + levelName;
}

} // namespace

void cMain::loadToggles(bool bReset) {
    gToggles = textList(storedList("toggles", bReset));
}

void cMain::saveToggle(const std::string& toggleId, bool bState) {
    const auto at = std::find(gToggles.begin(), gToggles.end(), toggleId);
    if (bState && at == gToggles.end()) {
        gToggles.push_back(toggleId);
    } else if (!bState && at != gToggles.end()) {
        gToggles.erase(at);
    }
    platform::LocalStore::open("toggles")->set("toggles", gToggles);
}

bool cMain::showToggleBox(const std::string& toggleId) {
    return std::find(gToggles.begin(), gToggles.end(), toggleId) == gToggles.end();
}

void cMain::loadStats(bool bReset) {
    gStats = numberList(storedList("stats", bReset));
}

void cMain::saveStats(std::int32_t coinsIn, std::int32_t level, std::int32_t score, double timePlayed) {
    gStats.push_back(coinsIn);
    gStats.push_back(level);
    gStats.push_back(score);
    gStats.push_back(std::isfinite(timePlayed) ? timePlayed : 0);
    gStats.push_back(coinsSpent == 0 ? 0.0 : -static_cast<double>(coinsSpent)); // never a "-0"
    platform::LocalStore::open("stats")->set("stats", gStats);
}

void cMain::loadSolitaireScores() {
    const auto store = platform::LocalStore::open("solitaire_scores");
    gScores = Value::object();
    const Value stored = store->get("scores");
    if (stored.is_object()) {
        // Only number entries are scores; anything else in the map is left out.
        for (const auto& [key, value] : stored.items()) {
            if (value.is_number()) {
                gScores[key] = value;
            }
        }
    } else {
        store->set("scores", gScores);
    }
    store->flush();
}

void cMain::saveSolitaireScore(const std::string& group, const std::string& levelName, double score) {
    const std::string key = scoreKey(group, levelName);
    const double best = loadSolitaireScore(group, levelName);
    if (!(score > best) || !(score > 0) || !std::isfinite(score)) {
        return;
    }
    gScores[key] = score;
    const auto store = platform::LocalStore::open("solitaire_scores");
    store->set("scores", gScores);
    store->flush();
    cEconomyLinks::updateSolitaireScoreOnButton(group, score);
}

double cMain::loadSolitaireScore(const std::string& group, const std::string& levelName) {
    const auto it = gScores.find(scoreKey(group, levelName));
    return (it != gScores.end() && it->is_number()) ? it->get<double>() : 0.0;
}

bool cMain::IM_IsEventDone(const std::string& eventId) {
    if (!gEvents) {
        const auto store = platform::LocalStore::open("im_event_data");
        if (store->has("events") && store->get("events").is_object()) {
            gEvents = store->get("events");
        }
    }
    if (!gEvents) {
        return false;
    }
    const auto it = gEvents->find(eventId);
    return it != gEvents->end() && it->is_boolean() && it->get<bool>();
}

void cMain::IM_CompleteEvent(const std::string& eventId) {
    const auto store = platform::LocalStore::open("im_event_data");
    Value events = store->get("events");
    if (!events.is_object()) {
        events = Value::object();
    }
    events[eventId] = true;
    gEvents = events;
    store->set("events", std::move(events));
    store->flush();
}

void cMain::IM_SafeSetEvent(const std::string& eventId) {
    if (IM_IsEventDone(eventId)) {
        return;
    }
    IM_CompleteEvent(eventId);
    cEconomyLinks::reportGameEvent(eventId, "");
}

std::string cMain::escapeForShare(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          std::string_view("@*_+-./").find(ch) != std::string_view::npos;
        if (keep) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string cMain::getHostingURL() {
    std::string address = cEconomyLinks::hostingAddress();
    // An address that names the program file itself is cut after its last "/", leaving its folder. Only a
    // "/" of the path counts: a bare host such as "http://games.example" names no file.
    const std::size_t scheme = address.find("://");
    const std::size_t pathStart = address.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    const std::size_t slash = address.rfind('/');
    if (pathStart != std::string::npos && slash >= pathStart && slash + 1 < address.size() &&
        address.find('?', slash) == std::string::npos) {
        const std::string_view last = std::string_view(address).substr(slash + 1);
        if (last.find('.') != std::string_view::npos || address.rfind("file://", 0) == 0) {
            address.resize(slash + 1);
        }
    }
    return address;
}

void cMain::shareFB() {
    cEconomyLinks::navigateToURL(
        "https://www.facebook.com/sharer/sharer.php?t=Orvandelle&u=" + escapeForShare(getHostingURL()), "_blank");
}

void cMain::shareTwitter() {
    cEconomyLinks::navigateToURL("https://twitter.com/intent/tweet?source=webclient&text=Orvandelle%3A+" +
                                     escapeForShare(getHostingURL()),
                                 "_blank");
}

void cMain::resetSavedStoresForTests() {
    gToggles.clear();
    gStats.clear();
    gScores = Value::object();
    gEvents.reset();
}
