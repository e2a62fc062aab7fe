// The map scene in the running game: the floor built from the grid with the frontier revealed, the pan to the
// new frontier after a pass (and none after a replay), the drag with its fling inside the clamp, the stairs
// between floors and pyramids, the refusals, the hand-off to the pre-play screen and the kept map; and the
// bad inputs: drags that leave the window, taps on rooms while the pan runs, focus lost mid-drag.
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "framework/language/cLanguage.h"
#include "platform/display/Engine.h"
#include "platform/tween/Juggler.h"
#include "src/audio/cSoundManager.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/pool/cParticle.h"
#include "src/pool/cParticleEffects.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cMapGrid.h"
#include "src/scenes/map/cMapScroll.h"
#include "src/scenes/menus/cPrePlay.h"
#include "tests/support/AdventureFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class MapScene : public AdventureFixture {
protected:
    // Where the map stands when room n of the floor shown is in the middle of the screen.
    cMapScroll::Point centredOn(int n) {
        const cMapGrid::Floor floor =
            cMapGrid::place(cMapGrid::floorCells(cMapStatus::currentPyramid, cMapStatus::currentFloor));
        for (const auto& r : floor.rooms) {
            if (r.room == n) {
                return cMapScroll::centreOn(r.x, r.y);
            }
        }
        ADD_FAILURE() << "no room " << n;
        return {};
    }
    double mapX() { return map()->sprMap->x(); }
    double mapY() { return map()->sprMap->y(); }
    // A drag on the map: down at (x, y), then one move a frame, then up where the pointer is.
    void drag(double x, double y, double dx, double dy, int moves, int stillFrames = 0) {
        zelMain::_engine->pointerDown(x, y);
        frames();
        for (int i = 1; i <= moves; ++i) {
            zelMain::_engine->pointerMove(x + dx * i, y + dy * i, true);
            frames();
        }
        frames(stillFrames);
        zelMain::_engine->pointerUp(x + dx * moves, y + dy * moves);
        frames();
    }
    bool inClamp() {
        return mapX() >= cMapScroll::MIN_X && mapX() <= cMapScroll::MAX_X && mapY() >= cMapScroll::MIN_Y &&
               mapY() <= cMapScroll::MAX_Y;
    }
    // Plays room n of the map through the pre-play screen and back, won or not.
    void playRoom(int n, bool won) {
        pressRoom(n);
        ASSERT_EQ(game().sceneState, cState::PRE_PLAY);
        if (won) {
            cMap::passedLevel();
        }
        request(cState::PREVIOUS_STATE);
        ASSERT_TRUE(map());
    }
};

TEST_F(MapScene, AFreshAdventureShowsFloorOneWithRoomOneRevealed) {
    openMap();
    const int rooms = cMap::roomCount(1, 1);
    EXPECT_EQ(map()->totalRooms, rooms);
    for (int n = 1; n <= rooms; ++n) {
        ASSERT_TRUE(map()->sprMap->getChildSpriteByName("Room" + std::to_string(n))) << n;
        ASSERT_TRUE(roomButton(n)) << n;
        EXPECT_EQ(roomButton(n)->visible(), n == 1) << n;
    }
    EXPECT_EQ(map()->currentButton, roomButton(1));
    EXPECT_EQ(roomButton(1)->alpha(), 0); // it fades in
    EXPECT_GE(cSoundManager::instance->delayedCount(), 1u);
    const auto at = centredOn(1);
    EXPECT_EQ(mapX(), at.x);
    EXPECT_EQ(mapY(), at.y);
    seconds(0.6);
    EXPECT_EQ(roomButton(1)->alpha(), 1);
    // The map picture stays under the floor; the frame is drawn over it and takes no touch.
    EXPECT_EQ(map()->sprMap->getChildAt(0)->name(), "blank_map");
    EXPECT_FALSE(cSceneManager::getSpriteLayer("BorderHolder")->touchable());
}

// The revealed room's glow comes and goes under its button every frame; the map holds room for all of it
// from the reveal on, so that its list of children never grows while the map stands still.
TEST_F(MapScene, TheRevealedRoomsGlowHasRoomOnTheMap) {
    openMap();
    seconds(1);
    const auto& children = map()->sprMap->children();
    const auto floorChildren = std::count_if(children.begin(), children.end(), [](const auto& child) {
        return dynamic_cast<const cParticle*>(child.get()) == nullptr;
    });
    ASSERT_LT(floorChildren, static_cast<long>(children.size())); // the glow plays
    EXPECT_GE(children.capacity(), static_cast<std::size_t>(floorChildren + cParticleEffects::MAP_GLOW_MOST_ALIVE));
}

TEST_F(MapScene, ButtonsShowTheirRoomTypeAndStandOnTheirRooms) {
    openMap();
    const struct {
        int room;
        const char* texture;
        double scale;
    } table[] = {{1, "standard_button", 0.75}, {3, "speed_button", 0.75},  {5, "preset_button", 0.75},
                 {6, "monte_button", 0.75},    {8, "action_button", 0.75}, {14, "gate_button", 1},
                 {26, "stairs_up", 0.75}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.room);
        auto button = roomButton(row.room);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->scaleX(), row.scale);
        auto room = map()->sprMap->getChildSpriteByName("Room" + std::to_string(row.room));
        EXPECT_EQ(button->x() + button->width() / 2, std::trunc(room->x()));
        EXPECT_EQ(button->y() + button->height() / 2, std::trunc(room->y()));
        EXPECT_EQ(button->identifier, "btn" + std::to_string(row.room));
    }
}

TEST_F(MapScene, APassAtTheFrontierPansFromTheRoomPassedToTheNextAndOnlyThenRevealsIt) {
    progress(1, 1, {{1, 1, 5}});
    openMap();
    playRoom(5, true);
    // Centred on the room just passed at once, the next one still hidden.
    EXPECT_EQ(mapX(), centredOn(5).x);
    EXPECT_FALSE(roomButton(6)->visible());
    EXPECT_EQ(cMapStatus::room(), 6);
    EXPECT_FALSE(cMap::bPassedLevel);
    seconds(0.35);
    EXPECT_GT(mapX(), centredOn(6).x);
    EXPECT_LT(mapX(), centredOn(5).x);
    EXPECT_FALSE(roomButton(6)->visible());
    seconds(0.45);
    EXPECT_EQ(mapX(), centredOn(6).x);
    EXPECT_TRUE(roomButton(6)->visible());
    EXPECT_EQ(map()->currentButton, roomButton(6));
    EXPECT_EQ(logged("map: 1-1 pans from room 5 to room 6"), 1);
}

TEST_F(MapScene, AReplayedRoomWonOrLostBringsNoPan) {
    progress(1, 1, {{1, 1, 6}});
    openMap();
    for (const bool won : {true, false}) {
        playRoom(3, won);
        EXPECT_EQ(cMapStatus::room(), 6);
        EXPECT_EQ(cMapStatus::currentRoom, 6);
        EXPECT_EQ(mapX(), centredOn(6).x);
        EXPECT_FALSE(platform::Juggler::instance().containsTweens(map()->sprMap.get()));
        EXPECT_EQ(map()->currentButton, roomButton(6)); // revealed again, as at every set-up
    }
    EXPECT_EQ(logged("map: 1-1 pans"), 0);
}

TEST_F(MapScene, TapsOnRoomsWhileThePanRunsPassNothingTwice) {
    progress(1, 1, {{1, 1, 5}});
    openMap();
    playRoom(5, true);
    seconds(0.2);
    // Room 5 again, mid-pan, won again: a replay now.
    playRoom(5, true);
    EXPECT_EQ(cMapStatus::room(), 6);
    seconds(1);
    EXPECT_EQ(mapX(), centredOn(6).x);
    EXPECT_EQ(logged("map: 1-1 pans"), 1);
}

TEST_F(MapScene, RoomsHandTheirTypeToThePrePlayScreenAndKeepTheMap) {
    progress(1, 1, {{1, 1, 9}});
    openMap();
    cPrePlay::levelCost = 500;
    cPrePlay::bPresetPowerupPrices = true;
    cPrePlay::bCustomLayouts = true;
    cMap::unlockMapId = 7;
    const struct {
        int room;
        const char* name;
    } table[] = {{1, "Standard"}, {3, "Speed"}, {5, "Preset"}, {6, "Monte"}, {8, "Action"}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        pressRoom(row.room);
        EXPECT_EQ(game().sceneState, cState::PRE_PLAY);
        EXPECT_EQ(cPrePlay::levelName, row.name);
        EXPECT_EQ(cPrePlay::levelCost, 0);
        EXPECT_FALSE(cPrePlay::bPresetPowerupPrices);
        EXPECT_FALSE(cPrePlay::bCustomLayouts);
        EXPECT_EQ(cMapStatus::currentRoom, row.room);
        EXPECT_EQ(cMap::unlockMapId, 0);
        EXPECT_FALSE(cState::bPreserveState);
        EXPECT_EQ(cState::preservedState, cState::MAP);
        request(cState::PREVIOUS_STATE);
        ASSERT_TRUE(map());
    }
}

TEST_F(MapScene, TheCloseButtonAndBackLeadToTheMenuAndReleaseTheMap) {
    openMap();
    pressSceneButton("btnClose");
    EXPECT_EQ(game().sceneState, cState::MENU);
    pressSceneButton("btnAdventure");
    ASSERT_TRUE(map());
    back();
    EXPECT_EQ(game().sceneState, cState::MENU);
    EXPECT_FALSE(game().preservedScene);
}

// ---- Drag and fling -------------------------------------------------------------------------------------

TEST_F(MapScene, ADragMovesTheMapAndAFlingCoastsAndSlowsInsideTheClamp) {
    progress(1, 1, {{1, 1, 6}});
    openMap();
    const double x0 = mapX();
    const double y0 = mapY();
    drag(600, 300, -5, -5, 10, 10); // held still before the release: no fling
    EXPECT_EQ(mapX(), x0 - 50);
    EXPECT_EQ(mapY(), y0 - 50);
    frames(10);
    EXPECT_EQ(mapX(), x0 - 50);
    // Released while moving: it coasts on, the speed kept at 0.95 from one frame to the next.
    drag(600, 300, -5, -5, 10);
    const double speed = map()->scroll.mapVelocity.x;
    const double afterRelease = mapX();
    EXPECT_LT(speed, 0);
    frames();
    EXPECT_LT(mapX(), afterRelease);
    EXPECT_DOUBLE_EQ(map()->scroll.mapVelocity.x, speed * cMapScroll::COAST);
    frames();
    EXPECT_DOUBLE_EQ(map()->scroll.mapVelocity.x, speed * cMapScroll::COAST * cMapScroll::COAST);
    // A hard fling toward a corner ends in the clamp, wherever the speed would have taken it.
    drag(600, 300, -120, -120, 12);
    for (int i = 0; i < 120; ++i) {
        frames();
        ASSERT_TRUE(inClamp()) << mapX() << ", " << mapY();
    }
    EXPECT_EQ(mapX(), cMapScroll::MIN_X);
    EXPECT_EQ(mapY(), cMapScroll::MIN_Y);
}

TEST_F(MapScene, AFlingWithNoSidewaysMovementDoesNotCoast) {
    progress(1, 1, {{1, 1, 6}});
    openMap();
    drag(500, 200, 0, -5, 30);
    const double y = mapY();
    EXPECT_EQ(y, centredOn(6).y - 150);
    frames(10);
    EXPECT_EQ(mapY(), y);
    EXPECT_EQ(map()->scroll.mapVelocity.x, 0);
    EXPECT_NEAR(map()->scroll.mapVelocity.y, -1000.0 / 3, 1e-9);
}

TEST_F(MapScene, DragsThatLeaveTheWindowKeepTheMapInsideItsClamp) {
    progress(1, 1, {{1, 1, 6}});
    openMap();
    zelMain::_engine->pointerDown(500, 300);
    frames();
    for (const auto& [x, y] : {std::pair{-4000.0, 9000.0}, {9000.0, -4000.0}, {-1e9, -1e9}, {1e9, 1e9}}) {
        zelMain::_engine->pointerMove(x, y, true);
        frames();
        EXPECT_TRUE(inClamp()) << x << ", " << y;
    }
    zelMain::_engine->pointerUp(1e9, 1e9);
    for (int i = 0; i < 60; ++i) {
        frames();
        ASSERT_TRUE(inClamp());
    }
}

TEST_F(MapScene, ADragOrFlingCutByTheBackgroundEndsOrCoastsOnWhenTheGameComesBack) {
    progress(1, 1, {{1, 1, 6}});
    openMap();
    zelMain::_engine->pointerDown(500, 300);
    frames();
    zelMain::_engine->pointerMove(450, 300, true);
    frames();
    ASSERT_TRUE(map()->scroll.bDragging);
    game().systemPause();
    game().realActivate();
    EXPECT_FALSE(map()->scroll.bDragging);
    const double x = mapX();
    zelMain::_engine->pointerMove(100, 300, false);
    frames(5);
    EXPECT_EQ(mapX(), x);
    // A fling under way when the game goes to the background coasts on inside the clamp when it comes back.
    drag(600, 300, -60, -60, 12);
    game().systemPause();
    frames(3);
    game().realActivate();
    for (int i = 0; i < 90; ++i) {
        frames();
        ASSERT_TRUE(inClamp());
    }
}

// ---- Stairs, pyramids, refusals -------------------------------------------------------------------------

TEST_F(MapScene, TheStairsClimbToAFloorWithRoomTwoRevealedAndLeadBackDownToTheFrontier) {
    progress(1, 1, {{1, 1, 26}});
    openMap();
    pressRoom(26);
    EXPECT_EQ(game().sceneState, cState::MAP);
    EXPECT_EQ(cMapStatus::currentFloor, 2);
    EXPECT_EQ(cMapStatus::room(), 2);
    EXPECT_EQ(map()->totalRooms, cMap::roomCount(1, 2));
    EXPECT_TRUE(roomButton(1)->visible()); // the stairs down
    EXPECT_EQ(map()->currentButton, roomButton(2));
    EXPECT_FALSE(roomButton(3)->visible());
    cMap::loadMapData(); // what was saved
    EXPECT_EQ(cMapStatus::currentFloor, 2);
    EXPECT_EQ(cMapStatus::room(), 2);
    pressRoom(1);
    EXPECT_EQ(cMapStatus::currentFloor, 1);
    EXPECT_EQ(map()->totalRooms, cMap::roomCount(1, 1));
    EXPECT_EQ(map()->currentButton, roomButton(26)); // the stairs up, still the frontier
    EXPECT_EQ(cMapStatus::room(), 26);
}

TEST_F(MapScene, TheLastStairsOfThePyramidCongratulateThenShowTheNextPyramidHoweverTheMessageCloses) {
    for (const bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "Back" : "OK");
        progress(1, 4, {{1, 1, 26}, {1, 2, 18}, {1, 3, 14}, {1, 4, 10}});
        openMap();
        pressRoom(10);
        EXPECT_EQ(messageHeader(), cLanguage::getText("congratulations"));
        EXPECT_EQ(messageBody(), cLanguage::getText("pyramid_complete"));
        EXPECT_TRUE(isPaused());
        EXPECT_EQ(cMapStatus::currentPyramid, 2);
        if (byBack) {
            back();
        } else {
            answerMessage("yes");
        }
        EXPECT_FALSE(isPaused());
        EXPECT_EQ(game().sceneState, cState::MAP);
        EXPECT_EQ(map()->totalRooms, cMap::roomCount(2, 1));
        EXPECT_EQ(map()->currentButton, roomButton(1));
        EXPECT_FALSE(cState::bPreserveState);
        cMap::loadMapData();
        EXPECT_EQ(cMapStatus::currentPyramid, 2);
        EXPECT_EQ(cMapStatus::currentFloor, 1);
        TearDown();
        SetUp();
    }
}

TEST_F(MapScene, TheLastStairsOfTheAdventureOpenTheCompleteScreenAndLetTheMapGo) {
    progress(2, 4, {{2, 4, 10}});
    openMap();
    pressRoom(10);
    EXPECT_EQ(game().sceneState, cState::COMPLETE);
    EXPECT_FALSE(game().preservedScene);
    EXPECT_TRUE(cMapStatus::isComplete());
    pressSceneButton("btnClose");
    EXPECT_EQ(game().sceneState, cState::MENU);
    // From now on the menu says the adventure is complete instead of opening the map.
    pressSceneButton("btnAdventure");
    EXPECT_EQ(game().sceneState, cState::DIALOG_PAUSE);
}

TEST_F(MapScene, RefusedRoomsSayWhyAndStartNothing) {
    const struct {
        const char* name;
        std::vector<std::vector<std::int32_t>> frontiers;
        std::int32_t floor;
        int room;
        const char* header;
        const char* body;
    } table[] = {
        {"a passed gate", {{1, 1, 15}}, 1, 14, "completed", "already_unlocked"},
        {"a Monte room below a floor entered", {{1, 1, 26}, {1, 2, 2}}, 1, 6, "wrong_floor", "wrong_floor_monte"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        progress(1, row.floor, row.frontiers);
        openMap();
        pressRoom(row.room);
        EXPECT_EQ(game().sceneState, cState::DIALOG_PAUSE);
        EXPECT_EQ(messageHeader(), cLanguage::getText(row.header));
        EXPECT_EQ(messageBody(), cLanguage::getText(row.body));
        EXPECT_FALSE(game().preservedScene);
        answerMessage("yes");
        EXPECT_EQ(game().sceneState, cState::MAP);
        EXPECT_FALSE(isPaused());
        TearDown();
        SetUp();
    }
}

TEST_F(MapScene, AMonteRoomOfTheHighestFloorEnteredPlays) {
    progress(1, 2, {{1, 1, 26}, {1, 2, 6}});
    openMap();
    pressRoom(5);
    EXPECT_EQ(game().sceneState, cState::PRE_PLAY);
    EXPECT_EQ(cPrePlay::levelName, "Monte");
}

TEST_F(MapScene, AGateAtTheFrontierOpensThePuzzleGateWithTheMapKept) {
    progress(1, 1, {{1, 1, 14}});
    wallet(5000, 50);
    openMap();
    pressRoom(14);
    EXPECT_EQ(game().sceneState, cState::PAYGATE);
    EXPECT_EQ(cState::preservedState, cState::MAP);
}

} // namespace
