#pragma once
// The one source of display text: every caption, label and message is asked for by key. Only English
// ships with a table; the other languages the game knows fall back to it key by key.
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class zelSprite;

class cLanguage {
public:
    // Code of the language chosen last ("fr" on a French device, although the texts come out English).
    static std::string currentLanguage;
    static bool bLoaded;

    // Builds the language slots once (parsing the embedded English table only then) and selects the
    // language of the given name ("english", "french", ...). A second call only switches language.
    static void init(std::string_view languageName);
    static void setLanguage(std::string_view languageName);
    static std::string getLanguageCode(std::string_view languageName);

    // The key's text with "%1", "%2", ... filled by the arguments in order (only the first occurrence of
    // each). Falls back to English, then to "Text Missing: " and the key. Never fails.
    template <typename... Args> static std::string getText(std::string_view key, const Args&... args) {
        return fill(lookup(key), {toText(args)...});
    }
    // The same with the arguments already turned into text.
    static std::string getTextWith(std::string_view key, const std::vector<std::string>& args);

    // True when the key has a text of its own in the language table or the English one, that is when
    // getText would not answer its missing-key text (an empty English text counts).
    static bool hasText(std::string_view key);
    // True when the current language's own table holds a non-empty text for the key.
    static bool doesTextExist(std::string_view key);
    static std::string getFlagLinkage(std::string_view languageCode);
    // Fills the list, from its first place on, with one flag sprite per supported language (the codes
    // listed under the key "languages"), each centred on its origin and named by its code.
    static void setupSupportedFlagSprites(std::vector<std::shared_ptr<zelSprite>>& list);

    // Gives a language slot a table (a flat JSON object of key to text). Answers false, changing
    // nothing, when the text is not such an object or the code has no slot.
    static bool setLanguageTable(std::string_view code, std::string_view jsonText);

    static std::string missingText(std::string_view key) { return "Text Missing: " + std::string(key); }

    // Argument conversion: texts as they are, numbers in plain decimal (whole numbers without a
    // fraction, reals in the shortest form that reads back the same).
    static std::string toText(std::string_view s) { return std::string(s); }
    static std::string toText(const std::string& s) { return s; }
    static std::string toText(const char* s) { return s ? std::string(s) : std::string(); }
    static std::string toText(bool b) { return b ? "true" : "false"; }
    static std::string toText(char c) { return std::string(1, c); }
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) static std::string toText(T v) {
        return std::to_string(v);
    }
    static std::string toText(double v);
    static std::string toText(float v) { return toText(static_cast<double>(v)); }

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    struct Slot {
        std::string code;
        std::optional<Table> table;
    };

    static std::vector<Slot>& slots();
    static void ensureSlots();
    static const Slot* slotFor(std::string_view code);
    static std::optional<std::string> lookupRaw(std::string_view key);
    static std::string lookup(std::string_view key);
    static std::string fill(std::string text, const std::vector<std::string>& args);
    static std::optional<Table> parseTable(std::string_view jsonText);
    static void loadLanguage(std::string_view code);

    static std::size_t currentSlot;
};
