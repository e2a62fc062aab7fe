#pragma once
// The action round started on the real game scene for tests: a room and a layout of the test's own (or the
// shipped room), the round started at its frontier as the pre-play screen starts it with its tip closed,
// and helpers that wait for a creature to cross the table and tap it.
#include "src/scenes/map/cAttackGame.h"
#include "tests/support/CardGameFixture.h"

#include <cstdint>
#include <string>
#include <vector>

class cCreature;

// The round with a room and a layout of the test's own.
class TestAttack : public cAttackGame {
public:
    static cRoomData testRoom;
    static std::string testLayout;

protected:
    cRoomData roomData() const override { return testRoom; }
    std::string roomLayout() const override { return testLayout; }
};

// A room of pyramid 1, floor 1, room 8 (the first action room) with these scepters and creatures.
cRoomData actionRoom(std::int32_t weapons, std::vector<std::int32_t> spots, std::int32_t spiders, std::int32_t health,
                     std::int32_t jokers = 1);
// n free cards in a row across the upper card area.
std::string cardRow(int n);

class AttackFixture : public CardGameFixture {
protected:
    cAttackGame& g() { return *gameAs<cAttackGame>(); }

    // Starts the round of the room at its frontier, as the pre-play screen starts it, and closes the tip.
    // bOwnRoom false: the round reads the shipped room of room's place. Without bCloseTip the round is left
    // two frames in, its tip (if any) open.
    void startRound(const cRoomData& room, const std::string& layout, bool bOwnRoom = true, bool bCloseTip = true);
    bool tipShown();
    void closeTip();
    // The dealt layout cards, in the layout's order.
    std::vector<cBaseCardGame::CardPtr> layout();
    const cCreature& creature(std::int32_t id);
    // Frames until the creature is well inside the card area, at least minDistance from the open card.
    void waitOnStage(std::int32_t id, double minDistance = 0);
    // Taps at a point of the 1024 x 600 stage whatever the window's size (the letterbox undone), on a card's
    // place and on the stock.
    void tapStage(double x, double y);
    void tapOn(const cCard& card);
    void tapTheStock();
    // A tap on where the creature is shown.
    void tapCreature(std::int32_t id);
    // Plays the scepter onto the open card and throws it at the creature once it is on the table.
    void playAndThrow(const cBaseCardGame::CardPtr& scepter, std::int32_t id, double minDistance = 0);
    // The particles shown in the scene (sparks, pieces, goo).
    int particlesShown();
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    void waitForState(std::int32_t state, int maxFrames = 900);
};
