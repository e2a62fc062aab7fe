/*
 * Starts an action round on the real scene and plays it with taps at stage positions. startRound()
 * leaves the room and layout in TestAttack's static fields, because the scene factory makes the
 * scene later and passes it no data. From there the helpers run frames until a creature or a state
 * is reached, then tap. Creatures are looked up by id each time, since one may die between frames.
 */
#include "tests/support/AttackFixture.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "platform/display/Engine.h"
#include "src/cMapStatus.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/deck/cLayoutString.h"
#include "src/pool/cParticle.h"
#include "src/scenes/map/cSpider.h"

#include <cmath>

cRoomData TestAttack::testRoom;
std::string TestAttack::testLayout;

cRoomData actionRoom(std::int32_t weapons, std::vector<std::int32_t> spots, std::int32_t spiders, std::int32_t health,
                     std::int32_t jokers) {
    cRoomData r;
    r.pyramid = 1;
    r.floor = 1;
    r.room = 8;
    r.type = "action";
    r.mapid = 2;
    r.weapons = weapons;
    r.weaponSpots = std::move(spots);
    r.spiders = spiders;
    r.health = health;
    r.jokers = jokers;
    r.difficulty = 1;
    r.matchesPerCard = 1.5;
    return r;
}

std::string cardRow(int n) {
    std::vector<cLayoutCard> cards;
    for (int i = 0; i < n; ++i) {
        // The cards stand 150 apart from 120: three of them lie at 120, 270 and 420, all at height
        // 150.
        cards.push_back({120.0 + 150 * i, 150, 0, "false"});
    }
    return cLayoutString::write(cards);
}

void AttackFixture::startRound(const cRoomData& room, const std::string& layout, bool bOwnRoom, bool bCloseTip) {
    TestAttack::testRoom = room;
    TestAttack::testLayout = layout;
    // Only the action state gets the test's scene; other states go through makeScene(). The
    // factory is set before the game starts, and without bOwnRoom it is left as it was.
    if (bOwnRoom) {
        cMain::sceneFactory = [](std::int32_t state) {
            return state == cState::GAME_ACTION ? std::make_shared<TestAttack>() : cMain::makeScene(state);
        };
    }
    startGame();
    cMapStatus::currentPyramid = room.pyramid;
    cMapStatus::currentFloor = room.floor;
    cMapStatus::freshProgress();
    // Pyramid and floor count from 1, the arrays from 0. freshProgress() comes first, so that it
    // cannot wipe this frontier.
    cMapStatus::mapProgress[static_cast<std::size_t>(room.pyramid - 1)][static_cast<std::size_t>(room.floor - 1)] =
        room.room;
    cMapStatus::currentRoom = room.room;
    cBaseCardGame::coinsEarnedOnLevelComplete = 75;
    request(cState::GAME_ACTION);
    frames(2);
    if (bCloseTip) {
        ASSERT_TRUE(tipShown()) << "no tip";
        // The open tip must hold the tweens still until closeTip() dismisses it.
        EXPECT_TRUE(cMain::bPauseTweens);
        closeTip();
    }
}

bool AttackFixture::tipShown() {
    return scene()->toggleBox && scene()->toggleBox->visible();
}

void AttackFixture::closeTip() {
    scene()->toggleBox->getButtonPointer("ok")->cbFunc("ok");
    // The cards can be used only once play has begun, so closing the tip includes that wait.
    waitForPlay();
}

std::vector<cBaseCardGame::CardPtr> AttackFixture::layout() {
    std::vector<cBaseCardGame::CardPtr> out;
    for (const auto& card : g().playDeck->getCards()) {
        if (card->dealt()) {
            out.push_back(card);
        }
    }
    return out;
}

const cCreature& AttackFixture::creature(std::int32_t id) {
    const cAttackPlay::Living* living = g().play().find(id);
    EXPECT_TRUE(living) << "creature " << id << " is dead";
    static const cCreature none(24, 1, [] { return 0.0; });
    return living ? living->creature : none;
}

void AttackFixture::waitOnStage(std::int32_t id, double minDistance) {
    // 3600 frames, a minute at the 60 frames a second that seconds() reckons with.
    for (int i = 0; i < 60 * 60; ++i) {
        const cCreature& c = creature(id);
        const double d = std::hypot(c.x() - cBaseCardGame::OPEN_CARD_X, c.y() - g().openCardY());
        // The margins keep the creature clear of the stage's edges, and minDistance keeps it away
        // from the open card.
        if (c.x() > 60 && c.x() < 964 && c.y() > 60 && c.y() < 400 && d >= minDistance) {
            return;
        }
        frames();
    }
    FAIL() << "creature " << id << " never crossed the table";
}

void AttackFixture::tapStage(double x, double y) {
    const platform::Rect& view = zelMain::_engine->viewPort();
    // One scale serves both axes. With a stage width of 1024 and a viewport 512 wide at (0, 50),
    // the scale is 0.5 and stage point (200, 100) becomes window point (100, 100).
    const double scale = view.width > 0 ? view.width / zelMain::displayWidth : 1;
    tap(view.x + x * scale, view.y + y * scale);
}

void AttackFixture::tapOn(const cCard& card) {
    const platform::Point at = card.localToGlobal({0, 0});
    tapStage(at.x, at.y);
}

void AttackFixture::tapTheStock() {
    tapStage(cBaseCardGame::STOCK_X, g().stockY() + 30);
}

void AttackFixture::tapCreature(std::int32_t id) {
    const cCreature& c = creature(id);
    tapStage(c.x(), c.y());
}

void AttackFixture::playAndThrow(const cBaseCardGame::CardPtr& scepter, std::int32_t id, double minDistance) {
    tapOn(*scepter);
    ASSERT_EQ(g().playCard, scepter);
    waitOnStage(id, minDistance);
    ASSERT_TRUE(g().spider(id)->touchable());
    // Counted just before the tap, because earlier shots may still be listed; the tap itself must
    // add exactly one.
    const std::size_t shots = g().play().shots().size();
    tapCreature(id);
    ASSERT_EQ(g().play().shots().size(), shots + 1) << "the throw was not taken";
}

int AttackFixture::particlesShown() {
    int n = 0;
    for (const auto& child : g().children()) {
        // Only direct children of the scene are looked at, and hidden particles are left out.
        if (auto p = std::dynamic_pointer_cast<cParticle>(child); p && p->visible()) {
            ++n;
        }
    }
    return n;
}

void AttackFixture::waitForState(std::int32_t state, int maxFrames) {
    // Running out of frames is not reported here, so the caller has to check the state it ends in.
    for (int i = 0; i < maxFrames && game().sceneState != state; ++i) {
        frames();
    }
}
