// Pictures of the adventure's scenes as the running game draws them, at 1024 x 600 and at 480 x 320, for a
// person to look at (build/test/scene_shots/adventure/NAME_WxH.png): floor 1 at its start, floor 1 after a
// pass (mid-pan and after), floor 4, a gate's question, the gate scrambled and solved, the won and lost
// result screens and the complete screen. Each is also checked for what a look would catch first: the pan
// moves the picture, the solved gate differs from the scrambled one, the result screens differ.
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cGameOverRules.h"
#include "src/scenes/games/cBaseCardGame.h"
#include "src/scenes/map/cGatePuzzle.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cPayGate.h"
#include "tests/support/AdventureFixture.h"
#include "tests/support/AdventurePictures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Size = test_support::ShotSize;

class AdventureShots : public AdventureFixture, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        AdventureFixture::SetUp();
        platform::NativeStage::instance().reset(GetParam().width, GetParam().height);
    }
    // Saves the picture of the last frame and answers it.
    platform::Bitmap shot(const std::string& name) { return test_support::adventureShot(name, GetParam()); }
    static bool same(const platform::Bitmap& a, const platform::Bitmap& b) { return test_support::samePicture(a, b); }
};

TEST_P(AdventureShots, TheMapOfFloorOneAtItsStartAfterAPassAndFloorFour) {
    openMap();
    seconds(0.7);
    shot("floor1_start");
    request(cState::MENU);
    progress(1, 1, {{1, 1, 5}});
    pressSceneButton("btnAdventure");
    pressRoom(5);
    cMap::passedLevel();
    request(cState::PREVIOUS_STATE);
    seconds(0.3);
    const platform::Bitmap mid = shot("floor1_pan_mid");
    seconds(1);
    const platform::Bitmap after = shot("floor1_pan_after");
    EXPECT_FALSE(same(mid, after));
    request(cState::MENU);
    progress(1, 4, {{1, 1, 26}, {1, 2, 18}, {1, 3, 14}, {1, 4, 6}});
    pressSceneButton("btnAdventure");
    seconds(0.7);
    shot("floor4");
}

TEST_P(AdventureShots, AGateAskedScrambledAndSolved) {
    progress(1, 2, {{1, 1, 26}, {1, 2, 13}});
    wallet(2000, 20);
    openMap();
    pressRoom(13);
    seconds(0.7);
    shot("gate_question");
    answerMessage("yes");
    seconds(0.7);
    shot("gate_notice");
    scene()->toggleBox->getButtonPointer("ok")->cbFunc("ok");
    seconds(1.2);
    shot("gate_diamonds_flying");
    seconds(1.4);
    const platform::Bitmap scrambled = shot("gate_scrambled");
    solveGate();
    ASSERT_TRUE(gate()->doorsOpening());
    frames();
    EXPECT_FALSE(same(scrambled, shot("gate_solved")));
    seconds(1.5);
    shot("gate_doors_opening");
}

TEST_P(AdventureShots, TheResultScreensAndTheCompleteScreen) {
    start();
    cBaseCardGame::gameOverReason = cGameOverRules::LEVEL_COMPLETE;
    cMain::groupingCoinsEarned = 200;
    request(cState::GAME_OVER_MAP);
    frames(2);
    const platform::Bitmap won = shot("result_won");
    cBaseCardGame::gameOverReason = cGameOverRules::NO_MATCHES_LF;
    cMain::groupingCoinsEarned = 50;
    request(cState::GAME_OVER_MAP);
    frames(2);
    EXPECT_FALSE(same(won, shot("result_lost")));
    request(cState::COMPLETE);
    frames(2);
    shot("complete");
}

INSTANTIATE_TEST_SUITE_P(Sizes, AdventureShots, ::testing::Values(Size{1024, 600}, Size{480, 320}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
