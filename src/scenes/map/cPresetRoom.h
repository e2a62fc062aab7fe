#pragma once
// The preset and collect rounds as numbers: what each card of the layout starts as (face up, under
// cobweb layers, golden), the stock, and the "Needed" counter of a collect room. The counter is part of
// the undo record, so undoing a golden card's play and playing it again counts it once.
#include "src/scenes/map/cRoomData.h"

#include <cstdint>
#include <string_view>
#include <vector>

class cUndoStack;

class cPresetRoom {
public:
    cPresetRoom() = delete;

    static constexpr std::int32_t SHUFFLE_PASSES = 10;
    static constexpr std::int32_t MAX_WEB_LAYERS = 6;

    // A layout card as the round deals it, from its face field.
    struct CardStart {
        bool bFaceUp = false;       // "true": face up as its deal is queued (the deal then turns it down
                                    // unless the Reveal power-up was bought)
        std::int32_t webLayers = 0; // "spiderweb": the room's web_coverage layers (0 to 6)
        bool bGolden = false;       // "collect": the golden mark, in every room
        bool bNeeded = false;       // ... and counted among the cards a collect room needs
    };
    static CardStart cardStart(std::string_view face, std::int32_t webCoverage, bool bCollectLevel);

    // A collect room is the one the pre-play screen starts under the name "Collect".
    static bool isCollectLevel(std::string_view levelName) { return levelName == "Collect"; }

    struct Setup {
        std::int32_t layoutCards = 0;
        std::int32_t startCards = 1; // the layout's cards over (matches a card x difficulty), at least 1
        std::vector<std::int32_t> dealDecks;
        std::int64_t packCards = 0;
        std::int32_t needed = 0; // golden cards a collect room needs (0 in a preset room)
        std::int32_t jokers = 0;
    };
    // faces: the face field of each layout card, in layout order.
    static Setup setup(const cRoomData& room, const std::vector<std::string_view>& faces, bool bCollectLevel);

    enum class State { Playing, Won, NoMatches };
    // Won once every layout card is played (a collect room is also won the moment its count reaches 0,
    // see cNeededCount). Otherwise play goes on while the deal deck in use has cards, a joker is on the
    // pile or a free, unwebbed layout card matches the open card.
    static State state(bool bAllPlayed, bool bStockLeft, bool bJokerLeft, bool bLayoutMatch);
};

// The "Needed" counter of a collect room.
class cNeededCount {
public:
    cNeededCount(bool bCollectLevel, std::int32_t needed);

    bool shown() const { return bCollect_; } // the counter stands in place of the score
    std::int32_t count() const { return count_; }

    struct Match {
        bool bCounted = false; // the count fell: the counter shows it, "score_hit_sizzle" 0.2 s later
        bool bWon = false;     // it reached 0: the room is passed and won at once
    };
    // After the match of a layout card, inside the move's undo step: a golden card of a collect room
    // lowers the count, which the step records as it stood before. A count of 0 from the start never wins
    // here: such a room is won when every card is played.
    Match matchMade(bool bGolden);
    // After an undo: the count the step recorded, when the undone move changed it.
    void undone(const cUndoStack& step);

private:
    bool bCollect_ = false;
    std::int32_t count_ = 0;
};
