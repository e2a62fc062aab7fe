#pragma once
// The adventure's row rounds, standard and speed: one round of the row tableau dealt from the room's data
// (the base 52 cards and the room's extra rows, a stock that shrinks as the floor gets harder, the room's
// jokers). The round is won when no card is left in any row and lost when the stock, the later deal decks
// and the jokers are used up and no free row card matches; both end through the adventure's game over.
// What the speed round adds (the clock and the slabs) is cSpeedGame's.
#include "src/scenes/games/cRowGame.h"
#include "src/scenes/map/cRowRoom.h"

#include <cstdint>
#include <string>

class cRowRoundGame : public cRowGame {
public:
    cRowRoundGame(std::string sceneName, const cRowRound::Rules& rules);

    bool isAdventureRound() const override { return true; }

    void init(const cSceneObject* sceneXML = nullptr) override;
    void setupLevel(std::int32_t levelIn) override;
    void readyToPlay(platform::Event* event) override;
    void checkGameState() override;
    // The timed deals of the decks; no hint arrow, no clock of the base.
    void update(double dt) override;

    std::int32_t startCards = 0; // the stock of the round being set up
    cRowRoom roomRows;           // what the room deals

protected:
    // The room's rows, stock and clock, worked out from its data.
    virtual cRowRoom readRoom(const cRoomData& room) const = 0;

private:
    void makeStock();
    // The deal in the debug output once play begins: the rows, the cards to come, the open card and the stock.
    void logDeal() const;

    bool bForcedEnd_ = false; // the developer's forced result has ended the round
};
