/*
 * Seeds the game's saved progress and wallet, then plays the adventure's scenes by calling their
 * buttons' callbacks directly, without touch positions. Progress lives in cMapStatus's static
 * fields and goes to the store through cMap::saveMapData(), so it is set before openMap() starts
 * the game. map() and gate() cast the current scene on every call and answer null while another
 * kind of scene shows. A failed ASSERT leaves only the helper it stands in, so the calling test
 * goes on after it.
 */
#include "tests/support/AdventureFixture.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelSprite.h"
#include "framework/text/zelQuadBatch.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/rand/cSystemRandom.h"
#include "src/scenes/map/cGatePuzzle.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cPayGate.h"
#include "tests/support/FileAccess.h"

#include <ctime>

void AdventureFixture::SetUp() {
    GameFixture::SetUp();
    // The member is read at each draw, so a test may change it midway. The lambda holds this, so
    // TearDown() must clear the source before the fixture goes.
    cSystemRandom::source = [this] { return random; };
    progress(1, 1, {});
}

void AdventureFixture::TearDown() {
    cSystemRandom::source = nullptr;
    GameFixture::TearDown();
}

void AdventureFixture::progress(std::int32_t pyramid, std::int32_t floor,
                                std::vector<std::vector<std::int32_t>> frontiers) {
    cMapStatus::currentPyramid = pyramid;
    cMapStatus::currentFloor = floor;
    cMapStatus::currentRoom = 1;
    cMapStatus::freshProgress();
    for (const auto& f : frontiers) {
        // The triples count from 1 and the arrays from 0: {1, 2, 5} stores frontier 5 at
        // mapProgress[0][1].
        cMapStatus::mapProgress[static_cast<std::size_t>(f[0] - 1)][static_cast<std::size_t>(f[1] - 1)] = f[2];
    }
    // Asked for only once the frontiers are in place, and set before the save.
    cMapStatus::currentRoom = cMapStatus::room();
    cMap::saveMapData();
}

void AdventureFixture::wallet(std::int32_t coins, std::int32_t diamonds) {
    // time() counts seconds, so the factor 1000 turns it into milliseconds.
    const std::string today = cMain::dateText(static_cast<double>(std::time(nullptr)) * 1000);
    test_support::writeFile((dir.path() / "orvandelle_mon.json").string(),
                            "{\"coins\":" + std::to_string(coins) + ",\"diamonds\":" + std::to_string(diamonds) +
                                ",\"lastBonusDate\":\"" + today + "\",\"version\":\"0.02\"}");
    // Before start() there is no cMain, and writing the file is enough.
    if (cMain::thisPtr) {
        cMain::loadMonetary();
    }
}

void AdventureFixture::openMap() {
    start();
    pressSceneButton("btnAdventure");
    ASSERT_TRUE(map()) << "the Adventure button did not open the map";
}

cMap* AdventureFixture::map() {
    return dynamic_cast<cMap*>(scene());
}

cPayGate* AdventureFixture::gate() {
    return dynamic_cast<cPayGate*>(scene());
}

std::shared_ptr<zelButton> AdventureFixture::roomButton(int n) {
    return map() && map()->sprMap ? map()->sprMap->getChildButtonByName("btn" + std::to_string(n)) : nullptr;
}

void AdventureFixture::pressRoom(int n) {
    auto button = roomButton(n);
    ASSERT_TRUE(button) << "no button of room " << n;
    button->cbFunc(button->identifier);
}

void AdventureFixture::pressSceneButton(const std::string& id) {
    auto button = cSceneManager::getButtonPointer(id);
    ASSERT_TRUE(button) << id;
    button->cbFunc(id);
}

bool AdventureFixture::messageShown() {
    return scene() && scene()->confirmation && scene()->confirmation->visible();
}

std::string AdventureFixture::messageHeader() {
    // No message and a message without a header both come back as an empty string.
    auto header = messageShown() ? scene()->confirmation->header() : nullptr;
    return header ? header->currentText : "";
}

std::string AdventureFixture::messageBody() {
    auto body = messageShown() ? scene()->confirmation->getTextPointer("body") : nullptr;
    return body ? body->currentText : "";
}

void AdventureFixture::answerMessage(const std::string& id) {
    ASSERT_TRUE(messageShown());
    auto button = scene()->confirmation->getButtonPointer(id);
    ASSERT_TRUE(button) << id;
    button->cbFunc(id);
}

void AdventureFixture::solveGate() {
    ASSERT_TRUE(gate());
    const auto turns = cGatePuzzle::solve(
        cGatePuzzle::forRoom(cMapStatus::currentPyramid, cMapStatus::currentFloor, cMapStatus::currentRoom));
    ASSERT_TRUE(turns) << "the gate has no solution";
    for (const int cell : gate()->puzzle().pieceCells()) {
        const auto& piece = gate()->puzzle().pieces()[static_cast<std::size_t>(cell)];
        // The solution counts quarter turns from the start rotation: a start of 270 with 2 turns
        // gives 450, so the target is 90.
        const double target =
            static_cast<int>(piece->fStartRotation.value_or(0) + 90 * (*turns)[static_cast<std::size_t>(cell)]) % 360;
        // The limit of four touches keeps a piece that never meets its target from looping for
        // ever. Once the doors open, the remaining pieces are left untouched.
        for (int i = 0; i < 4 && !gate()->doorsOpening() && piece->fRotation != target; ++i) {
            gate()->pieceTouched(cell);
        }
    }
}

int AdventureFixture::logged(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : logLines) {
        // rfind() from position 0 can match only at the start of the line.
        n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return n;
}
