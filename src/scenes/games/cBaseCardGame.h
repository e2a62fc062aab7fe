#pragma once
// The base of every card-game scene: Classic, the Layouts games, 52-pickup, the layout editor and the
// adventure's rounds. It is never a scene by itself. A game deals its layout into the layout deck, builds
// the stock and the joker pile and decides when a level is won or lost; the base owns the table and what
// every game shares: the moves and the score, the undo, the jokers and the rescues, the end of a game with
// its payout, the hint arrow, the scene buttons and the card backs.
//
// How a game lives on the base (every game calls the base part of a hook first):
//   init(xml)       the game calls cBaseCardGame::init with the game scene file, then its own setupLevel.
//   setupLevel(n)   the base resets the level (background, clock, run, undo store, a new empty layout deck);
//                   the game then deals into playDeck (queued deals), fills dealDecks with deckIndex 0, adds
//                   dealDeck and then playDeck to sprCards, calls setDeckText(true), listens once for the
//                   layout deck's "delaydealready" with listenForDealReady(), sets up its jokers
//                   (setupJokerCards, adding the card it answers to sprCards), hides the undo layer and makes
//                   the layout deck unclickable until its cards have landed.
//   readyToPlay     the opening deal is done: free cards turn up, the stock and the jokers take touches, the
//                   undo store is enabled and the first stock card is turned.
//   moves           a match (cardClicked), a draw (playDeckPressed) and a joker play (jokerClicked) call, in
//                   this order: checkRemoveCardFromRows (a match), playCardUpdated (every change of the open
//                   card; true after an undo), matchMade (a match, before its undo step closes, so that what
//                   it records goes into the same step). Half a second after every move that covered an open
//                   card, checkGameState runs: the game calls initGameOver with a reason to end it.
//   update(dt)      the base part is the hint arrow; a game that runs its decks' timed deals calls
//                   updateDecks(dt) too. A game that replaces update without the base has no hint arrow.
//   the end         initGameOver(reason): a loss in a game that teases on loss runs the tease and the rescue
//                   offer; any other end shows its headline, pays out after 2.5 s and asks for the result
//                   screen the game names. onRealGameOver runs once, at the real end (no rescue to come).
// What sets one game apart is told by the traits below (virtual members), never by testing the game's type.
// The files: cBaseCardGame.cpp (set-up, level, hint, buttons, backs), cBaseCardGameMoves.cpp,
// cBaseCardGameUndo.cpp, cBaseCardGameRescue.cpp (jokers and rescues), cBaseCardGameOver.cpp.
#include "src/common/cStandardScene.h"
#include "src/deck/cCardRules.h"
#include "src/deck/cCardTuning.h"
#include "src/deck/cGameOverRules.h"
#include "src/deck/cHintArrow.h"
#include "src/deck/cLevelClock.h"
#include "src/deck/cRescueRules.h"
#include "src/deck/cUndoStack.h"
#include "src/pool/cTextPool.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class cCard;
class cDeck;
class cScoreDisplay;
class zelDialog;
class zelImage;
class zelQuadBatch;
class zelSprite;

class cBaseCardGame : public cStandardScene {
public:
    using CardPtr = std::shared_ptr<cCard>;
    using DeckPtr = std::shared_ptr<cDeck>;
    using Grid = cUndoStack::Grid;

    // ---- Class-wide values --------------------------------------------------------------------------------
    // The live card game: set by the constructor, cleared when that game is left, so that nothing reaches a
    // game that is gone.
    static cBaseCardGame* thisPtr;
    // Base coins of a level end; the pre-play screen sets it before every start.
    static double coinsEarnedOnLevelComplete;
    static constexpr double defaultGameAreaHeight = 451; // the card area at the top of the stage
    static constexpr double defaultMenuAreaHeight = 149; // the bottom bar: stock, open card, jokers
    static constexpr double gameAreaPercent = defaultGameAreaHeight / 600;

    // The game-over reasons.
    static constexpr std::int32_t NO_MATCHES = cGameOverRules::NO_MATCHES;
    static constexpr std::int32_t NO_TIME = cGameOverRules::NO_TIME;
    static constexpr std::int32_t NO_MATCHES_LF = cGameOverRules::NO_MATCHES_LF;
    static constexpr std::int32_t NO_TIME_LF = cGameOverRules::NO_TIME_LF;
    static constexpr std::int32_t LEVEL_COMPLETE = cGameOverRules::LEVEL_COMPLETE;
    // What the result screens read: the reason of the last end (-1 from the pre-play screen's set-up), the
    // score at the end and the coins earned during the game (0: nothing raises it).
    static std::int32_t gameOverReason;
    static double finalScore;
    static std::int32_t coinsEarned;

    // The two kinds of shuffle; every init chooses Fisher-Yates (the naive swap is never used).
    static constexpr const char* SHUFFLE_NAIVE_SWAP = "Naive Swap";
    static constexpr const char* SHUFFLE_FISHER_YATES = "Fisher Yates";
    static std::string shuffleType;

    // The bottom bar: where the open card, the joker pile and the stock lie, and the layout deck's stack
    // above the screen, from which the deal flies in.
    static constexpr double OPEN_CARD_X = 512 + 89 + 8;
    static constexpr double JOKER_X = 512 - (89 + 8);
    static constexpr double STOCK_X = 512;
    static constexpr double LAYOUT_STACK_X = 512;
    static constexpr double LAYOUT_STACK_Y = -125;

    explicit cBaseCardGame(std::string sceneName);
    ~cBaseCardGame() override;

    // ---- Traits: what sets one game apart ------------------------------------------------------------
    // The adventure's rounds: unscored, backgrounds 4 to 6, "LEVEL FAILED", their own result screen.
    virtual bool isAdventureRound() const { return false; }
    // Bars under 6 and 9 (the layout games and the action, Monte and preset rounds).
    virtual bool drawsUnderline() const { return false; }
    // A loss runs the tease ("Or Is It?") and the rescue offer (Classic and the adventure rounds); every
    // other end shows its headline alone.
    virtual bool teasesOnLoss() const { return isAdventureRound(); }
    // The game keeps the row grid visibleRows (Classic and the row rounds), which the undo keeps too.
    virtual bool usesRows() const { return false; }
    // The layout editor: nothing matches.
    virtual bool isLayoutEditor() const { return false; }
    // The result screen after the payout: the adventure's for unscored games, else the Layouts screen; the
    // Classic game dealt without a seed names the Classic screen.
    virtual cGameOverRules::ResultScreen resultScreen() const;

    // ---- Scene hooks ----------------------------------------------------------------------------------------
    bool isCardGame() const override { return true; }
    void destroy() override;
    void init(const cSceneObject* sceneXML = nullptr) override;
    void updateCurrentGameBacks() override;
    bool sceneButtonPressed(const std::string& identifier) override;
    void rewardComplete() override;
    void rewardFailed() override;
    void rewardDismissed() override;
    void update(double dt) override;
    // The rescue dialogs, the tease and the headline of an end keep the game paused under them: a question
    // asked over them (Back's pause) resumes nothing.
    bool holdsPause() const override;

    // ---- Hooks for the games -------------------------------------------------------------------------------
    virtual void setupLevel(std::int32_t level);
    virtual void matchMade() {}
    virtual void checkRemoveCardFromRows(const CardPtr& card) { (void)card; }
    virtual void readyToPlay(platform::Event* event);
    virtual void playCardUpdated(bool bFromUndo);
    virtual void checkGameState() {}
    // An undo, once the base has put back the cards and its own values: what the game keeps of its own in
    // the step (a round's count).
    virtual void restoreFromUndo(const cUndoStack& step) { (void)step; }

    // ---- Moves and score (cBaseCardGameMoves.cpp) --------------------------------------------------------
    bool cardsMatch(const cCard& open, const cCard& candidate) const;
    void cardClicked(const CardPtr& card);
    void playDeckPressed(platform::Event* event = nullptr, bool bFirstDeal = false);
    void jokerClicked(const CardPtr& card);
    void addScore(double value, double x, double y, bool bFloat);
    void setDeckText(bool bDelayedIndex = false);
    void hideCard(const CardPtr& card);
    void arrangeJokerAndDecks();

    // ---- Undo (cBaseCardGameUndo.cpp) ---------------------------------------------------------------------
    std::int32_t getUndoCost() const;
    void updateCostText();
    bool undoStackCostAdjustment();
    void undoStack();

    // ---- Jokers and rescues (cBaseCardGameRescue.cpp) --------------------------------------------------
    CardPtr setupJokerCards(std::int32_t count);
    bool jokerCardsVisible() const;
    std::int32_t getJokersLeft() const;
    CardPtr getNextJoker() const;
    void putJokerBack(const CardPtr& card);
    // The close of the "reward" / "reward_fail_body" message: the paid offer of the award under way.
    virtual void rescueCheck(const std::string& id);
    void reopenRescueCards();
    void reopenRescueTime();
    // The cards the layout deck still holds in play (the unplayed count of the rescue offer).
    std::int32_t unplayedCount() const;

    // ---- Game over (cBaseCardGameOver.cpp) ----------------------------------------------------------------
    virtual void initGameOver(std::int32_t reason, bool bCheckRescue = false, bool bAlreadyCheckedRescue = false);

    // ---- Effects and shared services ---------------------------------------------------------------------
    void shakeSprite(const std::shared_ptr<zelSprite>& sprite, bool bSpawnParticles = false, double delay = 0);
    void shakeCard(const CardPtr& card, bool bSpawnParticles = false);
    double calculateDifficulty() const;
    void updateCoinsText();
    // Passes the adventure room being played and wins the level (no scene calls it).
    void skip(const std::string& id);
    // The adventure room being played passed, with the coins of its win written in the same step (the
    // wallet's ledger): the game ended, or the process killed, between the two could otherwise keep the room
    // passed and lose its coins. A replayed room passes nothing and its coins are paid at the end as always.
    void passAdventureRoom();
    // For developers and tests only: the environment variable ZENDRAL_ROOM_RESULT ("won" or "lost") ends an
    // adventure round as play begins with that result, through the round's own pass and payout, straight to
    // the adventure's result screen. No player sets it. Answers whether it ended the round.
    bool endRoundAsAsked();
    // The timed deals and the click readiness of the layout deck and the deal deck in use.
    void updateDecks(double dt);

    // ---- The table --------------------------------------------------------------------------------------
    DeckPtr playDeck;               // the layout deck; the stock's cards are made in it too
    std::vector<DeckPtr> dealDecks; // the stock, used one after the other
    DeckPtr dealDeck;               // dealDecks[deckIndex]
    std::int32_t deckIndex = 0;
    CardPtr playCard;                // the open card on the waste pile
    CardPtr prevPlayCard;            // the open card a scepter was played on; it stays visible under it
    std::vector<CardPtr> jokerCards; // the joker pile, top card last
    std::optional<Grid> visibleRows; // the row grid of the row games
    std::int32_t newRowAddIndex = 0; // the row games' place in their cycle of incoming rows

    // ---- The scene ----------------------------------------------------------------------------------------
    std::shared_ptr<zelSprite> sprGame;  // "gameLayer"
    std::shared_ptr<zelSprite> sprCards; // the decks, the joker pile and the cards; takes touches
    std::shared_ptr<zelQuadBatch> sprMessage;
    std::shared_ptr<zelSprite> sprProgress;
    std::shared_ptr<zelSprite> slabLayer;
    std::shared_ptr<zelSprite> backgroundLayer;
    std::shared_ptr<zelSprite> hintArrow;
    std::shared_ptr<zelImage> currentBackImage;
    std::int32_t backImageCount = 1;
    double scaleCard = 1;
    double cardWidth = 89;
    double cardHeight = 124;
    double spacingHorz = 8;
    double menuOffsetY = 456;
    std::shared_ptr<zelQuadBatch> scoreText;
    std::shared_ptr<zelQuadBatch> deckText;
    std::shared_ptr<zelQuadBatch> jokersLeftText;
    std::shared_ptr<zelQuadBatch> timeText;
    std::shared_ptr<zelQuadBatch> undoCostText;
    cTextPool textPool;
    std::unique_ptr<cScoreDisplay> scoreDisplay; // the floating points and the rolling score

    // ---- Play state -----------------------------------------------------------------------------------------
    double score = 0;
    cCardRules::Run run;       // sequence, largestSequence and scoreMult of the level
    double bonusScoreMult = 1; // the points power-up of this level
    cLevelClock clock;         // time and maxTime
    double bonusTime = 0;      // seconds of the time power-up
    std::int32_t currentLevel = 1;
    bool bReadyToPlay = false;
    bool bLevelUp = false;
    bool bGameOver = false;
    bool bScored = true;
    bool bShowModeTip = true;
    bool bFreePlayDayGame = false;
    bool bLeaveVisibleAloneInCalculatePlayability = true;
    bool bDoingTease = false;
    cCardTuning tuning; // the undo and rescue prices and awards of this game
    cRescueRules::Offer rescue;
    std::shared_ptr<zelDialog> rescueCardsBox;
    std::shared_ptr<zelDialog> rescueTimeBox;
    cHintArrow hint;
    double hintX = 0;
    double hintY = 0;
    double triggerShiftY = 344;   // the layout games scroll while no unplayed card reaches down to here
    double triggerShiftToY = 444; // and the scroll brings the lowest card edge to here

    // The card area's stage position of the open card and the joker pile (the deal floors the former).
    double openCardY() const { return defaultMenuAreaHeight / 2 + menuOffsetY; }
    double stockY() const { return defaultMenuAreaHeight / 2 - 10 + menuOffsetY; }
    bool rescueShowing() const;

protected:
    // The layout deck's "delaydealready" starts play once (readyToPlay).
    void listenForDealReady();
    // Destroys the deal decks and the rescue deck's cards that no one holds any more.
    void destroyDealDecks();
    // The payout and the change to the result screen.
    void finishGameOver();
    // The coins a level end pays for the reason (a won room's were paid as it was passed).
    std::int32_t levelEndCoins(std::int32_t reason) const;
    // Pays the level end's coins unless they were paid as the room was passed; answers the coins.
    std::int32_t payLevelEnd(std::int32_t reason);
    // At the real end of a game, once, before its events: a loss that no rescue continues, or a win.
    virtual void onRealGameOver(std::int32_t reason) { (void)reason; }
    // Leaves a covered open card in place for half a second, then hideCard.
    void holdOldOpenCard(const CardPtr& card);
    // Refreshes the text "time" from the clock, and the joker count from the pile.
    void showTime();
    void setJokerText();
    // The touch of the stock goes to the deal deck in use (and no longer to the one before it).
    void listenToStock();
    // Every tween of a card stops (a card that an undo puts back).
    static void stopTweens(const CardPtr& card);
    // The grid the undo keeps, or null in the games without rows.
    Grid* rows() { return visibleRows ? &*visibleRows : nullptr; }

private:
    void initDialogs();
    void buildLabels();
    // The rescue offer of a loss (inside initGameOver with bCheckRescue).
    void offerRescue(std::int32_t reason, bool bAlreadyCheckedRescue);
    // The video offer of the rescue: the hint bar and the question, unless videos are off or none is ready.
    bool checkVideoAward(cRescueRules::Kind kind);
    void yesAd(const std::string& id);
    void noAd(const std::string& id);
    void rescueCallback(const std::string& identifier);
    void buyRescue(cRescueRules::Kind kind);
    void showRescueDialog(cRescueRules::Kind kind);
    void closeRescueDialog(cRescueRules::Kind kind);
    void setupRescueDeck();
    // A draw or a joker play: refused while the open card still lands, or (with a shake) when the open card
    // does not allow it; then the start both share (the previous open card hidden, the hint armed, the
    // sound), answering the open card.
    bool refusedByOpenCard(bool bAllowed, bool bWaitForLanding);
    CardPtr beginMove();
    void addRescueTime();
    void showRewardFailed();
    void realGameOver(std::int32_t reason, bool bFinish);
    void gameOverTeaseDone(const std::shared_ptr<zelQuadBatch>& label, std::int32_t reason);
    std::shared_ptr<zelQuadBatch> makeHeadline(const std::string& text);
    void removeHeadline(const std::shared_ptr<zelQuadBatch>& label);
    void reportLevelComplete();
    void reportLevelFailed(std::int32_t reason);
    void updateHint(double dt);

    DeckPtr extraDealDeck; // the rescue deck, kept across rescues and levels
    platform::ListenerId dealReadyListener_ = 0;
    platform::ListenerId stockListener_ = 0;
    DeckPtr stockListenedDeck_;
    bool rescueCardsOpen_ = false;
    bool rescueTimeOpen_ = false;
    bool bEndHeadline_ = false; // a won (or headline-only) end waits for its payout
    bool bPaid_ = false;
    std::optional<std::int32_t> prepaidCoins_; // a won room's coins, already in the wallet
    std::int32_t pendingReason_ = 0;
    // The adventure room this game was started in, for the analytics of its end.
    std::int32_t playedPyramid_ = 0;
    std::int32_t playedFloor_ = 0;
    std::int32_t playedRoom_ = 0;
};
