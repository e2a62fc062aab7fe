/*
 * Answers display texts by key from a list of language slots, each with an optional table, and
 * falls back to the English slot. The public calls that need the slots build them through
 * ensureSlots, so texts can be asked for before init. setLanguage picks the current slot,
 * lookupRaw searches that slot and then the first one, and fill puts the arguments into the text
 * found. The slots and the current index are static and shared by all callers.
 */
#include "framework/language/cLanguage.h"

#include "framework/display/zelSprite.h"
#include "framework/utils/zelNumber.h"
#include "platform/embed/Embedded.h"

#include <array>
#include <nlohmann/json.hpp>
#include <sstream>

std::string cLanguage::currentLanguage = "en";
bool cLanguage::bLoaded = false;
std::size_t cLanguage::currentSlot = 0;

namespace {

// The slots in lookup order; the first one is every lookup's fallback.
constexpr std::array<std::string_view, 6> kSlotCodes = {"en", "de", "es", "fr", "it", "ru"};
constexpr std::string_view kEnglishTable = "lang/en.json";

} // namespace

// The list lives inside the function so that it is built on first use, even when a static
// initialiser elsewhere asks for a text.
std::vector<cLanguage::Slot>& cLanguage::slots() {
    static std::vector<Slot> store;
    return store;
}

void cLanguage::ensureSlots() {
    auto& store = slots();
    for (std::string_view code : kSlotCodes) {
        // Slots already there are kept, which makes repeated calls cheap in parsing and preserves
        // tables given through setLanguageTable.
        if (slotFor(code) != nullptr) {
            continue;
        }
        Slot slot{std::string(code), std::nullopt};
        if (code == "en") {
            slot.table = parseTable(platform::embedded::text(kEnglishTable));
            if (!slot.table) {
                slot.table = Table{}; // a broken table shows the missing-key texts rather than failing
            }
        }
        store.push_back(std::move(slot));
    }
}

// The pointer leads into the vector, so it must not be kept across a call that adds slots.
const cLanguage::Slot* cLanguage::slotFor(std::string_view code) {
    for (const auto& slot : slots()) {
        if (slot.code == code) {
            return &slot;
        }
    }
    return nullptr;
}

void cLanguage::init(std::string_view languageName) {
    ensureSlots();
    setLanguage(languageName);
    bLoaded = true;
}

// The match is exact and in lower case. "german" gives "de", but "German" or an unknown name gives
// "en".
std::string cLanguage::getLanguageCode(std::string_view languageName) {
    static constexpr std::pair<std::string_view, std::string_view> names[] = {
        {"english", "en"}, {"spanish", "es"}, {"german", "de"}, {"french", "fr"}, {"italian", "it"}, {"russian", "ru"},
    };
    for (const auto& [name, code] : names) {
        if (name == languageName) {
            return std::string(code);
        }
    }
    return "en";
}

void cLanguage::setLanguage(std::string_view languageName) {
    ensureSlots();
    std::string code = getLanguageCode(languageName);
    // Slot 0 is English and stays selected if no slot has the code. For "german" the loop ends
    // with index 1, and currentLanguage becomes "de" even while that slot has no table.
    currentSlot = 0;
    const auto& store = slots();
    bool found = false;
    for (std::size_t i = 0; i < store.size(); ++i) {
        if (store[i].code == code) {
            currentSlot = i;
            found = true;
        }
    }
    if (!found) {
        code = "en";
    }
    currentLanguage = code;
    if (!store[currentSlot].table) {
        loadLanguage(code);
    }
}

// Tables for the further languages are not shipped; the slot stays without one and English answers.
void cLanguage::loadLanguage(std::string_view) {}

std::optional<cLanguage::Table> cLanguage::parseTable(std::string_view jsonText) {
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value and is tested for below.
    auto doc = nlohmann::json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return std::nullopt;
    }
    Table table;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // Values that are not strings are left out one by one; they do not make the whole table
        // invalid.
        if (it.value().is_string()) {
            table[it.key()] = it.value().get<std::string>();
        }
    }
    return table;
}

// The new table replaces the old one whole, without merging. Given for "en", it also changes the
// fallback of every other language. Parsing comes first, so bad text leaves the slot as it was.
bool cLanguage::setLanguageTable(std::string_view code, std::string_view jsonText) {
    ensureSlots();
    auto table = parseTable(jsonText);
    if (!table) {
        return false;
    }
    for (auto& slot : slots()) {
        if (slot.code == code) {
            slot.table = std::move(table);
            return true;
        }
    }
    return false;
}

std::optional<std::string> cLanguage::lookupRaw(std::string_view key) {
    ensureSlots(); // asked before init: answer from the embedded table instead of failing
    const auto& store = slots();
    const Slot& current = store[currentSlot < store.size() ? currentSlot : 0];
    if (current.table) {
        auto it = current.table->find(key);
        // An empty text or the word "undefined" counts as untranslated here, and the key goes on
        // to English.
        if (it != current.table->end() && !it->second.empty() && it->second != "undefined") {
            return it->second;
        }
    }
    const Slot& english = store.front();
    if (english.table) {
        auto it = english.table->find(key);
        if (it != english.table->end()) {
            return it->second; // an empty English text is a valid answer
        }
    }
    return std::nullopt;
}

std::string cLanguage::lookup(std::string_view key) {
    auto text = lookupRaw(key);
    return text ? *text : missingText(key);
}

bool cLanguage::hasText(std::string_view key) {
    return lookupRaw(key).has_value();
}

// Looks at the current slot alone, with no fallback: while a language has no table, every key
// answers false.
bool cLanguage::doesTextExist(std::string_view key) {
    ensureSlots();
    const Slot& current = slots()[currentSlot];
    if (!current.table) {
        return false;
    }
    auto it = current.table->find(key);
    return it != current.table->end() && !it->second.empty();
}

std::string cLanguage::getFlagLinkage(std::string_view languageCode) {
    return "flag_" + std::string(languageCode);
}

std::string cLanguage::fill(std::string text, const std::vector<std::string>& args) {
    // One after the other on the growing text, so a replacement holding "%2" is filled by the next one.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string marker = "%" + std::to_string(i + 1);
        // An argument whose marker is not in the text is dropped, and a marker without an argument
        // stays visible. "%1 / %2" with "3" and "5" becomes "3 / 5".
        auto pos = text.find(marker);
        if (pos != std::string::npos) {
            text.replace(pos, marker.size(), args[i]);
        }
    }
    return text;
}

std::string cLanguage::getTextWith(std::string_view key, const std::vector<std::string>& args) {
    return fill(lookup(key), args);
}

std::string cLanguage::toText(double v) {
    return zelNumber::toText(v);
}

// Codes are split at commas alone, so a blank beside a comma would become part of the name.
// Existing places are overwritten in order, and those beyond the last code keep their old sprites.
void cLanguage::setupSupportedFlagSprites(std::vector<std::shared_ptr<zelSprite>>& list) {
    std::stringstream codes(getText("languages"));
    std::size_t place = 0;
    for (std::string code; std::getline(codes, code, ',');) {
        auto flag = std::make_shared<zelSprite>(getFlagLinkage(code), true);
        flag->setName(code);
        if (place < list.size()) {
            list[place] = flag;
        } else {
            list.push_back(flag);
        }
        ++place;
    }
}
