#pragma once
// The Classic game: rows of cards in a grid of 6 rows by 10 cells that slide down one row each time the
// bottom row is cleared, while a hidden row waits at the top to come in. When every row of a level is
// cleared the player collects the level's coins and the next level deals a larger supply; play goes on
// until no move is left or, timed, the clock runs out. The game is saved in "orvandelle_classic".
// The rows, the slide and the progress flag are the row games' (cRowGame), shared with the adventure's
// standard and speed rounds.
#include "src/deck/cClassicLayout.h"
#include "src/scenes/games/cRowGame.h"

#include <cstdint>
#include <memory>
#include <string>

class zelDialog;

class cClassicGame : public cRowGame {
public:
    static constexpr std::int32_t startCards = cClassicLayout::startCards; // base size of a deal deck

    cClassicGame();

    // Traits: rows, the tease and the rescue on a loss, the Classic result screen when dealt unseeded.
    bool teasesOnLoss() const override { return true; }
    cGameOverRules::ResultScreen resultScreen() const override;

    void init(const cSceneObject* sceneXML = nullptr) override;
    void destroy() override;
    void setupLevel(std::int32_t levelIn) override;
    void checkGameState() override;
    void update(double dt) override;
    bool holdsPause() const override;

    void initLevelComplete();
    // The level-complete dialog's button.
    void buttonPressed(const std::string& identifier);
    void saveLevel();
    static void clearSaveGame();

    std::shared_ptr<zelDialog> completeDialog;

protected:
    // A loss that no rescue continues: the saved level becomes 0.
    void onRealGameOver(std::int32_t reason) override;

private:
    void makeStock(std::int32_t level);

    bool completeOpen_ = false;
};
