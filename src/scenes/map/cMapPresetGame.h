#pragma once
// The adventure's preset and collect rounds: a layout of the Layouts data (the level of the room's mapid)
// played as the layout games play it, untimed and unscored, with the room's jokers and a stock sized by the
// room's difficulty. Cards marked "spiderweb" lie under the room's cobweb layers, which wear off one a match
// while the card is free; cards marked "collect" carry the golden mark. A preset room is won when the layout
// is cleared; a collect room (the pre-play level "Collect") shows "Needed: " and the golden cards left in
// place of the score, and is won the moment the last golden card is played. A win passes the room and
// unlocks its layout in the Layouts chooser.
#include "src/scenes/games/cPresetGame.h"
#include "src/scenes/map/cPresetRoom.h"
#include "src/scenes/map/cRoomData.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class cMapPresetGame : public cPresetGame {
public:
    // Delay of the sizzle after a golden card is played, seconds.
    static constexpr double SIZZLE_DELAY = 0.2;

    cMapPresetGame();

    bool isAdventureRound() const override { return true; }

    void setupLevel(std::int32_t levelIn) override;
    void readyToPlay(platform::Event* event) override;
    void matchMade() override;
    void checkGameState() override;
    void restoreFromUndo(const cUndoStack& step) override;

    bool bCollectLevel = false;
    const cNeededCount& needed() const { return neededCount; }
    const cRoomData& room() const { return room_; }

protected:
    std::vector<cLayoutCard> layoutCards() const override { return places_; }
    std::int32_t stockCards(std::size_t layoutSize) const override;
    void layoutCardDealt(const CardPtr& card, const cLayoutCard& place, std::size_t index, double delay) override;
    std::int32_t layoutJokers() const override { return setup_.jokers; }
    std::int32_t lossReason() const override { return NO_MATCHES_LF; }

private:
    // The counter in place of the score: "Needed: " in the score's header, the count beside it.
    void showNeededCounter();
    void showNeededCount();

    cRoomData room_;
    std::vector<cLayoutCard> places_;
    cPresetRoom::Setup setup_;
    cNeededCount neededCount{false, 0};
    std::shared_ptr<zelQuadBatch> neededText; // the scene's "score" text, in a collect room
};
