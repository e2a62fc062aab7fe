/*
 * Turns a layout's faces and a room's numbers into the figures a round starts with, and judges
 * from four flags whether play goes on. setup counts the needed cards through cardStart, so the
 * total follows the same rule as each card's own mark. cNeededCount lowers such a total on golden
 * matches and takes the old value back from an undo step.
 */
#include "src/scenes/map/cPresetRoom.h"

#include "src/deck/cUndoStack.h"
#include "src/scenes/map/cRoundStock.h"

#include <algorithm>

cPresetRoom::CardStart cPresetRoom::cardStart(std::string_view face, std::int32_t webCoverage, bool bCollectLevel) {
    CardStart c;
    if (face == "true") {
        c.bFaceUp = true;
    } else if (face == "spiderweb") {
        c.webLayers = std::clamp(webCoverage, 0, MAX_WEB_LAYERS);
    } else if (face == "collect") {
        c.bGolden = true;
        c.bNeeded = bCollectLevel;
    }
    return c;
}

cPresetRoom::Setup cPresetRoom::setup(const cRoomData& room, const std::vector<std::string_view>& faces,
                                      bool bCollectLevel) {
    Setup s;
    s.layoutCards = static_cast<std::int32_t>(faces.size());
    s.startCards = cRoundStock::stockCards(s.layoutCards, room.matchesPerCard, room.difficulty);
    s.dealDecks = cRoundStock::dealDeckSizes(s.startCards);
    // Widened before the addition, so the sum is formed in 64 bits.
    s.packCards = std::int64_t{s.layoutCards} + s.startCards;
    for (const std::string_view face : faces) {
        s.needed += cardStart(face, room.webCoverage, bCollectLevel).bNeeded ? 1 : 0;
    }
    s.jokers = std::max(room.jokers, 0);
    return s;
}

cPresetRoom::State cPresetRoom::state(bool bAllPlayed, bool bStockLeft, bool bJokerLeft, bool bLayoutMatch) {
    // Comes first, so a finished layout wins even with no stock, joker or match left.
    if (bAllPlayed) {
        return State::Won;
    }
    return bStockLeft || bJokerLeft || bLayoutMatch ? State::Playing : State::NoMatches;
}

cNeededCount::cNeededCount(bool bCollectLevel, std::int32_t needed)
    : bCollect_(bCollectLevel), count_(std::max(needed, 0)) {}

cNeededCount::Match cNeededCount::matchMade(bool bGolden) {
    Match m;
    if (!bCollect_ || !bGolden || count_ <= 0) {
        return m;
    }
    // Must precede the decrement: a match that takes 3 to 2 records 3, which undone puts back.
    cUndoStack::addRoundCount(count_);
    --count_;
    m.bCounted = true;
    m.bWon = count_ == 0;
    return m;
}

void cNeededCount::undone(const cUndoStack& step) {
    // A negative roundCount means the step holds no count, so the current one stays.
    if (bCollect_ && step.roundCount >= 0) {
        count_ = step.roundCount;
    }
}
