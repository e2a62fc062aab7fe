// The small saved stores beside the wallet (statics of cMain): the notices the player chose not to see
// again, the statistics list, the best score of every Layouts level and the one-time milestone events.
// Toggles and statistics are written without flush (on disk at the next flush of all stores); scores and
// milestones are flushed at once.
#include "src/core/cMain.h"

#include "framework/text/zelBitmapFont.h"
#include "framework/utils/cNumbers.h"
#include "framework/utils/cStoreValues.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Services.h"
#include "platform/store/LocalStore.h"
#include "services/facade/DARavevEDI.h"
#include "src/utils/cEconomyLinks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace {

using Value = platform::LocalStore::Value;

std::vector<std::string> gToggles;
std::vector<double> gStats;                  // five numbers per recorded game
Value gScores = Value::object();             // group + "_" + level name -> best score
std::optional<Value> gEvents;                // milestone id -> true; read on first use
std::shared_ptr<platform::Sprite> gStatsBox; // the statistics report while it shows

constexpr double kStatsBoxWidth = 700;
constexpr double kStatsBoxHeight = 768;
constexpr double kStatsTextSize = 16;

// Black text on a white page; a tap anywhere on it closes it.
std::shared_ptr<platform::Sprite> makeStatsBox(const std::string& text) {
    auto box = std::make_shared<platform::Sprite>();
    auto page = std::make_shared<platform::QuadBatch>();
    page->addQuad(nullptr, 0, 0, kStatsBoxWidth, kStatsBoxHeight, 0xFFFFFF);
    if (zelBitmapFont* font = cEconomyLinks::reportFont()) {
        font->fillQuadBatch(*page, kStatsBoxWidth, kStatsBoxHeight, text, kStatsTextSize, 0x000000, "left", "top");
    }
    box->addChild(page);
    box->addEventListener(platform::Event::TOUCH, [raw = box.get()](platform::Event& event) {
        if (static_cast<platform::TouchEvent&>(event).getTouch(raw, platform::TouchPhase::Ended)) {
            cMain::closetext(&event);
        }
    });
    return box;
}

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

std::string plain(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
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
    gStats.push_back(-static_cast<double>(coinsSpent));
    platform::LocalStore::open("stats")->set("stats", gStats);
}

std::string cMain::displayStats(bool bOnScreen) {
    const std::size_t games = gStats.size() / 5;
    double total[5] = {0, 0, 0, 0, 0}; // coins, level, score, time, spent
    for (std::size_t g = 0; g < games; ++g) {
        for (std::size_t k = 0; k < 5; ++k) {
            total[k] += gStats[g * 5 + k];
        }
    }
    const double n = games > 0 ? static_cast<double>(games) : 1.0;
    std::ostringstream out;
    out << "Games: " << games << "\n";
    out << "Average coins: " << addCommas(total[0] / n) << ", spent: " << addCommas(total[4] / n)
        << ", level: " << plain(total[1] / n) << ", score: " << addCommas(total[2] / n)
        << ", time: " << plain(total[3] / n) << "\n";
    out << "Total coins: " << addCommas(total[0]) << ", spent: " << addCommas(total[4]) << ", time: " << plain(total[3])
        << "\n";
    if (games > 0) {
        const double* last = &gStats[(games - 1) * 5];
        out << "Last game coins: " << addCommas(last[0]) << ", spent: " << addCommas(last[4])
            << ", level: " << plain(last[1]) << ", score: " << addCommas(last[2]) << ", time: " << plain(last[3])
            << "\n";
    }
    if (bOnScreen) {
        out << "coins, level, score, time, spent\n";
        for (std::size_t g = 0; g < games; ++g) {
            const double* row = &gStats[g * 5];
            out << plain(row[0]) << ", " << plain(row[1]) << ", " << plain(row[2]) << ", " << plain(row[3]) << ", "
                << plain(row[4]) << "\n";
        }
        out << DARavevEDI::getErrorString();
        closetext();
        if (platform::DisplayObjectContainer* top = cEconomyLinks::topLayer()) {
            gStatsBox = makeStatsBox(out.str());
            top->addChild(gStatsBox);
        }
    }
    return out.str();
}

void cMain::closetext(const platform::Event* /*event*/) {
    if (!gStatsBox) {
        return;
    }
    gStatsBox->removeFromParent();
    // The tap that closes the box is still being delivered to it: it is let go on the next frame.
    platform::post([box = std::move(gStatsBox)] {});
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

void cMain::dataLoaded(const std::string& answer) {
    if (answer.find("ERROR") != std::string::npos) {
        iFreePlayDayButtonStatus = 0;
    } else if (!bDisableFreePlayDay) {
        std::vector<std::string> parts(1);
        for (char c : answer) {
            if (c == '^') {
                parts.emplace_back();
            } else {
                parts.back().push_back(c);
            }
        }
        iFreePlayDayButtonStatus = cNumbers::truncSaturate(cNumbers::toNumber(parts[0]));
        iFreePlayDayHeader = parts.size() > 1 ? parts[1] : std::string();
        iFreePlayDayBody = parts.size() > 2 ? parts[2] : std::string();
    }
    cEconomyLinks::setupFreePlayButtonIfMenu();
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
    gStatsBox.reset();
}
