// The Layouts data of the embedded config document: every layout string reads as the games read it, every
// card lies where the games can show it, every level has what the chooser and the games look up, and a
// picture of every layout as card backs (build/test/layout_shots/*.png) for a person to look at.
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/embed/Embedded.h"
#include "platform/runtime/NativeStage.h"
#include "src/Settings.h"
#include "tests/support/CardFixture.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

struct LayoutCard {
    double x, y, rotation;
    std::string face;
};

struct Level {
    std::string id, mapid, name, layout, decksize;
};

// Pieces between commas; a number field must read whole as a number.
bool readNumber(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

std::vector<std::string> pieces(const std::string& layout) {
    std::vector<std::string> out(1);
    for (char c : layout) {
        if (c == ',') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

std::vector<LayoutCard> parse(const std::string& layout) {
    const auto p = pieces(layout);
    std::vector<LayoutCard> cards;
    for (std::size_t i = 0; i + 4 <= p.size(); i += 4) {
        LayoutCard card{0, 0, 0, p[i + 3]};
        EXPECT_TRUE(readNumber(p[i], card.x) && readNumber(p[i + 1], card.y) && readNumber(p[i + 2], card.rotation))
            << "card " << i / 4 << ": " << p[i] << "," << p[i + 1] << "," << p[i + 2];
        cards.push_back(card);
    }
    return cards;
}

double folded(double r) {
    return r > 90 ? r - 180 : r < -90 ? r + 180 : r;
}

// Every level of group "random" in document order, read through the accessors the games use.
std::vector<Level> randomLevels() {
    const Settings& s = Settings::getInstance();
    std::vector<Level> out;
    for (int id = 1;; ++id) {
        const std::string idText = std::to_string(id);
        const std::string& name = s.getSolitaireLevelNameById("random", idText);
        if (name.empty()) {
            break;
        }
        out.push_back({idText, s.getSolitaireLevelMapId("random", idText), name,
                       s.getSolitaireLevelValueById("random", idText),
                       s.getSolitaireLevelValue("random", name, "decksize")});
    }
    return out;
}

TEST(LayoutsData, GroupsAndTheLevelsOthersLookUp) {
    const Settings& s = Settings::getInstance();
    for (const char* group : {"preset", "random"}) {
        EXPECT_FALSE(s.getSolitaireGroupData(group, "description").empty()) << group;
        EXPECT_EQ(s.getSolitaireGroupData(group, "cost"), "0") << group;
    }
    const auto levels = randomLevels();
    ASSERT_GE(levels.size(), 12u);
    // Level 1 is the plain Classic deal (its name offers timed play), level 2 the 52 pickup.
    EXPECT_EQ(levels[0].name, "Classic");
    EXPECT_EQ(levels[0].mapid, "0");
    EXPECT_EQ(levels[1].mapid, "0");
    // The chooser lists every level: no id of 500 or more, names in id order.
    const auto names = s.getSolitaireGroupLevelNames("random");
    ASSERT_EQ(names.size(), levels.size());
    std::set<std::string> seen;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(names[i], levels[i].name);
        // Names are the key of a level's properties and its best score: one level each.
        EXPECT_TRUE(seen.insert(levels[i].name).second) << levels[i].name;
        // Names that the pre-play screen reads as another kind of game.
        for (const char* kept : {"collect", "speed"}) {
            std::string lower;
            for (char c : levels[i].name) {
                lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            EXPECT_NE(lower, kept);
        }
        EXPECT_EQ(s.getSolitaireGroupLevelIndex("random", levels[i].name), static_cast<int>(i));
    }
}

TEST(LayoutsData, EveryAdventureRoomFindsItsLayoutByMapid) {
    const Settings& s = Settings::getInstance();
    std::set<int> mapids;
    for (const auto& level : randomLevels()) {
        if (level.mapid != "0") {
            EXPECT_TRUE(mapids.insert(std::atoi(level.mapid.c_str())).second) << "mapid " << level.mapid;
            EXPECT_EQ(s.getSolitaireLevelValueByMapId("random", level.mapid), level.layout);
        }
    }
    // The map's action, preset and collect rooms use 1 to 45; scepters go up to card index 33.
    for (int mapid = 1; mapid <= 45; ++mapid) {
        ASSERT_TRUE(mapids.count(mapid)) << mapid;
        const auto cards = parse(s.getSolitaireLevelValueByMapId("random", std::to_string(mapid)));
        EXPECT_GE(cards.size(), 34u) << mapid;
        int golden = 0;
        for (const auto& card : cards) {
            golden += card.face == "collect" ? 1 : 0;
        }
        EXPECT_GE(golden, 5) << mapid;
    }
}

// The map's rooms as the shipped document has them: each layout room finds its layout, its scepters land on
// cards of it, and its cobwebs and golden cards have cards to go on.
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
        const std::string type = row("type"), mapid = row("mapid"), spots = row("potential_weapon_spots");
        if (type != "action" && type != "preset" && type != "collect") {
            continue;
        }
        ++rooms;
        SCOPED_TRACE(type + " room, mapid " + mapid);
        const auto cards = parse(s.getSolitaireLevelValueByMapId("random", mapid));
        ASSERT_FALSE(cards.empty());
        for (const auto& spot : pieces(spots)) {
            if (!spot.empty()) {
                EXPECT_LT(std::atoi(spot.c_str()), static_cast<int>(cards.size())) << spot;
            }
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

TEST(LayoutsData, EveryLayoutStringReadsAsTheGamesReadIt) {
    for (const auto& level : randomLevels()) {
        SCOPED_TRACE(level.name);
        ASSERT_FALSE(level.layout.empty());
        ASSERT_EQ(level.layout.back(), ',');
        const auto p = pieces(level.layout);
        // Four fields per card and nothing left over after the final comma.
        EXPECT_EQ((p.size() - 1) % 4, 0u);
        const auto cards = parse(level.layout);
        EXPECT_EQ(cards.size(), (p.size() - 1) / 4);
        for (const auto& card : cards) {
            EXPECT_TRUE(card.face == "true" || card.face == "false" || card.face == "spiderweb" ||
                        card.face == "collect")
                << card.face;
            EXPECT_GE(card.rotation, -90);
            EXPECT_LE(card.rotation, 90);
        }
        double deck = 0;
        ASSERT_TRUE(readNumber(level.decksize, deck)) << level.decksize;
        EXPECT_GE(deck, 16);
        EXPECT_EQ(deck, std::floor(deck));
        EXPECT_EQ(Settings::getInstance().getSolitaireLevelValue("random", level.name, "cost"), "0");
    }
}

struct LayoutPictures : CardTest {
    // The picture shows the card area with room above it for the cards that scroll in.
    static constexpr double kAbove = 260;
    std::filesystem::path dir = std::filesystem::path(ZENDRAL_TEST_BINARY_DIR) / "layout_shots";
    std::unique_ptr<platform::Engine> engine;

    void SetUp() override {
        CardTest::SetUp();
        std::filesystem::create_directories(dir);
        platform::NativeStage::instance().reset(1024, 720);
        engine = std::make_unique<platform::Engine>(
            platform::NativeStage::instance(), [] { return std::make_shared<platform::Sprite>(); }, 1024, 720);
        engine->setViewPort({0, 0, 1024, 720});
        ASSERT_TRUE(engine->createSoftwareContext());
    }
    void TearDown() override {
        engine.reset();
        CardTest::TearDown();
    }
};

TEST_F(LayoutPictures, EveryLayoutAsCardBacksInsideTheAreaWithCardsFreeAtTheStart) {
    for (const auto& level : randomLevels()) {
        SCOPED_TRACE(level.name);
        auto& stage = engine->stage();
        stage.removeChildren();
        stage.addChild(std::make_shared<platform::Quad>(1024, 720, 0x5A4326u));
        auto area = std::make_shared<platform::Quad>(1024, 451, 0x8A6A3Fu);
        area->setY(kAbove);
        stage.addChild(area);

        cCard::bDoingPreset = true;
        auto deck = std::make_shared<cDeck>(0, 0, cDeck::CardCallback{}, false);
        deck->setY(kAbove);
        stage.addChild(deck);
        const auto cards = parse(level.layout);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            deck->newCardFromSequence();
        }
        for (const auto& c : cards) {
            auto card = deck->dealNext(std::floor(c.x), std::floor(c.y), 0, true, true);
            ASSERT_NE(card, nullptr);
            card->setRotation(folded(c.rotation));
            // Inside the width, and no lower than the area's bottom; above its top is where cards wait.
            const auto& r = card->getRect(deck.get());
            EXPECT_GE(r.x, 0) << c.x << "," << c.y;
            EXPECT_LE(r.x + r.width, 1024) << c.x << "," << c.y;
            EXPECT_LE(r.y + r.height, 451) << c.x << "," << c.y;
            EXPECT_GE(r.y, -kAbove) << c.x << "," << c.y;
        }
        cCard::bDoingPreset = false;
        deck->calculateCardPlayability(false, true);
        int free = 0;
        for (const auto& card : deck->getCards()) {
            free += card->playableFlag() ? 1 : 0;
        }
        if (level.id != "1" && level.id != "2") {
            EXPECT_GE(free, 4) << "cards free at the start";
        }
        engine->render();
        const auto pixels = engine->readPixels();
        EXPECT_TRUE(pixels.savePng((dir / ("level" + level.id + ".png")).string()));
        deck->destroy();
    }
}

} // namespace
