/*
 * Works out a room's deal as a chain in which the clamped extra rows give the row cards, and these
 * the stock, decks and pack. Both rounds go through make with their own row rules; speed then adds
 * the clock.
 */
#include "src/scenes/map/cRowRoom.h"

#include "src/scenes/map/cRoundStock.h"

#include <algorithm>

cRowRoom cRowRoom::make(const cRowRound::Rules& rules, const cRoomData& room) {
    cRowRoom r;
    // Only the address is kept, so the rules must outlive the room.
    r.rules = &rules;
    r.extraRows = std::clamp(room.extraRows, 0, MAX_EXTRA_ROWS);
    r.extraCards = cRowRound::extraCards(rules, r.extraRows);
    r.rowCards = cRowRound::BASE_CARDS + r.extraCards;
    r.startCards = cRoundStock::stockCards(static_cast<double>(r.rowCards), room.matchesPerCard, room.difficulty);
    r.dealDecks = cRoundStock::dealDeckSizes(r.startCards);
    r.packCards = r.rowCards + r.startCards;
    r.totalRows = cRowRound::totalRows(rules, r.rowCards);
    return r;
}

cRowRoom cRowRoom::standard(const cRoomData& room) {
    return make(cRowRound::classicRows(), room);
}

cRowRoom cRowRoom::speed(const cRoomData& room, double bonusTime) {
    cRowRoom r = make(cRowRound::speedRows(), room);
    const double rate =
        cRoundStock::divisor(cRoundStock::divisor(room.clearedPerSecond) * cRoundStock::divisor(room.difficulty));
    // For 52 cards, 0.5 cleared a second and difficulty 0.8, the rate is 0.4 and the rows give 130
    // seconds before the two additions.
    r.clockSeconds = static_cast<double>(r.rowCards) / rate + bonusTime + room.adjustTime;
    return r;
}
