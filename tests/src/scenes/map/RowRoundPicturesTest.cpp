// Pictures of the standard and speed rounds as the running game draws them, at 1024 x 600 and at 480 x 320, for a
// person to look at (build/test/scene_shots/adventure/NAME_WxH.png): the standard round at its start (room 1 on
// its tomb wall, background 5), mid-slide with the hidden row fading in, and lost; the speed round at its start,
// at half time and at its time-out with the slabs where they must stand. Each round is played in a process of its
// own, so that it starts as the player's game starts, every atlas page in. The tomb wall shows behind the rows.
#include "framework/display/zelMain.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "src/cMapStatus.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/scenes/map/cRoomData.h"
#include "src/scenes/map/cSpeedGame.h"
#include "src/scenes/menus/cMenu.h"
#include "src/scenes/menus/cPrePlay.h"
#include "tests/support/AdventurePictures.h"
#include "tests/support/CardGameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using Size = test_support::ShotSize;

class RowRoundPictures : public CardGameFixture, public ::testing::WithParamInterface<Size> {
protected:
    void startRoom(const std::string& type) {
        platform::NativeStage::instance().reset(GetParam().width, GetParam().height);
        bDrawPictures = true;
        startGame();
        cMenu::bAdventureMode = true;
        cMapStatus::currentPyramid = 1;
        cMapStatus::currentFloor = 1;
        for (std::int32_t room = 1; room <= 60; ++room) {
            if (cRoomData::read(1, 1, room).type == type) {
                cMapStatus::currentRoom = room;
                break;
            }
        }
        cMain::bTimed = type == "speed";
        cPrePlay::levelCost = 0;
        cBaseCardGame::coinsEarnedOnLevelComplete = cRoomData::levelCoins(type);
        request(type == "speed" ? cState::GAME_SPEED : cState::GAME_STANDARD);
        waitForPlay();
    }
    platform::Bitmap shot(const std::string& name) { return test_support::adventureShot(name, GetParam()); }
    // A window pixel at a point of the stage (the stage is letterboxed into the window).
    std::uint32_t stagePixel(const platform::Bitmap& b, double x, double y) {
        const double scale = std::min(GetParam().width / 1024.0, GetParam().height / 600.0);
        const double left = (GetParam().width - 1024 * scale) / 2;
        const double top = (GetParam().height - 600 * scale) / 2;
        return b.pixel(static_cast<int>(left + x * scale), static_cast<int>(top + y * scale));
    }
    // The tomb wall shows beside the rows, at the right edge of the card area, above the progress flag.
    void expectWall(const platform::Bitmap& b) {
        for (const double y : {30.0, 200.0, 330.0}) {
            EXPECT_NE(stagePixel(b, 1016, y) & 0xffffff, 0u) << "the background at y " << y;
        }
    }
    // Clears the bottom row as matches would, so the rows slide.
    void clearBottomRow() {
        auto* g = gameAs<cRowRoundGame>();
        const auto bottom = (*g->visibleRows)[0]; // a copy: the grid shifts once the row is empty
        for (const auto& card : bottom) {
            if (card) {
                card->bPlayed = true;
                card->setVisible(false);
                g->checkRemoveCardFromRows(card);
            }
        }
    }
};

TEST_P(RowRoundPictures, TheStandardRoundAtItsStartMidSlideAndLost) {
    startRoom("standard");
    frames(1);
    expectWall(shot("standard_start"));
    clearBottomRow();
    frames(15); // mid-slide: the hidden row fades in
    shot("standard_slide");
    gameAs<cRowRoundGame>()->initGameOver(cBaseCardGame::NO_MATCHES_LF);
    frames(40);
    shot("standard_lost");
}

TEST_P(RowRoundPictures, TheSpeedRoundAtItsStartAtHalfTimeAndTimedOut) {
    startRoom("speed");
    auto* speed = gameAs<cSpeedGame>();
    frames(1);
    expectWall(shot("speed_start"));
    speed->clock.time = speed->clock.maxTime / 2;
    frames(2);
    shot("speed_half");
    EXPECT_NEAR(speed->slabLeft->x(), -256, 1);
    EXPECT_NEAR(speed->slabRight->x(), 768, 1);
    speed->clock.time = 0.01;
    frames(40);
    shot("speed_timeout");
    EXPECT_EQ(speed->slabLeft->x(), 0);
    EXPECT_EQ(speed->slabRight->x(), 512);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RowRoundPictures, ::testing::Values(Size{1024, 600}, Size{480, 320}));

} // namespace
