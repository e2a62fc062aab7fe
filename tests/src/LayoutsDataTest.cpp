// The Layouts data of the embedded config document: every level has what the chooser and the games look up,
// every layout string reads whole as the games read it, every card lies where the game shows it, measured on
// the game's own cards, and pictures of every layout (build/test/layout_shots/*.png) for a person to look
// at: the layouts as dealt, and the chooser's miniatures page by page.
#include "framework/utils/cNumbers.h"
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/embed/Embedded.h"
#include "platform/runtime/NativeStage.h"
#include "src/Settings.h"
#include "src/deck/cLayoutString.h"
#include "src/deck/cPresetRender.h"
#include "tests/support/CardFixture.h"

#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kAreaWidth = 1024;
constexpr double kAreaHeight = 451;
// A layout game's cards that are free when play begins, at the least.
constexpr int kMinFreeAtStart = 4;

struct Level {
    std::string id, mapid, name, layout, decksize;
};

// The levels of a group in document order, as the document has them.
std::vector<Level> documentLevels(const char* group) {
    const std::string_view xml = platform::embedded::text("config.xml");
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_buffer(xml.data(), xml.size()));
    std::vector<Level> out;
    const std::string path = std::string("/settings/game/solitaireMode/levelData/group[@id='") + group + "']/levels/*";
    for (const auto& hit : doc.select_nodes(path.c_str())) {
        const auto node = hit.node();
        EXPECT_STREQ(node.name(), "level");
        auto row = [&](const char* id) {
            return std::string(node.find_child_by_attribute("property", "id", id).attribute("value").value());
        };
        out.push_back({node.attribute("id").value(), node.attribute("mapid").value(), row("description"), row("layout"),
                       row("decksize")});
    }
    return out;
}

// Every field between commas, the piece after the final comma left out.
std::size_t fieldCount(const std::string& layout) {
    std::size_t commas = 0;
    for (const char c : layout) {
        commas += c == ',' ? 1 : 0;
    }
    return commas + (layout.empty() || layout.back() == ',' ? 0 : 1);
}

TEST(LayoutsData, GroupsAndTheLevelsOthersLookUp) {
    const Settings& s = Settings::getInstance();
    for (const char* group : {"preset", "random"}) {
        EXPECT_FALSE(s.getSolitaireGroupData(group, "description").empty()) << group;
        EXPECT_EQ(s.getSolitaireGroupData(group, "cost"), "0") << group;
    }
    const auto levels = documentLevels("random");
    ASSERT_GE(levels.size(), 12u);
    // Level 1 is the plain Classic deal (its name offers timed play), level 2 the 52 pickup.
    EXPECT_EQ(levels[0].name, "Classic");
    EXPECT_EQ(levels[0].mapid, "0");
    EXPECT_EQ(levels[1].mapid, "0");
    // The chooser lists every level, in id order.
    const auto names = s.getSolitaireGroupLevelNames("random");
    ASSERT_EQ(names.size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].name);
        EXPECT_EQ(names[i], levels[i].name);
        EXPECT_EQ(s.getSolitaireLevelNameById("random", levels[i].id), levels[i].name);
        EXPECT_EQ(s.getSolitaireLevelValueById("random", levels[i].id), levels[i].layout);
        EXPECT_EQ(s.getSolitaireGroupLevelIndex("random", levels[i].name), static_cast<int>(i));
        EXPECT_EQ(s.getSolitaireLevelValue("random", levels[i].name, "cost"), "0");
        // Names that the pre-play screen reads as another kind of game.
        std::string lower;
        for (const char c : levels[i].name) {
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_NE(lower, "collect");
        EXPECT_NE(lower, "speed");
    }
}

// Ids are the buttons' places and the games' index: 1, 2, 3 and on in document order, none missing, all below
// the 500 that the chooser leaves out; names are the key of a level's properties and of its best score.
TEST(LayoutsData, IdsRunFromOneAndNamesAreUniqueInEveryGroup) {
    for (const char* group : {"preset", "random"}) {
        SCOPED_TRACE(group);
        std::set<std::string> names;
        int expected = 1;
        for (const auto& level : documentLevels(group)) {
            EXPECT_EQ(level.id, std::to_string(expected)) << "after id " << expected - 1;
            ++expected;
            EXPECT_FALSE(level.name.empty()) << level.id;
            EXPECT_TRUE(names.insert(level.name).second) << level.name;
        }
        EXPECT_LT(expected, 500);
    }
}

// Every room of the map that names a mapid finds its level, and no two levels share a mapid.
TEST(LayoutsData, EveryMapidOfTheMapResolves) {
    const Settings& s = Settings::getInstance();
    std::map<std::string, std::string> byMapid;
    for (const auto& level : documentLevels("random")) {
        EXPECT_TRUE(cNumbers::isWholeInRange(level.mapid, 1000000)) << level.name << " mapid " << level.mapid;
        if (level.mapid != "0") {
            EXPECT_TRUE(byMapid.emplace(level.mapid, level.name).second) << "mapid " << level.mapid;
        }
    }
    const std::string_view xml = platform::embedded::text("config.xml");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size()));
    int rooms = 0;
    for (const auto& hit : doc.select_nodes("/settings/game/mapMode/maps/pyramid/floor/locationData/location")) {
        const std::string mapid =
            hit.node().find_child_by_attribute("property", "id", "mapid").attribute("value").value();
        if (mapid.empty() || mapid == "0") {
            continue;
        }
        ++rooms;
        EXPECT_EQ(byMapid.count(mapid), 1u) << "mapid " << mapid;
        EXPECT_FALSE(s.getSolitaireLevelValueByMapId("random", mapid).empty()) << "mapid " << mapid;
    }
    EXPECT_GT(rooms, 0);
}

// The map's layout rooms as the shipped document has them: their scepters land on cards of the layout, and
// their cobwebs and golden cards have cards to go on.
TEST(LayoutsData, EveryLayoutRoomOfTheMapFindsWhatItNeeds) {
    const Settings& s = Settings::getInstance();
    const std::string_view xml = platform::embedded::text("config.xml");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size()));
    int rooms = 0;
    for (const auto& hit : doc.select_nodes("/settings/game/mapMode/maps/pyramid/floor/locationData/location")) {
        auto row = [&](const char* id) {
            return std::string(hit.node().find_child_by_attribute("property", "id", id).attribute("value").value());
        };
        const std::string type = row("type"), mapid = row("mapid");
        if (type != "action" && type != "preset" && type != "collect") {
            continue;
        }
        ++rooms;
        SCOPED_TRACE(type + " room, mapid " + mapid);
        const auto cards = cLayoutString::parse(s.getSolitaireLevelValueByMapId("random", mapid));
        ASSERT_FALSE(cards.empty());
        const std::string spots = row("potential_weapon_spots");
        for (std::size_t start = 0; start < spots.size();) {
            const std::size_t comma = std::min(spots.find(',', start), spots.size());
            EXPECT_LT(cNumbers::toNumber(std::string_view(spots).substr(start, comma - start)),
                      static_cast<double>(cards.size()));
            start = comma + 1;
        }
        int golden = 0, webs = 0;
        for (const auto& card : cards) {
            golden += card.face == "collect" ? 1 : 0;
            webs += card.face == "spiderweb" ? 1 : 0;
        }
        if (type == "collect") {
            EXPECT_GE(golden, 5);
        }
        if (type == "preset") {
            EXPECT_GE(webs, 1);
        }
    }
    EXPECT_GT(rooms, 0);
}

// The game's own cards, dealt where the layout puts them.
struct LayoutCards : CardTest {
    std::shared_ptr<cDeck> deck;

    std::vector<std::shared_ptr<cCard>> deal(const std::vector<cLayoutCard>& layout) {
        deck = std::make_shared<cDeck>(0, 0, cDeck::CardCallback{}, false);
        for (std::size_t i = 0; i < layout.size(); ++i) {
            deck->newCardFromSequence();
        }
        std::vector<std::shared_ptr<cCard>> cards;
        for (const auto& c : layout) {
            auto card = deck->dealNext(c.x, c.y, 0, true, true);
            card->setRotation(c.rotation);
            cards.push_back(card);
        }
        return cards;
    }
    void TearDown() override {
        if (deck) {
            deck->destroy();
        }
        CardTest::TearDown();
    }
};

TEST_F(LayoutCards, EveryLayoutReadsWholeAndLiesInsideTheArea) {
    for (const auto& level : documentLevels("random")) {
        SCOPED_TRACE(level.id + " " + level.name);
        ASSERT_FALSE(level.layout.empty());
        EXPECT_EQ(level.layout.back(), ',');
        // Four fields a card, none left over and none that the parser leaves out.
        const auto layout = cLayoutString::parse(level.layout);
        EXPECT_EQ(fieldCount(level.layout) % 4, 0u);
        EXPECT_EQ(layout.size(), fieldCount(level.layout) / 4);
        for (const auto& c : layout) {
            EXPECT_TRUE(c.face == "true" || c.face == "false" || c.face == "spiderweb" || c.face == "collect")
                << c.face;
        }
        EXPECT_TRUE(cNumbers::isWholeInRange(level.decksize, cLayoutString::MAX_STOCK_CARDS)) << level.decksize;
        EXPECT_GE(cLayoutString::stockSize(level.decksize), 1);

        const auto cards = deal(layout);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const auto& r = cards[i]->getRect();
            ASSERT_GT(r.width, 80) << "a card with no size measures nothing";
            EXPECT_GE(r.x, 0) << "card " << i;
            EXPECT_LE(r.x + r.width, kAreaWidth) << "card " << i;
            // The layout games deal every card inside the area, so that nothing waits unseen above it and
            // the chooser's picture shows every card. The first two levels' strings are only the pictures
            // of the Classic rows and of a pickup scatter.
            if (level.id != "1" && level.id != "2") {
                EXPECT_GE(r.y, 0) << "card " << i;
                EXPECT_LE(r.y + r.height, kAreaHeight) << "card " << i;
            }
        }
        if (level.id == "1" || level.id == "2") {
            continue;
        }
        deck->calculateCardPlayability(false, true);
        int free = 0;
        for (const auto& card : cards) {
            free += card->playableFlag() ? 1 : 0;
        }
        EXPECT_GE(free, kMinFreeAtStart) << "cards free at the start";
        EXPECT_LT(free, static_cast<int>(cards.size())) << "a layout with nothing under anything";
    }
}

struct LayoutPictures : CardTest {
    std::filesystem::path dir = std::filesystem::path(ZENDRAL_TEST_BINARY_DIR) / "layout_shots";
    std::unique_ptr<platform::Engine> engine;

    void start(int width, int height) {
        std::filesystem::create_directories(dir);
        platform::NativeStage::instance().reset(width, height);
        engine = std::make_unique<platform::Engine>(
            platform::NativeStage::instance(), [] { return std::make_shared<platform::Sprite>(); }, width, height);
        engine->setViewPort({0, 0, static_cast<double>(width), static_cast<double>(height)});
        ASSERT_TRUE(engine->createSoftwareContext());
    }
    void save(const std::string& name) {
        engine->render();
        EXPECT_TRUE(engine->readPixels().savePng((dir / name).string()));
    }
    void TearDown() override {
        engine.reset();
        CardTest::TearDown();
    }
};

// Each layout as the game deals it, face down on the card area.
TEST_F(LayoutPictures, EveryLayoutAsDealt) {
    start(1024, 451);
    for (const auto& level : documentLevels("random")) {
        auto& stage = engine->stage();
        stage.removeChildren();
        stage.addChild(std::make_shared<platform::Quad>(1024, 451, 0x8A6A3Fu));
        auto deck = std::make_shared<cDeck>(0, 0, cDeck::CardCallback{}, false);
        stage.addChild(deck);
        const auto layout = cLayoutString::parse(level.layout);
        for (std::size_t i = 0; i < layout.size(); ++i) {
            deck->newCardFromSequence();
        }
        for (const auto& c : layout) {
            deck->dealNext(c.x, c.y, 0, true, true)->setRotation(c.rotation);
        }
        save("level" + level.id + ".png");
        deck->destroy();
    }
}

// The chooser's pages of twelve: each layout's miniature at the chooser's scale and offset, on a plain panel
// in place of the level button's picture, at the buttons' places.
TEST_F(LayoutPictures, MiniaturesPageByPage) {
    start(1024, 600);
    const auto levels = documentLevels("random");
    constexpr double kScale = 0.2;
    for (std::size_t page = 0; page * 12 < levels.size(); ++page) {
        auto& stage = engine->stage();
        stage.removeChildren();
        stage.addChild(std::make_shared<platform::Quad>(1024, 600, 0x3A2A1Au));
        for (std::size_t n = 0; n < 12 && page * 12 + n < levels.size(); ++n) {
            const auto& level = levels[page * 12 + n];
            auto button = std::make_shared<zelSprite>();
            button->setX(122 + std::trunc(static_cast<double>(n % 4) * 360 * 0.55));
            button->setY(60 + 150 * static_cast<double>(n / 4));
            button->addChild(std::make_shared<platform::Quad>(205, 140, 0x8A6A3Fu));
            // The chooser scales a button wider than 187.5 down to that width.
            button->setScaleX(187.5 / 205);
            button->setScaleY(187.5 / 205);
            auto picture = std::make_shared<zelSprite>();
            button->addChild(picture);
            cPresetRender::renderLevel(level.layout, kScale, *picture, 0, 40, std::stoi(level.id));
            stage.addChild(button);
        }
        save("miniatures_page" + std::to_string(page + 1) + ".png");
    }
}

} // namespace
