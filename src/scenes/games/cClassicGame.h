#pragma once
// The Classic game: rows of cards in a grid of 6 rows by 10 cells that slide down one row each time the
// bottom row is cleared, while a hidden row waits at the top to come in. When every row of a level is
// cleared the player collects the level's coins and the next level deals a larger supply; play goes on
// until no move is left or, timed, the clock runs out. The game is saved in "orvandelle_classic".
// The files: cClassicGame.cpp (the scene, a level, its end, the clock), cClassicGameRows.cpp (the rows,
// the slide and the progress flag).
#include "src/deck/cClassicLayout.h"
#include "src/scenes/games/cBaseCardGame.h"

#include <cstdint>
#include <memory>
#include <string>

class zelDialog;

class cClassicGame : public cBaseCardGame {
public:
    static constexpr std::int32_t startCards = cClassicLayout::startCards; // base size of a deal deck
    static constexpr std::int32_t startRows = cClassicLayout::startRows;   // rows of the grid

    cClassicGame();

    // Traits: rows, the tease and the rescue on a loss, the Classic result screen when dealt unseeded.
    bool teasesOnLoss() const override { return true; }
    bool usesRows() const override { return true; }
    cGameOverRules::ResultScreen resultScreen() const override;

    void init(const cSceneObject* sceneXML = nullptr) override;
    void destroy() override;
    void setupLevel(std::int32_t levelIn) override;
    void checkRemoveCardFromRows(const CardPtr& card) override;
    void checkGameState() override;
    void update(double dt) override;
    bool holdsPause() const override;

    // Deals `cards` cards as one row from `startY` into grid row `rowIndex` and answers the delay after its
    // last card. An incoming row is dealt at once (bDelayDeal false), each card entered in the undo step
    // first; the opening deal queues its cards 0.075 s apart.
    double addRow(double startY, std::int32_t cards, double delay, bool bForceShow, std::int32_t rowIndex,
                  bool bPositionInstantly = false, bool bForceToTop = true, bool bDelayDeal = true);
    void checkShiftDown();
    void stepFlag();
    void initLevelComplete();
    // The level-complete dialog's button.
    void buttonPressed(const std::string& identifier);
    void saveLevel();
    static void clearSaveGame();

    std::shared_ptr<zelDialog> completeDialog;
    double spacingVert = 0;
    double newRowsStartY = 0;
    double startProgressY = 0;
    double bannerHeight = 0;
    std::int32_t totalRows = 0;
    bool bStartCheckingOneUp = false;
    std::int32_t oneUpOffset = 0;

protected:
    // A loss that no rescue continues: the saved level becomes 0.
    void onRealGameOver(std::int32_t reason) override;

private:
    void dealLayout();
    void makeStock(std::int32_t level);
    bool gridCardMatches() const;
    // Moves a row's cards down by one row spacing (the slide).
    void slideDown(const std::vector<CardPtr>& cards, bool bFadeIn);

    bool completeOpen_ = false;
    double flagY_ = 0;
};
