#pragma once
// The row games: Classic and the adventure's standard and speed rounds. Rows of cards lie in a grid of 6
// rows by 10 cells; when the bottom row is cleared every row slides down one and a new row comes in at the
// top, until the cards run out; the progress flag climbs one step for every row of the round. What sets
// one row game apart (the shapes, the cycle of incoming rows, a hidden top row, the flag's travel) is its
// rules (cRowRound); the deal of a level, the stock and the end are each game's own.
#include "src/deck/cRowRound.h"
#include "src/scenes/games/cBaseCardGame.h"

#include <cstdint>
#include <string>
#include <vector>

class cRowGame : public cBaseCardGame {
public:
    static constexpr std::int32_t startRows = cRowRound::startRows; // rows of the grid

    cRowGame(std::string sceneName, const cRowRound::Rules& rules);

    bool usesRows() const override { return true; }
    void checkRemoveCardFromRows(const CardPtr& card) override;

    const cRowRound::Rules& rowRules() const { return *rules_; }

    // Deals `cards` cards as one row from `startY` into grid row `rowIndex` and answers the delay after its
    // last card. An incoming row is dealt at once (bDelayDeal false), each card entered in the undo step
    // first; the opening deal queues its cards 0.075 s apart.
    double addRow(double startY, std::int32_t cards, double delay, bool bForceShow, std::int32_t rowIndex,
                  bool bPositionInstantly = false, bool bForceToTop = true, bool bDelayDeal = true);
    void checkShiftDown();
    void stepFlag();

    double spacingVert = 0;
    double newRowsStartY = 0;
    double startProgressY = 0;
    double bannerHeight = 0;
    std::int32_t totalRows = 0;
    std::int32_t clearedRows = 0;
    bool bStartCheckingOneUp = false;
    std::int32_t oneUpOffset = 0;

protected:
    // At init: the row spacing, the place incoming rows are dealt at, the flag's start and travel.
    void initRows();
    // At a level's start: the flag back at its start and shown, its bookkeeping and the cycle reset, the
    // grid empty.
    void resetRows();
    // The opening rows of the rules, one card every 0.075 s from the top row down.
    void dealOpeningRows();
    // The level's state after a move (the stock in use, a later deal deck, a joker, a grid card matching).
    cRowRound::LevelState rowLevelState() const;
    bool gridCardMatches() const;

private:
    // Moves a row's cards down by one row spacing (the slide).
    void slideDown(const std::vector<CardPtr>& cards, bool bFadeIn);
    std::vector<CardPtr> rowCards(std::int32_t row) const;

    const cRowRound::Rules* rules_;
    double flagY_ = 0;
};
