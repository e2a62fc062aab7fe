// The Layouts chooser in the running game: paging, the buttons kept for the run and taken off the screen
// when the chooser leaves, locks from the adventure's progress (also a damaged or odd one), unlocking for
// coins, the seeds of the numbered deals, the hand-off to the pre-play screen for each group, best scores
// and taps while the fades run.
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/embed/Embedded.h"
#include "platform/store/LocalStore.h"
#include "platform/tween/Juggler.h"
#include "src/Settings.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cDeck.h"
#include "src/rand/SeededRand.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/menus/cPrePlay.h"
#include "src/scenes/menus/cSolitaireSelect.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The first level of the shipped data tied to an adventure room, and that room.
constexpr std::int32_t kLockedId = 16;
constexpr std::int32_t kLockedMapId = 1;

class SolitaireSelect : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        cSolitaireSelect::clearCache();
        cSolitaireSelect::currentLevelId = 0;
        cDeck::rand = nullptr;
    }
    void TearDown() override {
        cSolitaireSelect::clearCache();
        cDeck::rand = nullptr;
        GameFixture::TearDown();
    }
    // The game started and the chooser opened from the menu.
    void openChooser() {
        start();
        request(cState::SOLITAIRE_SELECT);
        ASSERT_NE(chooser(), nullptr);
    }
    cSolitaireSelect* chooser() { return dynamic_cast<cSolitaireSelect*>(scene()); }
    void press(const std::string& id) { ASSERT_TRUE(chooser()->sceneButtonPressed(id)) << id; }
    std::string pageLabel() { return cSceneManager::getTextPointer("pageText")->currentText; }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& b : chooser()->pageButtons()) {
            out.push_back(b->name());
        }
        return out;
    }
    std::shared_ptr<zelSprite> cached(int group, std::int32_t id) {
        return cSolitaireSelect::levelSpr[static_cast<std::size_t>(group)][static_cast<std::size_t>(id - 1)];
    }
    static bool locked(const std::shared_ptr<zelSprite>& b) { return b->getChildByName("lock") != nullptr; }
    // The confirmation's button of that identifier, once it has dropped in.
    void answer(const char* id) {
        frames(40);
        auto conf = chooser()->confirmation;
        ASSERT_TRUE(conf && conf->visible());
        conf->getButtonPointer(id)->cbFunc(id);
        frames();
    }
    std::string confirmationHeader() {
        auto conf = chooser()->confirmation;
        return conf && conf->visible() && conf->header() ? conf->header()->currentText : "";
    }
    // The Layouts data of the shipped document replaced by the given levels of the group "random".
    static void useRandomLevels(const std::string& levels) {
        std::string xml(platform::embedded::text("config.xml"));
        const std::size_t from = xml.find("<group id=\"random\">");
        const std::size_t to = xml.find("</group>", from);
        xml.replace(from, to - from,
                    "<group id=\"random\"><property id=\"description\" value=\"Test Layouts\"/><levels>" + levels +
                        "</levels>");
        Settings::useDocumentForTests(xml);
    }
    static std::string level(int id, const std::string& layout, int mapid = 0) {
        return "<level id=\"" + std::to_string(id) + "\" mapid=\"" + std::to_string(mapid) +
               "\"><property id=\"description\" value=\"L" + std::to_string(id) +
               "\"/><property id=\"layout\" value=\"" + layout + "\"/><property id=\"decksize\" value=\"5\"/></level>";
    }
    void writeMapProgress(const std::string& presets) {
        std::string table = "[";
        for (int p = 0; p < 100; ++p) {
            table += std::string(p ? "," : "") + "[1,1,1,1,1,1,1,1]";
        }
        table += "]";
        test_support::writeFile((dir.path() / "map_progress.json").string(),
                                R"({"version":1,"currentPyramid":1,"currentFloor":1,"currentRoom":3,"mapProgress":)" +
                                    table + R"(,"completedPresets":)" + presets + "}");
    }
};

TEST_F(SolitaireSelect, PagesOfTwelveThroughBothGroups) {
    openChooser();
    EXPECT_FALSE(chooser()->listShowing());
    EXPECT_EQ(chooser()->openGroup(), -1);
    press("btnPreset");
    EXPECT_EQ(chooser()->pageCount(), 10);
    EXPECT_EQ(pageLabel(), "1 / 10");
    EXPECT_EQ(cSceneManager::getTextPointer("layout_header")->currentText,
              Settings::getInstance().getSolitaireGroupData("preset", "description"));
    ASSERT_EQ(chooser()->pageButtons().size(), 12u);
    EXPECT_EQ(chooser()->pageButtons()[0]->name(), "Level1");
    press("btnNext");
    EXPECT_EQ(pageLabel(), "2 / 10");
    const auto deal13 = chooser()->pageButtons().front();
    EXPECT_EQ(deal13->name(), "Level13");
    EXPECT_EQ(deal13->x(), 122);
    EXPECT_EQ(deal13->y(), 60);
    // The grid: four columns 198 apart, three rows 150 apart, every button at most 187.5 wide.
    const auto& page = chooser()->pageButtons();
    for (std::size_t n = 0; n < page.size(); ++n) {
        EXPECT_EQ(page[n]->x(), 122 + static_cast<double>((n % 4) * 198)) << n;
        EXPECT_EQ(page[n]->y(), 60 + static_cast<double>((n / 4) * 150)) << n;
        EXPECT_LE(page[n]->width(), 187.5 + 1e-9);
        EXPECT_EQ(page[n]->parent(), chooser()->interfaceLayer.get());
    }
    // Prev on the first page and Next on the last rebuild the same page, however often they are pressed.
    press("btnPrev");
    press("btnPrev");
    EXPECT_EQ(pageLabel(), "1 / 10");
    for (int i = 0; i < 50; ++i) {
        press("btnNext");
    }
    EXPECT_EQ(chooser()->page(), 9);
    EXPECT_EQ(pageLabel(), "10 / 10");
    EXPECT_EQ(names().front(), "Level109");
    EXPECT_EQ(names().back(), "Level120");
    EXPECT_EQ(names().size(), 12u);
    // Back to the groups, then the other group.
    frames();
    press("btnClose");
    EXPECT_TRUE(chooser()->pageButtons().empty());
    EXPECT_EQ(cSceneManager::getTextPointer("layout_header")->currentText, cLanguage::getText("select_group"));
    frames(30);
    EXPECT_FALSE(chooser()->listShowing());
    press("btnRandom");
    EXPECT_EQ(chooser()->pageCount(), 5);
    EXPECT_EQ(names().front(), "Level1");
    press("btnNext");
    EXPECT_EQ(names().front(), "Level13");
}

TEST_F(SolitaireSelect, LevelsMissingFromTheDataLeaveNoHoleAndAdventureOnlyLevelsAreNotCounted) {
    const std::string card = "512,200,0,false,";
    std::string levels;
    for (int id = 1; id <= 13; ++id) {
        // Level 5 has no layout; level 600 serves the adventure only.
        levels += level(id, id == 5 ? "" : card);
    }
    levels += level(600, card, 77);
    openChooser();
    useRandomLevels(levels);
    press("btnRandom");
    EXPECT_EQ(chooser()->pageCount(), 2);
    ASSERT_EQ(names().size(), 11u);
    EXPECT_EQ(names()[4], "Level6");
    EXPECT_EQ(chooser()->pageButtons()[4]->x(), 122); // the fifth place: column 0 of row 1
    EXPECT_EQ(chooser()->pageButtons()[4]->y(), 210);
    press("btnNext");
    ASSERT_EQ(names(), std::vector<std::string>{"Level13"});
    EXPECT_EQ(chooser()->pageButtons()[0]->x(), 122);
    EXPECT_EQ(chooser()->pageButtons()[0]->y(), 60);
}

TEST_F(SolitaireSelect, ButtonsAreBuiltOnceAndLeaveTheSceneWithTheChooser) {
    openChooser();
    press("btnRandom");
    const std::vector<std::shared_ptr<zelSprite>> first = chooser()->pageButtons();
    ASSERT_EQ(first.size(), 12u);
    EXPECT_TRUE(first[0]->isFlattened());
    // The picture of a "random" level is its layout; the numbered deals show "preset_layout".
    EXPECT_NE(first[2]->getChildByName("nametext"), nullptr);
    request(cState::MENU);
    for (const auto& b : first) {
        EXPECT_EQ(b->parent(), nullptr) << b->name();
        EXPECT_FALSE(b->hasEventListener("mouse_click")) << b->name();
    }
    frames(3); // the old chooser is gone
    request(cState::SOLITAIRE_SELECT);
    press("btnRandom");
    EXPECT_EQ(chooser()->pageButtons(), first);
    for (const auto& b : first) {
        EXPECT_EQ(b->parent(), chooser()->interfaceLayer.get());
    }
    // A tap on a cached button reaches the new chooser.
    tap(215, 133);
    EXPECT_EQ(game().sceneState, cState::PRE_PLAY);
    EXPECT_EQ(cSolitaireSelect::currentLevelId, 1);
    EXPECT_EQ(cPrePlay::levelName, "Classic");
}

TEST_F(SolitaireSelect, TheSeedsOfTheNumberedDealsArePinned) {
    const std::vector<std::uint32_t> expected = {
        1222059526, 1870738509, 2065669656, 1336888117, 1840391531, 1389434677, 166273286,  501337543,  1188857868,
        1563305444, 1332588652, 125377312,  782129041,  65651431,   37138752,   1226658186, 1561053385, 1938527112,
        954263655,  367679356,  538654935,  1005438286, 1484104251, 1461799710, 1717110276, 59576649,   434444931,
        123824586,  933216418,  1523269958, 931888058,  997471591,  1310013846, 1172155900, 577828800,  915990878,
        476344881,  421157890,  1872148092, 1163051494, 1888056280, 2061750645, 1381657404, 1852397808, 968764664,
        964953772,  916452874,  715807407,  413493459,  658226587,  1536729010, 2145630288, 439345891,  589334066,
        1811994063, 201635262,  1459266196, 1731912831, 2107851718, 1854172460, 6865724,    1653297370, 781090202,
        1630593496, 925513663,  519218034,  1765857220, 66452027,   1296481106, 2024128547, 962171421,  421803370,
        409520495,  1065409651, 104142590,  1553860323, 1019845477, 1422907254, 766544616,  173871188,  252834319,
        1484958875, 2070501486, 858078322,  994434383,  1252313398, 107045044,  1609660327, 1087853489, 1781247340,
        1588299378, 503536131,  1939436224, 1714224982, 1495902238, 670347346,  1466389048, 2028829929, 1817092084,
        908544612,  570697864,  250619363,  608862139,  117863998,  486198741,  1947514943, 1790563979, 646503317,
        342072086,  2085930312, 900317522,  1901195316, 859733327,  1414367001, 615385611,  412181331,  1254704161,
        1495288002, 310393470,  464775615,
    };
    EXPECT_EQ(cSolitaireSelect::makeSeeds(), expected);
    openChooser();
    EXPECT_EQ(chooser()->dealSeeds(), expected);
    request(cState::MENU);
    request(cState::SOLITAIRE_SELECT);
    EXPECT_EQ(chooser()->dealSeeds(), expected); // made afresh, the same
}

TEST_F(SolitaireSelect, EachGroupHandsItsLevelToThePrePlayScreen) {
    struct Case {
        const char* group;
        std::int32_t id;
        std::string name;
        bool seeded;
        std::int32_t nextState; // what Play starts
        bool kept;              // the pre-play screen waits for the game's end
    };
    const Case cases[] = {
        {"btnPreset", 5, "Deal 5", true, cState::GAME, true},
        {"btnPreset", 120, "Deal 120", true, cState::GAME, true},
        {"btnRandom", 1, "Classic", false, cState::GAME, false},
        {"btnRandom", 2, "52 Pickup", false, cState::GAME_52, true},
        {"btnRandom", 3, "Pyramid", false, cState::GAME_PRESET, true},
    };
    openChooser();
    const auto seeds = cSolitaireSelect::makeSeeds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        request(cState::SOLITAIRE_SELECT);
        press(c.group);
        chooser()->showPage((c.id - 1) / 12);
        chooser()->levelPressed(c.id);
        ASSERT_EQ(game().sceneState, cState::PRE_PLAY);
        const std::string group = c.seeded ? "preset" : "random";
        EXPECT_EQ(cSolitaireSelect::currentGroup, group);
        EXPECT_EQ(cSolitaireSelect::currentLevelId, c.id);
        EXPECT_EQ(cSolitaireSelect::currentLevelName, c.name);
        EXPECT_EQ(cSolitaireSelect::currentSeed, seeds[static_cast<std::size_t>(c.id - 1)]);
        EXPECT_EQ(cPrePlay::levelName, c.name);
        EXPECT_EQ(cPrePlay::groupName, group);
        EXPECT_EQ(cPrePlay::index, c.id - 1);
        EXPECT_TRUE(cPrePlay::bCustomLayouts);
        EXPECT_EQ(cPrePlay::levelCost, 0);
        EXPECT_EQ(cPrePlay::bPresetPowerupPrices, !c.seeded);
        ASSERT_EQ(cDeck::rand != nullptr, c.seeded);
        if (c.seeded) {
            EXPECT_EQ(cDeck::rand->seed(), seeds[static_cast<std::size_t>(c.id - 1)]);
        }
        const auto chosen = cDeck::rand;
        scene()->sceneButtonPressed(c.name == "Classic" ? "btnPlayUntimed" : "btnPlay");
        EXPECT_EQ(game().sceneState, c.nextState);
        EXPECT_EQ(game().preservedScene != nullptr, c.kept);
        if (c.seeded) {
            // Every start deals the deal afresh: the game deals from a new generator at the deal's seed.
            ASSERT_NE(cDeck::rand, nullptr);
            EXPECT_NE(cDeck::rand, chosen);
            EXPECT_EQ(cDeck::rand->seed(), seeds[static_cast<std::size_t>(c.id - 1)]);
        }
        if (c.nextState == cState::GAME_PRESET) {
            EXPECT_EQ(cSolitaireSelect::currentLayout,
                      Settings::getInstance().getSolitaireLevelValueById("random", std::to_string(c.id)));
        }
        request(cState::MENU);
    }
}

class Unlocking : public SolitaireSelect, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(Unlocking, CostsExactlyThreeThousandCoinsAndIsSaved) {
    const std::int32_t coins = GetParam();
    const bool bought = coins >= 3000;
    openChooser();
    cMapStatus::completedPresets = {999}; // an unknown level: kept as it is
    cMap::saveMapData();
    cMain::coins = coins;
    cMain::saveMonetary();
    press("btnRandom");
    press("btnNext");
    const auto button = cached(cSolitaireSelect::RANDOM, kLockedId);
    ASSERT_TRUE(locked(button));
    chooser()->levelPressed(kLockedId);
    EXPECT_EQ(game().sceneState, cState::DIALOG_PAUSE);
    EXPECT_EQ(confirmationHeader(), cLanguage::getText("locked"));
    answer("no"); // "Unlock Now!"
    if (bought) {
        EXPECT_EQ(cMain::coins, coins - 3000);
        EXPECT_FALSE(locked(button));
        EXPECT_EQ(cMapStatus::completedPresets, (std::vector<std::int32_t>{999, kLockedMapId}));
        EXPECT_EQ(game().sceneState, cState::SOLITAIRE_SELECT); // the list stays open
        chooser()->levelPressed(kLockedId);                     // the next tap starts the level
        EXPECT_EQ(game().sceneState, cState::PRE_PLAY);
    } else {
        EXPECT_EQ(cMain::coins, coins);
        EXPECT_TRUE(locked(button));
        EXPECT_EQ(confirmationHeader(), cLanguage::getText("sorry"));
        answer("yes");
        EXPECT_EQ(game().sceneState, cState::SOLITAIRE_SELECT);
    }
    // What the next run reads.
    app.reset();
    platform::LocalStore::flushAll();
    platform::LocalStore::closeAll();
    cMap::loadMapData();
    const std::vector<std::int32_t> saved =
        bought ? std::vector<std::int32_t>{999, kLockedMapId} : std::vector<std::int32_t>{999};
    EXPECT_EQ(cMapStatus::completedPresets, saved);
    EXPECT_EQ(platform::LocalStore::open("orvandelle_mon")->number("coins"), coins - (bought ? 3000 : 0));
}

INSTANTIATE_TEST_SUITE_P(Coins, Unlocking, ::testing::Values(2999, 3000, 3001));

TEST_F(SolitaireSelect, NoThanksLeavesTheLevelLockedAndTheCoinsAlone) {
    openChooser();
    cMain::coins = 5000;
    press("btnRandom");
    press("btnNext");
    chooser()->levelPressed(kLockedId);
    answer("yes"); // "No Thanks"
    EXPECT_EQ(game().sceneState, cState::SOLITAIRE_SELECT);
    EXPECT_EQ(cMain::coins, 5000);
    EXPECT_TRUE(locked(cached(cSolitaireSelect::RANDOM, kLockedId)));
}

TEST_F(SolitaireSelect, LocksFollowTheAdventuresProgressAtEveryVisit) {
    openChooser();
    press("btnRandom");
    press("btnNext");
    const auto button = cached(cSolitaireSelect::RANDOM, kLockedId);
    ASSERT_TRUE(locked(button));
    EXPECT_FALSE(locked(cached(cSolitaireSelect::RANDOM, 15))); // no room: never locked
    // The room is passed in the adventure: the next visit finds the same button open.
    request(cState::MENU);
    cMapStatus::completedPresets.push_back(kLockedMapId);
    cMap::saveMapData();
    request(cState::SOLITAIRE_SELECT);
    press("btnRandom");
    press("btnNext");
    EXPECT_EQ(cached(cSolitaireSelect::RANDOM, kLockedId), button);
    EXPECT_FALSE(locked(button));
    EXPECT_TRUE(button->isFlattened());
    // A progress begun afresh (a damaged record set aside) locks it again.
    request(cState::MENU);
    cMapStatus::completedPresets.clear();
    cMap::saveMapData();
    request(cState::SOLITAIRE_SELECT);
    press("btnRandom");
    press("btnNext");
    EXPECT_TRUE(locked(button));
    EXPECT_TRUE(button->isFlattened());
    // The numbered deals have no rooms in the data: none is locked.
    frames();
    press("btnClose");
    press("btnPreset");
    for (const auto& b : chooser()->pageButtons()) {
        EXPECT_FALSE(locked(b));
    }
}

struct Progress {
    const char* what;
    const char* presets;   // completedPresets as the file holds it
    bool setAside;         // the record is not what the game writes
    bool lockedAfterwards; // the first level tied to a room
};

void PrintTo(const Progress& p, std::ostream* os) {
    *os << p.what;
}

class DamagedProgress : public SolitaireSelect, public ::testing::WithParamInterface<Progress> {};

TEST_P(DamagedProgress, GivesASaneChooser) {
    writeMapProgress(GetParam().presets);
    openChooser();
    press("btnRandom");
    press("btnNext");
    EXPECT_EQ(chooser()->pageButtons().size(), 12u);
    EXPECT_EQ(locked(cached(cSolitaireSelect::RANDOM, kLockedId)), GetParam().lockedAfterwards);
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        if (e.path().filename().string().starts_with("map_progress.json.bad-")) {
            ++aside;
            // The player's bytes are kept.
            EXPECT_NE(test_support::readFile(e.path().string()).find(GetParam().presets), std::string::npos);
        }
    }
    EXPECT_EQ(aside, GetParam().setAside ? 1 : 0);
    // An odd but well-formed record is read whole: its position and its unknown levels stay.
    EXPECT_EQ(cMapStatus::currentRoom, GetParam().setAside ? 1 : 3);
    if (!GetParam().setAside) {
        EXPECT_EQ(test_support::readFile((dir.path() / "map_progress.json").string()).find("99999") !=
                      std::string::npos,
                  true);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedProgress,
                         ::testing::Values(Progress{"text", R"("garbage")", true, true},
                                           Progress{"listWithText", R"([1,"x"])", true, true},
                                           Progress{"unknownLevels", R"([-5,0,99999,2147483647])", false, true},
                                           Progress{"roomAmongUnknown", R"([99999,1])", false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SolitaireSelect, BestScoresShowWithCommasAndANewBestReachesTheKeptButton) {
    openChooser();
    EXPECT_EQ(cSolitaireSelect::bestScoreText(12345.6), "Best: 12,345");
    cMain::saveSolitaireScore("random", "Pyramid", 2500);
    press("btnRandom");
    auto score = [&](std::int32_t id) {
        auto label =
            std::dynamic_pointer_cast<zelQuadBatch>(cached(cSolitaireSelect::RANDOM, id)->getChildByName("scoretext"));
        return label ? label->currentText : "";
    };
    EXPECT_EQ(score(3), "Best: 2,500");
    EXPECT_EQ(score(4), "Best: 0");
    // Level 4 is played and a better score is saved at its end.
    const auto before = cached(cSolitaireSelect::RANDOM, 4);
    chooser()->levelPressed(4);
    cMain::saveSolitaireScore("random", "Twin Obelisks", 1234567);
    EXPECT_EQ(score(4), "Best: 1,234,567");
    EXPECT_TRUE(before->isFlattened());
    cMain::saveSolitaireScore("random", "Twin Obelisks", 10); // not better: nothing changes
    EXPECT_EQ(score(4), "Best: 1,234,567");
    cSolitaireSelect::updateSolitaireScoreOnButton("nosuchgroup", 5);
    EXPECT_EQ(score(4), "Best: 1,234,567");
    request(cState::SOLITAIRE_SELECT);
    press("btnRandom");
    EXPECT_EQ(cached(cSolitaireSelect::RANDOM, 4), before);
    EXPECT_EQ(score(4), "Best: 1,234,567");
}

TEST_F(SolitaireSelect, NamesAndScoresStayInsideThePanelsStrips) {
    // The panel's frame leaves 184 of the label's 200 units: a longer text is drawn smaller.
    openChooser();
    cMain::saveSolitaireScore("random", "Sphinx", 98765432);
    press("btnRandom");
    press("btnNext");
    const auto text = [&](std::int32_t id, const char* name) {
        return std::dynamic_pointer_cast<zelQuadBatch>(cached(cSolitaireSelect::RANDOM, id)->getChildByName(name));
    };
    const auto sphinx = text(13, "nametext");
    const auto wide = text(17, "nametext"); // "Sandstone Obelisks"
    const auto score = text(13, "scoretext");
    ASSERT_TRUE(sphinx && wide && score);
    EXPECT_EQ(wide->currentText, "Sandstone Obelisks");
    EXPECT_LE(wide->textWidth, 184);
    EXPECT_GT(wide->textWidth, 150);
    EXPECT_EQ(score->currentText, "Best: 98,765,432");
    EXPECT_LE(score->textWidth, 184);
    // A short name keeps its size.
    EXPECT_GT(sphinx->textWidth, 60);
    EXPECT_LT(sphinx->textWidth, 184);
    // A refreshed best score is fitted alike.
    chooser()->levelPressed(14);
    cMain::saveSolitaireScore("random", "Burial Chamber", 123456789);
    EXPECT_EQ(text(14, "scoretext")->currentText, "Best: 123,456,789");
    EXPECT_LE(text(14, "scoretext")->textWidth, 184);
}

TEST_F(SolitaireSelect, CloseAndBackLeadFromTheListToTheGroupsAndThenToTheMenu) {
    openChooser();
    press("btnPreset");
    frames(); // the list starts to show
    back();
    EXPECT_EQ(game().sceneState, cState::SOLITAIRE_SELECT);
    EXPECT_TRUE(chooser()->pageButtons().empty());
    frames(30);
    back();
    EXPECT_EQ(game().sceneState, cState::MENU);
    request(cState::SOLITAIRE_SELECT);
    press("btnRandom");
    frames();
    press("btnBack");
    frames(30);
    press("btnClose");
    EXPECT_EQ(game().sceneState, cState::MENU);
}

TEST_F(SolitaireSelect, TapsWhileTheFadesRunLeaveASaneScreen) {
    openChooser();
    const auto groups = cSceneManager::getSpriteLayer("groupButtons");
    const auto list = cSceneManager::getSpriteLayer("listHolder");
    // Close and page in the frame after opening, then open the other group twice: one list, on its page 1.
    press("btnPreset");
    frames();
    press("btnClose");
    press("btnNext");
    EXPECT_TRUE(chooser()->pageButtons().empty());
    EXPECT_TRUE(groups->touchable());
    EXPECT_FALSE(list->touchable());
    frames(30);
    EXPECT_EQ(list->alpha(), 0);
    EXPECT_EQ(groups->alpha(), 1);
    press("btnRandom");
    press("btnRandom");
    frames(5);
    press("btnClose");
    frames();
    press("btnPreset");
    frames(30);
    EXPECT_EQ(chooser()->openGroup(), cSolitaireSelect::PRESET);
    EXPECT_EQ(list->alpha(), 1);
    EXPECT_EQ(groups->alpha(), 0);
    EXPECT_FALSE(groups->touchable());
    EXPECT_EQ(names().front(), "Level1");
    EXPECT_EQ(chooser()->pageButtons().size(), 12u);
    // Only the open page's buttons are in the interface layer.
    int levels = 0;
    for (const auto& child : chooser()->interfaceLayer->children()) {
        levels += child->name().starts_with("Level") ? 1 : 0;
    }
    EXPECT_EQ(levels, 12);
    // A tap on a level while the group buttons still fade does start it.
    press("btnClose");
    frames();
    press("btnRandom");
    tap(215, 133);
    EXPECT_EQ(game().sceneState, cState::PRE_PLAY);
}

} // namespace
