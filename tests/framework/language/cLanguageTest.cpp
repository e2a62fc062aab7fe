/*
 * Checks how a key becomes a text: the current language's own table is asked first, then the
 * English one, and at last the answer is "Text Missing: " and the key. Arguments are turned into
 * text and put in place of %1, %2 and so on. The tables and the current language belong to the
 * class, not to an object, so a test selects its language with init before it replaces a table.
 * Tables are stored under codes such as "de", while init and setLanguage take names such as
 * "german".
 */
#include "framework/language/cLanguage.h"

#include "framework/display/zelSprite.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The first of args stands for %1, the second for %2.
struct TextCase {
    const char* key;
    std::vector<std::string> args;
    const char* expected;
};

// A placeholder without an argument stays in the text, and a surplus argument is ignored. For an
// unknown key the arguments play no part.
TEST(cLanguage, GetTextFillsPlaceholdersAndFallsBackToTheMissingText) {
    cLanguage::init("english");
    const TextCase cases[] = {
        {"ok", {}, "OK"},
        {"coins", {"300"}, "+ 300 Coins!"},
        {"coins", {}, "+ %1 Coins!"},
        {"coins", {"300", "surplus"}, "+ 300 Coins!"},
        {"needed", {}, "Needed: "},
        {"btnCoinShop", {}, "Coin Shop"},
        {"close", {}, "Close"},
        {"no_thanks", {}, "No Thanks"},
        {"btnPlayUnTimed", {}, "Play Untimed"},
        {"cd_reward", {"1,000", "1"}, "You earned 1,000 coins!\nDiamonds: +1"},
        // The replacements run one after the other, so a value holding "%2" is filled by the next one.
        {"coins", {"%2", "7"}, "+ 7 Coins!"},
        {"no_such_key", {}, "Text Missing: no_such_key"},
        {"no_such_key", {"1", "2"}, "Text Missing: no_such_key"},
        {"OK", {}, "Text Missing: OK"}, // keys are case-sensitive
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cLanguage::getTextWith(c.key, c.args), c.expected) << c.key;
    }
}

// Numbers carry no trailing zeros, so 4.0 reads "4" while 2.5 keeps its fraction. Strings go in
// unchanged, including the comma in "1,000".
TEST(cLanguage, ArgumentsOfAnyTypeBecomePlainDecimalText) {
    cLanguage::init("english");
    EXPECT_EQ(cLanguage::getText("coins", 300), "+ 300 Coins!");
    EXPECT_EQ(cLanguage::getText("coins", 2.5), "+ 2.5 Coins!");
    EXPECT_EQ(cLanguage::getText("coins", 4.0), "+ 4 Coins!");
    EXPECT_EQ(cLanguage::getText("coins", std::string("many")), "+ many Coins!");
    EXPECT_EQ(cLanguage::getText("cd_reward", "1,000", 2), "You earned 1,000 coins!\nDiamonds: +2");
    EXPECT_EQ(cLanguage::getText("preset_level", 120), "Deal 120");
}

TEST(cLanguage, OnlyTheFirstOccurrenceOfAPlaceholderIsFilled) {
    cLanguage::init("english");
    ASSERT_TRUE(cLanguage::setLanguageTable("de", R"({"twice": "%1 und %1", "ok": "Gut"})"));
    cLanguage::setLanguage("german");
    // Only one %1 is replaced per argument, so the second one stays visible.
    EXPECT_EQ(cLanguage::getText("twice", 5), "5 und %1");
}

// Names must match exactly: "French" with a capital gives English just as an unknown name does.
TEST(cLanguage, LanguageNamesMapToCodesAndUnknownOnesGiveEnglish) {
    const std::pair<const char*, const char*> cases[] = {
        {"english", "en"}, {"spanish", "es"}, {"german", "de"}, {"french", "fr"}, {"italian", "it"},
        {"russian", "ru"}, {"fr", "en"},      {"French", "en"}, {"", "en"},       {"klingon", "en"},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(cLanguage::getLanguageCode(name), code) << name;
    }
}

TEST(cLanguage, AFrenchDeviceKeepsItsCodeButReadsEnglish) {
    cLanguage::init("french");
    EXPECT_EQ(cLanguage::currentLanguage, "fr");
    EXPECT_TRUE(cLanguage::bLoaded);
    EXPECT_EQ(cLanguage::getText("ok"), "OK");
    // doesTextExist asks the current language's own table, without the fallback that let getText
    // answer "OK" just before.
    EXPECT_FALSE(cLanguage::doesTextExist("ok"));
    // A language code is not a name: "fr" selects English.
    cLanguage::init("fr");
    EXPECT_EQ(cLanguage::currentLanguage, "en");
    EXPECT_TRUE(cLanguage::doesTextExist("ok"));
}

TEST(cLanguage, ATableOfItsOwnAnswersFirstAndFallsBackPerKey) {
    cLanguage::init("english");
    // Three ways for a key to have no usable text here: empty, the word "undefined", and a value
    // that is not a string. "yes" and "no" then come from English, while "x" is not there either
    // and is reported missing.
    ASSERT_TRUE(cLanguage::setLanguageTable("es", R"({"ok": "Vale", "yes": "", "no": "undefined", "x": 3})"));
    cLanguage::init("spanish"); // a second init only switches language
    EXPECT_EQ(cLanguage::currentLanguage, "es");
    EXPECT_EQ(cLanguage::getText("ok"), "Vale");
    EXPECT_EQ(cLanguage::getText("yes"), "Yes"); // empty counts as missing
    EXPECT_EQ(cLanguage::getText("no"), "No");   // so does the word "undefined"
    EXPECT_EQ(cLanguage::getText("x"), "Text Missing: x");
    EXPECT_TRUE(cLanguage::doesTextExist("ok"));
    EXPECT_FALSE(cLanguage::doesTextExist("yes"));
    // Text that is not JSON, JSON that is not an object and an unknown language code are all
    // refused, and the Spanish table set before stays in use.
    EXPECT_FALSE(cLanguage::setLanguageTable("es", "not json"));
    EXPECT_FALSE(cLanguage::setLanguageTable("es", "[1, 2]"));
    EXPECT_FALSE(cLanguage::setLanguageTable("xx", "{}"));
    EXPECT_EQ(cLanguage::getText("ok"), "Vale");
}

TEST(cLanguage, AnEmptyEnglishTextIsAValidAnswer) {
    cLanguage::init("english");
    // The new table replaces the English one as a whole and is not merged into it, which is why
    // "ok" is gone afterwards. An empty text counts here because there is no further table to fall
    // back to.
    ASSERT_TRUE(cLanguage::setLanguageTable("en", R"({"blank": "", "twice": "a", "twice": "b"})"));
    EXPECT_EQ(cLanguage::getText("blank"), "");
    EXPECT_TRUE(cLanguage::hasText("blank"));
    EXPECT_FALSE(cLanguage::hasText("ok"));
    EXPECT_EQ(cLanguage::getText("twice"), "b"); // the later member wins
}

TEST(cLanguage, AskedBeforeInitItAnswersFromTheEmbeddedTable) {
    EXPECT_EQ(cLanguage::getText("yes"), "Yes");
    // The lookup works without init and does not mark the class as loaded.
    EXPECT_FALSE(cLanguage::bLoaded);
}

TEST(cLanguage, TextsTheGameReliesOn) {
    cLanguage::init("english");
    EXPECT_NE(cLanguage::getText("score_success").find('\n'), std::string::npos);
    EXPECT_EQ(cLanguage::getText("video_extend_play", 8),
              "Please watch the video ad to extend your play with 8 extra cards!");
    EXPECT_EQ(cLanguage::getText("video_extend_play_time", 45),
              "Please watch the video ad to extend your play with 45 extra time!");
    EXPECT_EQ(cLanguage::getFlagLinkage("de"), "flag_de");
    // The rescue offers read as their dialogs' own texts: the cards offer puts "+ " in front of its
    // text, the time dialog shows its text as it is.
    EXPECT_EQ("+ " + cLanguage::getText("rCards", 8), "+ 8 Cards");
    EXPECT_EQ(cLanguage::getText("rCost", 300), "Cost: 300 Coins");
    EXPECT_EQ(cLanguage::getText("rTime", 60), "+ 60 Seconds");
    // The coupon wait box adds its own four moving dots.
    EXPECT_NE(cLanguage::getText("please_wait").back(), '.');
}

TEST(cLanguage, OneFlagSpritePerSupportedLanguage) {
    cLanguage::init("english");
    // The list of languages is itself a text of the table, under the key "languages", with the
    // codes separated by commas.
    ASSERT_TRUE(cLanguage::setLanguageTable("en", R"({"languages": "en,fr"})"));
    // The vector starts with one null entry. A size of 2 afterwards shows that the old content is
    // replaced, as appending would give 3.
    std::vector<std::shared_ptr<zelSprite>> flags(1);
    cLanguage::setupSupportedFlagSprites(flags);
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0]->name(), "en");
    EXPECT_EQ(flags[1]->name(), "fr");
}

} // namespace
