// Pictures of the standard and speed rounds at their start, mid-play and at their end, at the large and
// the small window size, kept in the test binaries' folder (rounds_*.png) to be looked at; the slabs of the
// speed round are checked where they must show.
#include "framework/display/zelMain.h"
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
#include "tests/support/CardGameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RowRoundPictures : public CardGameFixture {
protected:
    void startRoom(const std::string& type, int w, int h) {
        platform::NativeStage::instance().reset(w, h);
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
    void shot(const std::string& name) {
        EXPECT_TRUE(
            zelMain::_engine->readPixels().savePng(std::string(ZENDRAL_TEST_BINARY_DIR) + "/rounds_" + name + ".png"));
    }
    // Clears the bottom row as matches would, so the rows slide.
    void clearBottomRow() {
        auto* g = gameAs<cRowRoundGame>();
        for (const auto& card : (*g->visibleRows)[0]) {
            if (card) {
                card->bPlayed = true;
                card->setVisible(false);
                g->checkRemoveCardFromRows(card);
            }
        }
    }
};

} // namespace

TEST_F(RowRoundPictures, StandardAndSpeedAtTheirStartMidPlayAndEnd) {
    for (const auto& [w, h] : {std::pair{1024, 600}, std::pair{480, 320}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        startRoom("standard", w, h);
        shot("standard_start_" + size);
        clearBottomRow();
        frames(15); // mid-slide: the hidden row fades in
        shot("standard_slide_" + size);
        gameAs<cRowRoundGame>()->initGameOver(cBaseCardGame::NO_MATCHES_LF);
        frames(40);
        shot("standard_end_" + size);
        TearDown();
        SetUp();

        startRoom("speed", w, h);
        auto* speed = gameAs<cSpeedGame>();
        shot("speed_start_" + size);
        speed->clock.time = speed->clock.maxTime / 2;
        frames(2);
        shot("speed_half_" + size);
        EXPECT_NEAR(speed->slabLeft->x(), -256, 1);
        speed->clock.time = 0.01;
        frames(40);
        shot("speed_timeout_" + size);
        EXPECT_EQ(speed->slabLeft->x(), 0);
        TearDown();
        SetUp();
    }
}
