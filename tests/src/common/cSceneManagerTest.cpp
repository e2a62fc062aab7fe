// The scene loader's rules over small scene documents: what it reads, how it rounds, which font a label
// takes, what can be touched, what the lookups answer and what the next load releases.
#include "src/common/cSceneManager.h"

#include "framework/display/zelImage.h"
#include "framework/display/zelSprite.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/Texture.h"
#include "platform/runtime/DebugLog.h"
#include "tests/support/ArtFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A record of child elements, from "name=value" pairs.
std::string record(std::initializer_list<std::pair<const char*, std::string>> fields, const std::string& inner = "") {
    // The fields are written in the order given and the inner records follow them inside the same
    // object. Values go in unescaped, so a caller can pass an entity such as a carriage return and
    // have the parser decode it.
    std::string out = "<object>";
    for (const auto& [name, value] : fields) {
        out += std::string("<") + name + ">" + value + "</" + name + ">";
    }
    return out + inner + "</object>";
}

// The children number is the count the layer declares, not the number of records in inner, so a
// test can make the two disagree. The position is passed as text to let a case use fractions and
// negative values.
std::string layerRecord(const std::string& id, int children, const std::string& inner, const char* x = "0",
                        const char* y = "0") {
    return record({{"type", "layer"},
                   {"identifier", id},
                   {"x", x},
                   {"y", y},
                   {"scaleX", "1"},
                   {"scaleY", "1"},
                   {"rotation", "0"},
                   {"alpha", "1"},
                   {"children", std::to_string(children)}},
                  inner);
}

// With an empty linkage the record still has its linkage element, and the loader then gives the
// button the dialog pictures.
std::string buttonRecord(const std::string& id, const std::string& linkage = "", const char* sx = "1",
                         const char* sy = "1") {
    return record({{"type", "button"},
                   {"identifier", id},
                   {"linkage", linkage},
                   {"x", "0"},
                   {"y", "0"},
                   {"scaleX", sx},
                   {"scaleY", sy},
                   {"rotation", "0"},
                   {"alpha", "1"}});
}

// The 400 by 80 box and the left alignment must stay the same as in drawnWith, which lays the text
// out again to compare bounds.
std::string textRecord(const std::string& id, const std::string& text, const char* fontsize = "30") {
    return record({{"type", "text"},
                   {"identifier", id},
                   {"x", "0"},
                   {"y", "0"},
                   {"width", "400"},
                   {"height", "80"},
                   {"text", text},
                   {"fontsize", fontsize},
                   {"halign", "left"}});
}

// The root carries a position of 50, 50 on purpose: a loader that applied it would move the
// target, and the position test checks that the target stays at 0.
std::string scene(int children, const std::string& inner) {
    return "<scene><type>layer</type><x>50</x><y>50</y><children>" + std::to_string(children) + "</children>" + inner +
           "</scene>";
}

// The scene manager keeps its lists in statics, so a test's scene would outlive the test. The
// fixture loads the art and the English table before each test and empties the manager after it.
class SceneLoader : public ::testing::Test {
protected:
    void SetUp() override {
        loadGameArt();
        cLanguage::init("english");
    }
    // This runs before the fixture's members are destroyed, so the target node still exists while
    // the manager lets go of what it built in it.
    void TearDown() override { cSceneManager::destroy(); }
    // The manager gets a bare pointer to the target, so the fixture's shared pointer has to keep
    // the node alive for as long as the scene is loaded.
    void load(const std::string& xml) { cSceneManager::loadScene(cSceneData::parse(xml), target.get()); }

    std::shared_ptr<zelSprite> target = std::make_shared<zelSprite>();
};

TEST_F(SceneLoader, ReadsTheFirstChildrenRecordsOfEachContainerAndSkipsOtherTypes) {
    struct Case {
        const char* what;
        std::string xml;
        std::size_t buttons;
    };
    const std::string three = buttonRecord("a") + buttonRecord("b") + buttonRecord("c");
    // The count limits how many records are read, whatever their type. With a count of 3 the
    // movieclip and the untyped record use up two places, so just button a is built. In the last
    // case the root reads the layer alone, the layer reads a alone, and d lies beyond the root's
    // count: one button. A missing count reads as 0.
    const Case cases[] = {
        {"count below the records", scene(2, three), 2},
        {"count above the records", scene(7, three), 3},
        {"no count", "<scene>" + three + "</scene>", 0},
        {"other types take their place in the count",
         scene(3, record({{"type", "movieclip"}, {"identifier", "m"}}) + record({{"identifier", "none"}}) + three), 1},
        {"a layer counts its own records", scene(1, layerRecord("l", 1, three) + buttonRecord("d")), 1},
    };
    for (const auto& c : cases) {
        // Each load replaces the lists of the one before, so the size belongs to this case alone.
        load(c.xml);
        EXPECT_EQ(cSceneManager::buttons->size(), c.buttons) << c.what;
    }
}

TEST_F(SceneLoader, PositionsRoundHalvesUpAndTheRootTransformIsNotUsed) {
    // Halves go up towards positive infinity, not away from zero: 26.5 becomes 27 but -26.5
    // becomes -26, and -0.5 becomes 0. Rounding away from zero would give -27 and -1.
    load(scene(2, layerRecord("a", 0, "", "108.95", "-0.5") + layerRecord("b", 0, "", "26.5", "-26.5")));
    auto a = cSceneManager::getSpriteLayer("a");
    auto b = cSceneManager::getSpriteLayer("b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->x(), 109);
    EXPECT_EQ(a->y(), 0);
    EXPECT_EQ(b->x(), 27);
    EXPECT_EQ(b->y(), -26);
    EXPECT_EQ(a->parent(), target.get());
    EXPECT_EQ(target->x(), 0);
}

TEST_F(SceneLoader, MissingNumbersReadAsZero) {
    // The record leaves out y, alpha and both scales. They read as 0 and not as 1, so a bitmap
    // must state its alpha and scale to be seen; the other bitmap records here do so where it
    // matters.
    load(scene(1, record({{"type", "bitmap"}, {"identifier", "pic"}, {"linkage", "coin"}, {"x", "3"}})));
    const auto& image = cSceneManager::images->front();
    EXPECT_EQ(image->alpha(), 0);
    EXPECT_EQ(image->scaleX(), 0);
    EXPECT_EQ(image->x(), 3);
    EXPECT_EQ(image->identifier, "pic");
}

TEST_F(SceneLoader, ButtonsAreResizedFromTheirNaturalSizeCutToWholeUnits) {
    // Four bytes for each pixel of a 100 by 100 picture. With a natural size of 100, the scale
    // times 100 is the button's size in units.
    std::vector<std::uint8_t> rgba(100 * 100 * 4, 0xff);
    zelTexture::dataArray.emplace_back("hundred", platform::Texture::fromPixels(100, 100, rgba));
    load(scene(2, buttonRecord("sized", "hundred", "0.376129150390625", "0.397979736328125") + buttonRecord("plain")));
    auto sized = cSceneManager::getButtonPointer("sized");
    ASSERT_TRUE(sized);
    // 100 times 0.3761 is 37.61, which is cut to 37, and the scale is then set from that to 0.37.
    // The height goes from 39.80 to 39 the same way. Rounding to the nearest unit would give 38
    // and 40.
    EXPECT_DOUBLE_EQ(sized->scaleX() * 100, 37);
    EXPECT_DOUBLE_EQ(sized->scaleY() * 100, 39);
    EXPECT_EQ(sized->name(), "sized");
    // No linkage: the dialogs' plain button pictures.
    auto plain = cSceneManager::getButtonPointer("plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->upState(), zelTexture::fromLinkage("dialog_button_normal")->textureData);
    EXPECT_EQ(plain->overState(), zelTexture::fromLinkage("dialog_button_over")->textureData);
    EXPECT_EQ(plain->downState(), zelTexture::fromLinkage("dialog_button_down")->textureData);
    // A freshly loaded button has neither callback nor caption; setButtonCallback and
    // setButtonText supply them later.
    EXPECT_FALSE(plain->cbFunc);
    EXPECT_EQ(plain->caption(), nullptr);
}

// What a label drew: the same text laid out again in a scratch label of the same box.
platform::Rect drawnWith(zelBitmapFont* font, const std::string& text, int size) {
    // The scratch label uses the box and alignment that textRecord writes, so a difference in
    // bounds can come just from the font, the size or the text.
    zelQuadBatch scratch(400, 80, font);
    scratch.setText(text, "left", "default", size);
    return scratch.bounds(&scratch);
}

TEST_F(SceneLoader, LabelsTakeTheHalfFontBelowTwentyEightAndTheSizeTimesOnePointOneCut) {
    struct Case {
        const char* id;
        const char* fontsize;
        bool half;
        int size;
    };
    // The drawn size is the file's size times 1.1, cut: 27.9 gives 30.69 and 28 gives 30.8, both
    // 30, so the first two cases differ in font alone. 24 gives 26.4, cut to 26, and 42 gives
    // 46.2, cut to 46. The last two labels take the half font although 60 and 30 are not below 28:
    // their identifiers decide it.
    const Case cases[] = {
        {"plainLabel", "27.9", true, 30}, {"plainLabel", "28", false, 30}, {"plainLabel", "24", true, 26},
        {"plainLabel", "42", false, 46},  {"helpText", "60", true, 66},    {"PyramidCompleteText", "30", true, 33},
    };
    zelBitmapFont* half = cFontManager::fntStandardHalf.get();
    zelBitmapFont* standard = cFontManager::getStandardFont();
    for (const auto& c : cases) {
        // PyramidCompleteText has a language text of its own.
        const std::string text = cLanguage::hasText(c.id) ? cLanguage::getText(c.id) : "Sandy Tomb";
        load(scene(1, textRecord(c.id, "Sandy Tomb", c.fontsize)));
        const auto& label = cSceneManager::texts->front();
        const auto expected = drawnWith(c.half ? half : standard, text, c.size);
        // The same text and size in the font that should not have been chosen.
        const auto other = drawnWith(c.half ? standard : half, text, c.size);
        const auto drawn = label->bounds(label.get());
        EXPECT_EQ(drawn.width, expected.width) << c.id << " " << c.fontsize;
        EXPECT_EQ(drawn.height, expected.height) << c.id << " " << c.fontsize;
        // If both fonts gave the same width, the equality above would pass with either of them;
        // this shows that the comparison can tell them apart.
        EXPECT_NE(drawn.width, other.width) << c.id << " " << c.fontsize;
        // Later texts come in the identifier's own font.
        EXPECT_EQ(label->font(), cFontManager::getFontFor(c.id)) << c.id;
        EXPECT_FALSE(label->touchable());
    }
}

TEST_F(SceneLoader, ALabelShowsItsLanguageTextElseTheFilesTextWithLineBreaks) {
    // The case depends on what the language table holds, so a changed table stops the test here
    // instead of failing later with a misleading text.
    ASSERT_TRUE(cLanguage::hasText("instance7"));
    ASSERT_FALSE(cLanguage::hasText("noSuchKey"));
    // The entity is a carriage return, which the label must show as a newline. The text "Points"
    // is there to be replaced by the table's own text for instance7.
    load(scene(3, textRecord("instance7", "Points") + textRecord("noSuchKey", "Two&#13;lines") +
                      textRecord("emptyKey", "")));
    EXPECT_EQ(cSceneManager::getTextPointer("instance7")->currentText, cLanguage::getText("instance7"));
    EXPECT_EQ(cSceneManager::getTextPointer("noSuchKey")->currentText, "Two\nlines");
    EXPECT_EQ(cSceneManager::getTextPointer("emptyKey")->currentText, "");
}

TEST_F(SceneLoader, OnlyTheInterfaceLayerAndWhatLiesInItCanBeTouched) {
    // Touchability passes down from interfaceLayer through two levels of nesting, while a layer
    // nested in spriteLayer stays untouchable like its parent.
    load(scene(3, layerRecord("spriteLayer", 1, layerRecord("logoHolder", 0, "")) +
                      layerRecord("interfaceLayer", 1, layerRecord("inner", 1, layerRecord("innermost", 0, ""))) +
                      layerRecord("other", 0, "")));
    for (const char* id : {"interfaceLayer", "inner", "innermost"}) {
        EXPECT_TRUE(cSceneManager::getSpriteLayer(id)->touchable()) << id;
    }
    for (const char* id : {"spriteLayer", "logoHolder", "other"}) {
        EXPECT_FALSE(cSceneManager::getSpriteLayer(id)->touchable()) << id;
    }
}

TEST_F(SceneLoader, LookupsAnswerTheFirstInDocumentOrderAndSettersReachEveryButtonOfAnIdentifier) {
    // Records are read depth first, so the button inside layer l comes before its namesake at the
    // root and is the one the lookup returns.
    load(scene(4, textRecord("dupe", "first") + layerRecord("l", 1, buttonRecord("twice")) + buttonRecord("twice") +
                      textRecord("dupe", "second")));
    EXPECT_EQ(cSceneManager::getTextPointer("dupe")->currentText, "first");
    // A repeated identifier is no error: both labels are kept, and the lookup just never reaches
    // the second.
    EXPECT_EQ(cSceneManager::texts->size(), 2u);
    EXPECT_EQ(cSceneManager::getTextPointer("missing"), nullptr);
    EXPECT_EQ(cSceneManager::getButtonPointer("missing"), nullptr);
    EXPECT_EQ(cSceneManager::getSpriteLayer("missing"), nullptr);
    EXPECT_EQ(cSceneManager::getButtonPointer("twice"), cSceneManager::buttons->front());

    std::vector<std::string> clicked;
    cSceneManager::setButtonCallback([&](const std::string& id) { clicked.push_back(id); });
    cSceneManager::setButtonText({{"twice", "Go", cFontManager::fntStandardHalf.get()}});
    // The loop goes through the list because getButtonPointer would return the first of the two
    // buttons twice.
    for (const auto& b : *cSceneManager::buttons) {
        ASSERT_TRUE(b->cbFunc);
        b->cbFunc(b->identifier);
        EXPECT_EQ(b->currentText, "Go");
        EXPECT_EQ(b->currentFont, cFontManager::fntStandardHalf.get());
    }
    EXPECT_EQ(clicked, (std::vector<std::string>{"twice", "twice"}));
}

TEST_F(SceneLoader, BeforeTheFirstLoadLookupsAnswerNullAndSettersDoNothing) {
    // This brings back the state before a first load, in which the lists are unset optionals and
    // not empty lists.
    cSceneManager::destroy();
    EXPECT_FALSE(cSceneManager::buttons.has_value());
    EXPECT_EQ(cSceneManager::getButtonPointer("btnOptions"), nullptr);
    EXPECT_EQ(cSceneManager::getTextPointer("coins"), nullptr);
    EXPECT_EQ(cSceneManager::getSpriteLayer("interfaceLayer"), nullptr);
    // There is nothing to assert for the setters: the test passes if they return without touching
    // the unset lists.
    cSceneManager::setButtonCallback([](const std::string&) {});
    cSceneManager::setButtonText({{"btnOptions", "x", nullptr}});
}

TEST_F(SceneLoader, TheNextLoadReleasesEverythingTheFirstBuiltEvenWhileThatSceneIsHeld) {
    const std::string first =
        scene(3, layerRecord("interfaceLayer", 2, buttonRecord("btn") + textRecord("label", "x")) +
                     record({{"type", "bitmap"}, {"identifier", "pic"}, {"linkage", "coin"}, {"alpha", "1"}}) +
                     layerRecord("plain", 0, ""));
    load(first);
    auto held = target; // a preserved scene keeps its node
    // These shared pointers keep the nodes of the first scene alive past the next load, so that
    // their state after the release can be examined.
    auto button = cSceneManager::getButtonPointer("btn");
    auto label = cSceneManager::getTextPointer("label");
    auto image = cSceneManager::images->front();
    auto layer = cSceneManager::getSpriteLayer("interfaceLayer");
    ASSERT_TRUE(button && label && image && layer);
    // The button needs a caption before the next load, otherwise its absence afterwards would
    // prove nothing.
    cSceneManager::setButtonText({{"btn", "Caption", nullptr}});
    ASSERT_TRUE(button->caption());

    // The second scene goes into a new node. In the old one its button would count among the held
    // node's children.
    target = std::make_shared<zelSprite>();
    load(scene(1, buttonRecord("next")));
    for (platform::DisplayObject* node :
         {static_cast<platform::DisplayObject*>(button.get()), static_cast<platform::DisplayObject*>(label.get()),
          static_cast<platform::DisplayObject*>(image.get()), static_cast<platform::DisplayObject*>(layer.get())}) {
        EXPECT_EQ(node->parent(), nullptr) << node->name();
    }
    // Zero children also covers the layer named plain, which the test holds no pointer to.
    EXPECT_EQ(held->numChildren(), 0);
    EXPECT_EQ(button->caption(), nullptr);
    EXPECT_FALSE(image->touchable());
    EXPECT_FALSE(layer->touchable());
    EXPECT_EQ(cSceneManager::getButtonPointer("btn"), nullptr);
    EXPECT_TRUE(cSceneManager::getButtonPointer("next"));
    // The manager now points at the new target, although the old one still exists through held.
    EXPECT_EQ(cSceneManager::scene, target.get());

    cSceneManager::destroy();
    EXPECT_FALSE(cSceneManager::layers || cSceneManager::images || cSceneManager::buttons || cSceneManager::texts);
}

} // namespace

namespace {

TEST_F(SceneLoader, APictureNoPageHoldsIsOneLogLineAndThePlaceholderNeverAThrow) {
    std::vector<std::string> lines;
    // The observer writes to a local vector, so it has to be removed before the test ends.
    // EXPECT_NO_THROW catches what the load might throw, so the removal is reached in that case
    // too.
    platform::setDebugLogObserver([&](std::string_view line) { lines.emplace_back(line); });
    const std::string bitmap = record({{"type", "bitmap"},
                                       {"identifier", "notset"},
                                       {"linkage", "no_such_picture"},
                                       {"scaleX", "1"},
                                       {"scaleY", "1"},
                                       {"alpha", "1"}});
    // The same missing bitmap stands in the scene twice, with a missing button picture between the
    // two.
    EXPECT_NO_THROW(load(scene(3, bitmap + buttonRecord("btnGone", "no_such_button") + bitmap)));
    platform::setDebugLogObserver(nullptr);
    ASSERT_EQ(cSceneManager::images->size(), 2u);
    EXPECT_EQ(cSceneManager::images->front()->zeltexture()->width(), zelTexture::placeholder()->width());
    ASSERT_TRUE(cSceneManager::getButtonPointer("btnGone"));
    // Counts the lines that mention a name, not the mentions within a line.
    const auto named = [&](const char* name) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(name) != std::string::npos; });
    };
    // Two bitmaps ask for this picture but one line is logged, so the report is made once for a
    // linkage and not once for each use.
    EXPECT_EQ(named("no_such_picture"), 1);
    EXPECT_EQ(named("no_such_button"), 1);
}

} // namespace
