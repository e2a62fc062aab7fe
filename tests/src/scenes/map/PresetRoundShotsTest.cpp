// Pictures of the preset and collect rounds as the running game draws them, at 1024 x 600 and at 480 x 320,
// for a person to look at (build/test/scene_shots/adventure/NAME_WxH.png): a collect room's deal under way,
// its start with webs of three layers, golden cards and "Needed: 2", a web torn by a match, the webs worn
// further, the win on the last golden card and its result screen; a preset room's loss (the tease, the
// cards offer, the result screen). Each is also checked for what a look would catch first: the pictures of
// a round's steps differ.
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "tests/support/AdventurePictures.h"
#include "tests/support/PresetRoundFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Size = test_support::ShotSize;

class PresetRoundShots : public PresetRoundFixture, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        PresetRoundFixture::SetUp();
        platform::NativeStage::instance().reset(GetParam().width, GetParam().height);
        bDrawPictures = true;
    }
    // Saves the picture of the next frame and answers it.
    platform::Bitmap shot(const std::string& name) {
        frames();
        return test_support::adventureShot(name, GetParam());
    }
    static bool same(const platform::Bitmap& a, const platform::Bitmap& b) { return test_support::samePicture(a, b); }
    // Frames between the pictures are not drawn (the software renderer skips a transparent root).
    void unseen(int n) {
        cMain::thisPtr->setAlpha(0);
        frames(n);
        cMain::thisPtr->setAlpha(1);
    }
};

TEST_P(PresetRoundShots, ACollectRoomFromItsDealToItsWin) {
    std::vector<cLayoutCard> cards = cardRow({"spiderweb", "spiderweb", "spiderweb", "spiderweb"}, 110, 200);
    for (const cLayoutCard& c : cardRow({"collect", "false", "collect", "false"}, 330, 200)) {
        cards.push_back(c);
    }
    setLayout(kCollect.mapid, cards);
    startRoom(kCollect);
    frames(20);
    const platform::Bitmap deal = shot("collect_deal");
    for (int i = 0; i < 600 && !(round() && round()->bReadyToPlay); ++i) {
        unseen(1);
    }
    ASSERT_TRUE(round() && round()->bReadyToPlay);
    unseen(45);
    const platform::Bitmap start = shot("collect_start");
    EXPECT_FALSE(same(deal, start));
    const auto table = layout();
    openBelow(table[4]);
    tapCard(table[4]);
    frames(4);
    const platform::Bitmap torn = shot("collect_web_torn");
    EXPECT_FALSE(same(start, torn));
    unseen(45);
    play(table[5]);
    shot("collect_webs_worn");
    openBelow(table[6]);
    tapCard(table[6]);
    unseen(40);
    shot("collect_won");
    waitForState(cState::GAME_OVER_MAP);
    unseen(40);
    shot("collect_result_won");
}

TEST_P(PresetRoundShots, APresetRoomLost) {
    setLayout(kPreset.mapid, cardRow({"false", "collect", "spiderweb", "false", "false", "false"}, 300, 130));
    setRoom(kPreset, "jokers", "0");
    bDrawPictures = false;
    enter(kPreset);
    drawTheStockOutWithoutAMatch();
    ASSERT_TRUE(g().bDoingTease);
    cMain::thisPtr->setAlpha(1);
    frames(150);
    shot("preset_tease");
    unseen(150);
    ASSERT_TRUE(g().rescueCardsBox->visible());
    shot("preset_rescue");
    g().rescueCardsBox->getButtonPointer("no_thanks")->cbFunc("no_thanks");
    unseen(40);
    EXPECT_EQ(game().sceneState, cState::GAME_OVER_MAP);
    shot("preset_result_lost");
}

INSTANTIATE_TEST_SUITE_P(Sizes, PresetRoundShots, ::testing::Values(Size{1024, 600}, Size{480, 320}));

} // namespace
