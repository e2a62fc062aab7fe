#include "src/common/dialogs/cCoupon.h"

#include "framework/display/zelInputBoxText.h"
#include "framework/language/cLanguage.h"
#include "framework/utils/cNumbers.h"
#include "platform/net/UrlEncoding.h"
#include "platform/net/UrlLoader.h"
#include "platform/runtime/Services.h"
#include "src/ServerSettings.h"
#include "src/core/cMain.h"
#include "src/scenes/map/cMap.h"
#include "src/utils/cEconomyLinks.h"

#include <algorithm>
#include <array>
#include <cmath>

// The build's test-mode marker (a build setting, never in the sources); none by default.
#ifndef ZENDRAL_COUPON_TEST_MARKER
#define ZENDRAL_COUPON_TEST_MARKER ""
#endif

bool cCoupon::bCoinButtonPassesLevel = false;
std::function<void(const cCoupon::Outcome&)> cCoupon::showOutcome;

namespace {

constexpr std::string_view kPath = "/data/zendral/codes/index.php";
constexpr double kCacheRange = 99999999;

bool validMarker(std::string_view marker) {
    return marker.size() == 16 &&
           std::all_of(marker.begin(), marker.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The next code point of valid UTF-8 (the entered code is cleaned), and its length in bytes.
char32_t codePointAt(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (at + length > text.size()) {
        length = text.size() - at;
        return 0xFFFD;
    }
    char32_t cp = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    return cp;
}

// Blanks a typed or pasted code may carry: spaces of every width and the zero-width ones.
bool blank(char32_t cp) {
    return cp == 0x20 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200B) || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000 || cp == 0xFEFF;
}

// A field read leniently: the number it holds (no number counts 0), held in 0..max without overflow.
std::int32_t field(std::string_view text, std::int32_t max) {
    const double value = cNumbers::toNumber(text);
    if (std::isnan(value) || value <= 0) {
        return 0;
    }
    return value >= max ? max : static_cast<std::int32_t>(value);
}

std::string successBody(const cCoupon::Answer& a) {
    return "Coins added: " + cMain::addCommas(a.coins) + "\nDiamonds Added: " + cMain::addCommas(a.diamonds) +
           "\nLevel: " + (a.level == 0 ? std::string("Not adjusted") : std::to_string(a.level));
}

} // namespace

std::string cCoupon::enteredCode(std::string_view typed) {
    return zelInputBoxText::clean(typed, zelInputBoxText::MAX_CHARS);
}

std::string cCoupon::codeForRequest(std::string_view typed) {
    const std::string entered = enteredCode(typed);
    std::string code;
    std::size_t length = 0;
    for (std::size_t at = 0; at < entered.size(); at += length) {
        if (!blank(codePointAt(entered, at, length))) {
            code.append(entered, at, length);
        }
    }
    return code;
}

std::string cCoupon::requestUrl(std::string_view typed, double r0) {
    const std::string host = ServerSettings::settingsHost();
    if (host.empty()) {
        return {};
    }
    const double r = std::clamp(std::floor(r0 * kCacheRange), 0.0, kCacheRange - 1);
    const std::string url = host + std::string(kPath) + "?code=" + platform::encodeURIComponent(codeForRequest(typed)) +
                            "&r=" + std::to_string(static_cast<std::int64_t>(r));
    // The answer credits the wallet: only a web address is asked, never a file or another scheme.
    return platform::UrlLoader::isLoadableUrl(url) ? url : std::string();
}

cCoupon::Answer cCoupon::readAnswer(std::string_view data, std::string_view marker, std::int32_t maxLevel) {
    Answer a;
    if (validMarker(marker) && data.find(marker) != std::string_view::npos) {
        a.kind = Answer::Kind::TestMode;
        return a;
    }
    if (data.find("ERROR") != std::string_view::npos) {
        a.kind = Answer::Kind::Refused;
        return a;
    }
    a.kind = Answer::Kind::Credit;
    std::array<std::string_view, 3> fields;
    for (std::string_view& f : fields) {
        const std::size_t comma = data.find(',');
        f = data.substr(0, comma);
        data = comma == std::string_view::npos ? std::string_view() : data.substr(comma + 1);
    }
    a.coins = field(fields[0], MAX_AMOUNT);
    a.diamonds = field(fields[1], MAX_AMOUNT);
    a.level = field(fields[2], std::max(0, maxLevel));
    return a;
}

std::string_view cCoupon::testModeMarker() {
    return ZENDRAL_COUPON_TEST_MARKER;
}

void cCoupon::redeem(std::string_view typed) {
    const std::string entered = enteredCode(typed);
    const std::string url = requestUrl(entered, cEconomyLinks::random());
    if (url.empty()) {
        // No coupon server in this build: refused, on a later frame like any answer.
        cEconomyLinks::log("Coupon: no coupon server is set");
        platform::post([entered] { codeResult("ERROR: no coupon server", entered); });
        return;
    }
    cEconomyLinks::loadDataFromURL(url, "GET", [entered](const std::string& data) { codeResult(data, entered); });
}

void cCoupon::codeResult(const std::string& data, const std::string& entered) {
    // Nothing of the answer is logged: it may carry the test-mode marker.
    Outcome out;
    out.entered = entered;
    out.answer = readAnswer(data, testModeMarker(), cMap::totalRoomCount());
    const Answer& a = out.answer;
    switch (a.kind) {
    case Answer::Kind::TestMode:
        bCoinButtonPassesLevel = true;
        break;
    case Answer::Kind::Refused:
        out.header = cLanguage::getText("error");
        out.body = cLanguage::getText("error_code_body", entered);
        break;
    case Answer::Kind::Credit: {
        // The level's place, the coins and the diamonds reach the disk together (both stores or neither).
        const std::int32_t coins = std::max(a.coins, 0), diamonds = std::max(a.diamonds, 0);
        const std::int32_t level = a.level;
        if (level <= 0 || !cMain::saveWithProgress(cMap::mapSharedObjectString, coins, diamonds,
                                                   [level] { return cMap::forceLevelLocation(level); })) {
            cMain::addCoins(coins, false);
            cMain::addDiamonds(diamonds, false);
            cMain::saveMonetary();
        }
        cEconomyLinks::playSfx("chest_appear");
        out.header = cLanguage::getText("success");
        out.body = successBody(a);
        break;
    }
    }
    if (showOutcome) {
        showOutcome(out);
    }
}

std::string_view cCoupon::waitDots(double redeemDotCount) {
    static constexpr std::array<std::string_view, 4> kDots = {" ...", ". ..", ".. .", "... "};
    const double place = std::isnan(redeemDotCount) ? 0 : std::clamp(std::floor(redeemDotCount), 0.0, 3.0);
    return kDots[static_cast<std::size_t>(place)];
}

double cCoupon::nextDotCount(double redeemDotCount, double dt) {
    const double next = redeemDotCount + 4 * dt;
    // Back to 1 on reaching 3, so that the gap only ever stands at the second and third places.
    return next >= 3 || std::isnan(next) ? 1 : next;
}

void cCoupon::resetForTests() {
    bCoinButtonPassesLevel = false;
    showOutcome = nullptr;
}
