/*
 * Runs card games for tests, either the classic game or a table whose every card the test names.
 * startTable() copies the setup into a static field before asking for the scene, since TableGame
 * reads it when its init() calls setupLevel(). Both start helpers set the static options first,
 * then request the scene and wait in waitForPlay() until the cards can be used. The remaining
 * helpers tap at card, stock and joker positions or read the table and the log. TearDown() clears
 * the hooks that would otherwise carry over into the next test.
 */
#include "tests/support/CardGameFixture.h"

#include "framework/display/zelMain.h"
#include "platform/display/Engine.h"
#include "src/common/cState.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/rand/cSystemRandom.h"
#include "src/scenes/menus/cPrePlay.h"

#include <set>

TableSetup TableGame::setup;

std::vector<TableCard> TableGame::freeRow(const std::vector<std::pair<std::int32_t, std::int32_t>>& cards, double y) {
    std::vector<TableCard> row;
    double x = 100;
    for (const auto& [value, suit] : cards) {
        row.push_back({value, suit, x, y, 0});
        // Cards stand 100 apart, so three of them lie at 100, 200 and 300.
        x += 100;
    }
    return row;
}

void TableGame::init(const cSceneObject* sceneXML) {
    cBaseCardGame::init(sceneXML);
    setupLevel(currentLevel);
}

// Order carries the meaning here. The cards are created layout first, then stock deck by deck, and
// are taken from playDeck in that same order, so each lands in the place the setup gives it.
// Dealing before the layout's cards exist, or filling a stock deck before the layout is dealt,
// would hand out the wrong ones.
void TableGame::setupLevel(std::int32_t level) {
    cBaseCardGame::setupLevel(level);
    const auto make = [this](std::int32_t value, std::int32_t suit) {
        const CardPtr card = playDeck->newCardFromSequence();
        card->initCard(value, suit);
        return card;
    };
    for (const TableCard& c : setup.layout) {
        make(c.value, c.suit);
    }
    for (const auto& deck : setup.stock) {
        for (const auto& [value, suit] : deck) {
            make(value, suit);
        }
    }
    playDeck->stackRemainingCards(0.02, 0.02);
    double delay = 0;
    for (const TableCard& c : setup.layout) {
        const CardPtr card = playDeck->dealNext(c.x, c.y, delay, true, false, false, false, true);
        card->setRotation(c.rotation);
        // Both rotations are set, so the card's starting angle agrees with the one it shows.
        card->startRotation = c.rotation;
        // Each card starts 0.075 after the one before, so the third waits 0.15.
        delay += 0.075;
    }
    for (const auto& cards : setup.stock) {
        auto deck = std::make_shared<cDeck>(STOCK_X, stockY(), cDeck::CardCallback{}, false);
        // Takes as many cards as this stock deck lists from those still left in playDeck after the
        // deal.
        deck->initFromDeck(*playDeck, static_cast<std::int32_t>(cards.size()), true);
        dealDecks.push_back(deck);
    }
    deckIndex = 0;
    // A setup without stock leaves dealDeck null, which checkGameState() allows for.
    dealDeck = dealDecks.empty() ? nullptr : dealDecks.front();
    if (dealDeck) {
        dealDeck->stackRemainingCards(0.18, 0.18);
        sprCards->addChild(dealDeck);
    }
    sprCards->addChild(playDeck);
    setDeckText(true);
    listenForDealReady();
    if (auto top = setupJokerCards(setup.jokers)) {
        sprCards->addChild(top);
    }
    if (auto undo = cUndoStack::sprUndo.lock()) {
        undo->setVisible(false);
    }
    playDeck->bClickable = false;
}

// Ends the round once the layout is cleared or nothing more can be done. The win is tested first,
// so clearing the last card with no stock left still counts as a win. A layout with no cards
// leaves bCleared true and completes at once.
void TableGame::checkGameState() {
    if (bGameOver || bDoingTease || rescueShowing()) {
        return;
    }
    bool bCleared = true;
    bool bMatch = false;
    for (const auto& card : playDeck->getCards()) {
        if (card->dealt() && !card->bPlayed) {
            bCleared = false;
            bMatch = bMatch || (card->isPlayable() && cardsMatch(*playCard, *card));
        }
    }
    if (bCleared) {
        initGameOver(LEVEL_COMPLETE);
        return;
    }
    // Later decks count as stock too: with two decks and deckIndex 0, 1 < 2 holds even when the
    // current one is empty.
    const bool bStock =
        dealDeck && (dealDeck->getCardsLeft() > 0 || deckIndex + 1 < static_cast<std::int32_t>(dealDecks.size()));
    // A single remaining joker keeps the round going, as do stock and a match.
    if (!bStock && !bMatch && getJokersLeft() == 0) {
        initGameOver(isAdventureRound() ? NO_MATCHES_LF : NO_MATCHES);
    }
}

void TableGame::update(double dt) {
    if (bGameOver) {
        return;
    }
    cBaseCardGame::update(dt);
    updateDecks(dt);
}

// ---- The fixture -------------------------------------------------------------------------------------------

void CardGameFixture::SetUp() {
    GameFixture::SetUp();
    // Numbers come from the fixture's own generator, so the deal depends on that generator's state
    // alone.
    cSystemRandom::source = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(random); };
    TableGame::setup = TableSetup{};
}

void CardGameFixture::TearDown() {
    GameFixture::TearDown();
    // The source holds this and must not outlive the fixture; it stays in place while the base
    // class tears the game down.
    cSystemRandom::source = nullptr;
    cDeck::rand = nullptr;
    cDeck::bonusAmount = nullptr;
    cPrePlay::bonusArray.reset();
}

// The choice is kept in bDrawPictures, so it may be made before the game exists; startGame()
// applies it once cMain is there.
void CardGameFixture::drawPictures(bool bDraw) {
    bDrawPictures = bDraw;
    if (cMain::thisPtr) {
        cMain::thisPtr->setAlpha(bDraw ? 1 : 0);
    }
}

void CardGameFixture::startGame() {
    start();
    drawPictures(bDrawPictures);
}

void CardGameFixture::startClassic(bool bTimed, std::int32_t level) {
    startGame();
    cMain::bTimed = bTimed;
    cDeck::rand = nullptr;
    cPrePlay::levelName = "Classic";
    cPrePlay::bCustomLayouts = false;
    cPrePlay::startLevel = level;
    cPrePlay::startScore = 0;
    cBaseCardGame::coinsEarnedOnLevelComplete = 50;
    request(cState::GAME);
    waitForPlay();
}

void CardGameFixture::startTable(const TableSetup& table) {
    TableGame::setup = table;
    cMain::sceneFactory = [](std::int32_t state) {
        return state == cState::GAME_PRESET ? std::make_shared<TableGame>() : cMain::makeScene(state);
    };
    startGame();
    cMain::bTimed = false;
    cPrePlay::startLevel = 1;
    cPrePlay::startScore = 0;
    request(cState::GAME_PRESET);
    waitForPlay();
}

void CardGameFixture::waitForPlay(int maxFrames) {
    // cardGame() may be null while the scene is still changing, so it is tested before each look
    // at bReadyToPlay.
    for (int i = 0; i < maxFrames && !(cardGame() && cardGame()->bReadyToPlay); ++i) {
        frames();
    }
    ASSERT_TRUE(cardGame() && cardGame()->bReadyToPlay) << "play never began";
    settle();
}

void CardGameFixture::tapCard(const cCard& card) {
    const platform::Point at = card.localToGlobal({0, 0});
    // The point goes to tap() unscaled, whereas AttackFixture::tapStage() converts for the
    // viewport.
    tap(at.x, at.y);
}

void CardGameFixture::tapStock() {
    tap(cBaseCardGame::STOCK_X, cardGame()->stockY() + 30);
}

void CardGameFixture::tapJokers() {
    tap(cBaseCardGame::JOKER_X, cardGame()->openCardY());
}

std::vector<std::string> CardGameFixture::events() const {
    std::vector<std::string> out;
    for (const std::string& line : logLines) {
        if (line.rfind("analytics: ", 0) == 0) {
            // The prefix "analytics: " is 11 characters long, so just the event's own text is
            // kept.
            out.push_back(line.substr(11));
        }
    }
    return out;
}

std::size_t CardGameFixture::cardsOnTable() {
    cBaseCardGame* g = cardGame();
    std::vector<const cCard*> all;
    const auto add = [&all](const std::vector<std::shared_ptr<cCard>>& cards) {
        for (const auto& c : cards) {
            all.push_back(c.get());
        }
    };
    add(g->playDeck->getCards());
    for (const auto& deck : g->dealDecks) {
        add(deck->getCards());
    }
    // The jokers of the pile, and those played from it: they belong to no deck.
    std::set<const cCard*> jokers;
    for (const auto& joker : g->jokerCards) {
        jokers.insert(joker.get());
    }
    for (const auto& child : g->sprCards->children()) {
        // Cards with a parent deck were counted above. The set keeps a joker found both in the
        // pile and on the table from counting twice.
        if (const auto* card = dynamic_cast<const cCard*>(child.get()); card && !card->parentDeck) {
            jokers.insert(card);
        }
    }
    all.insert(all.end(), jokers.begin(), jokers.end());
    const std::set<const cCard*> distinct(all.begin(), all.end());
    // A card in two piles counts as a card too many.
    return distinct.size() + (all.size() - distinct.size()) * 1000;
}

std::vector<cBaseCardGame::CardPtr> CardGameFixture::rowCards(const cBaseCardGame& game, int r) {
    std::vector<cBaseCardGame::CardPtr> cards;
    for (const auto& card : (*game.visibleRows)[static_cast<std::size_t>(r)]) {
        // Rows can hold empty places, so an index in the result need not be the card's column.
        if (card) {
            cards.push_back(card);
        }
    }
    return cards;
}
