#pragma once
// Card games played in the test's own process: the whole game started as the binary starts it
// (GameFixture), the system's random numbers from a fixed seed so that every deal repeats, and helpers that
// play with real taps on the cards' places. TableGame is a small card game whose table a test lays out card
// by card (the layout, the deal decks, the jokers and the traits), built for the state GAME_PRESET.
#include "src/scenes/games/cBaseCardGame.h"
#include "tests/support/GameFixture.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

struct TableCard {
    std::int32_t value = 1;
    std::int32_t suit = 0;
    double x = 0;
    double y = 0;
    double rotation = 0;
};

struct TableSetup {
    std::vector<TableCard> layout;                                         // dealt in order, later ones above
    std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> stock; // deal decks of (value, suit)
    std::int32_t jokers = 1;
    bool bAdventure = false;
    bool bTeases = false;
    bool bRows = false;
};

class TableGame : public cBaseCardGame {
public:
    static TableSetup setup;
    // A row of free cards, 100 apart from x 100 on row y.
    static std::vector<TableCard> freeRow(const std::vector<std::pair<std::int32_t, std::int32_t>>& cards,
                                          double y = 300);

    TableGame() : cBaseCardGame("TableGame") {}
    bool isAdventureRound() const override { return setup.bAdventure; }
    bool teasesOnLoss() const override { return setup.bTeases; }
    bool usesRows() const override { return setup.bRows; }
    void init(const cSceneObject* sceneXML = nullptr) override;
    void setupLevel(std::int32_t level) override;
    void checkGameState() override;
    void update(double dt) override;
};

class CardGameFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    cBaseCardGame* cardGame() { return dynamic_cast<cBaseCardGame*>(scene()); }
    template <class Game> Game* gameAs() { return dynamic_cast<Game*>(scene()); }

    // Starts the game, then a Classic game as the pre-play screen starts it, and runs until play begins.
    void startClassic(bool bTimed, std::int32_t level = 1);
    // Starts the game as GameFixture does, drawing pictures only when asked.
    void startGame();
    // Starts the game, then the table game of `table`, and runs until play begins.
    void startTable(const TableSetup& table);
    void waitForPlay(int maxFrames = 600);
    // The cards of row r of a row game's grid (Classic, the row rounds), its gaps left out.
    static std::vector<cBaseCardGame::CardPtr> rowCards(const cBaseCardGame& game, int r);
    // Real taps on the stage places of a card, the stock and the joker pile.
    void tapCard(const cCard& card);
    void tapStock();
    void tapJokers();
    // Frames until every flight and hold of a move is over.
    void settle(int n = 45) { frames(n); }
    bool isPaused() { return game().updateFunc == &cMain::updatePaused; }
    // The analytics events reported since the start, as "Name value" ("Level_Failed 1").
    std::vector<std::string> events() const;
    // Every card of the table once: the layout deck's cards, the stock's, the waste, the joker pile and
    // the rescue cards dealt; a card counted twice or a card that left every pile shows as a change.
    std::size_t cardsOnTable();

    // The software renderer takes some 40 ms for a frame of a full table; tests that look at no picture run
    // with the root drawn fully transparent, which the renderer skips (taps still find their cards).
    void drawPictures(bool bDraw);

    std::mt19937 random{20260310};
    bool bDrawPictures = false;
};
