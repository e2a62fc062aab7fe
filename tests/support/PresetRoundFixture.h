#pragma once
// The adventure's preset and collect rounds played from the map: rooms of the shipped data given a small
// layout of the test's own (and other room or tuning values), entered from the map at their floor's frontier
// through the pre-play screen's Play, and helpers that play a card with a real tap after making the open card
// its neighbour.
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/deck/cLayoutString.h"
#include "src/scenes/map/cMapPresetGame.h"
#include "tests/support/AdventureFixture.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// A room of the shipped adventure and the mapid of its layout.
struct PresetRoom {
    int pyramid, floor, room, mapid;
};
// A preset room without webs, a preset room of 3 web layers, the collect room of the golden-card tip
// (2 layers) and a collect room of 3 layers.
constexpr PresetRoom kPreset{1, 1, 5, 1};
constexpr PresetRoom kWebbed{1, 1, 23, 7};
constexpr PresetRoom kTipRoom{2, 1, 1, 20};
constexpr PresetRoom kCollect{2, 1, 7, 22};

// Free cards side by side on row y, 150 apart from x0.
std::vector<cLayoutCard> cardRow(const std::vector<std::string>& faces, double y = 330, double x0 = 130);

class PresetRoundFixture : public AdventureFixture {
protected:
    using CardPtr = cBaseCardGame::CardPtr;

    void SetUp() override;
    void TearDown() override;

    // The layout of the Layouts level of `mapid`, in the data the game reads.
    void setLayout(int mapid, const std::vector<cLayoutCard>& cards);
    // A property the room has in the shipped data, given another value.
    void setRoom(const PresetRoom& r, const std::string& id, const std::string& value);
    // A tuning value of the shipped data given another value.
    void setSetting(const std::string& id, const std::string& value);

    // The room's pre-play screen from the map, and Play. Unless bDrawPictures, the game is drawn fully
    // transparent, which the software renderer skips (taps still find their cards).
    void startRoom(const PresetRoom& r);
    // startRoom, then frames until play has begun and settled.
    void enter(const PresetRoom& r);

    cMapPresetGame* round() { return dynamic_cast<cMapPresetGame*>(scene()); }
    cMapPresetGame& g() { return *round(); }
    // The layout cards in layout order.
    std::vector<CardPtr> layout() { return g().playDeck->getCards(); }
    // Makes the open card the rank below `card` and plays `card` with a tap on its place; settles.
    void play(const CardPtr& card);
    // The open card made the rank below `card` (it stays played, dealt and face up).
    void openBelow(const CardPtr& card);
    // A card given another rank where it lies, as it was (played, dealt, face up or down).
    static void remake(const CardPtr& card, std::int32_t value, std::int32_t suit = cCard::CLUBS);
    void tapCard(const CardPtr& card);
    // A tap on a point of the stage, in window pixels (the window may be smaller than the stage).
    void tapStage(const platform::Point& at);
    void tapJokers();
    void tapStock();
    void undo();
    // Kings on the table, Sevens on the waste and in the stock, so that nothing ever matches; then draws until
    // the round is lost (the tease begins).
    void drawTheStockOutWithoutAMatch();
    // A text of the scene file, or "(hidden)".
    std::string text(const char* id);
    void waitForState(std::int32_t state, int maxFrames = 900);

    std::string config; // the data the next startRoom puts in place
    std::mt19937 rng{20261227};
    bool bDrawPictures = false;
};
