#pragma once
// The adventure's Monte round: a diamond is shown, hidden under one of three cards and the three are
// shuffled about the table; then layers of cards are dealt around and over them and the round is played as
// every card game. Playing the card that hides the diamond wins the room's diamonds, one by one into the
// wallet; running out of moves loses the round.
//
// The round's numbers (set-up, spots, shuffle, layers) are cMonteRound's and its payout is cMontePayout; this
// scene puts them on the table. The phases run on the round's own update (the show's clock and the start of
// each shuffle round), so that under any pause the show, the cards' deal and the shuffle stand still together;
// the motions themselves are tweens.
//
// cMonte.cpp: set-up, the update, the diamond show, the shuffle and the layers.
// cMontePlay.cpp: the win and loss test, the payout, Back and the quit, the round's end.
#include "src/scenes/games/cBaseCardGame.h"
#include "src/scenes/map/cMontePayout.h"
#include "src/scenes/map/cMonteRound.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class cMonte : public cBaseCardGame {
public:
    // The cards of the stock of the round being played.
    static std::int32_t startCards;

    enum class Phase {
        Setup,   // dealt, the show still to start (the help notice may be up)
        Show,    // the diamond shown and slid under its card
        Shuffle, // the three cards shuffled
        Deal,    // the layers dealt around and over them
        Play,    // played as every card game
        Won,     // the diamond card played: the payout
    };

    cMonte();

    bool isAdventureRound() const override { return true; }
    bool drawsUnderline() const override { return true; }

    void init(const cSceneObject* sceneXML = nullptr) override;
    void destroy() override;
    void setupLevel(std::int32_t level) override;
    void update(double dt) override;
    void readyToPlay(platform::Event* event) override;
    void checkGameState() override;
    void checkRemoveCardFromRows(const CardPtr& card) override { (void)card; } // no rows in this round
    bool backPressed() override;
    bool sceneButtonPressed(const std::string& identifier) override;
    void quitResult(const std::string& id) override;

    Phase phase() const { return phase_; }
    const cMonteRound::Setup& roundSetup() const { return setup_; }
    const cMonteRound::Shuffle& shuffle() const { return shuffle_; }
    // The shuffle round under way (0 from the first), while the cards are shuffled.
    std::size_t shuffleRound() const { return round_; }
    const cMontePayout& payout() const { return payout_; }
    // The payout's diamonds still flying.
    std::size_t diamondsFlying() const { return flying_.size(); }
    // A move is left: a stock card, a joker or a free table card that matches the open card.
    bool moveLeft() const;

    // ---- The round's table -----------------------------------------------------------------------------
    std::array<CardPtr, cMonteRound::SWAP_CARDS> swapCards{}; // the three that are shuffled
    std::shared_ptr<zelSprite> zelDiamond;                    // the hidden diamond, beneath the cards
    std::int32_t dcIndex = 0;                                 // which of the three hides it
    std::array<double, cMonteRound::SWAP_CARDS> endX{};       // the three final spots
    std::array<double, cMonteRound::SWAP_CARDS> endY{};
    std::optional<std::array<std::int32_t, cMonteRound::SWAP_CARDS>> swapArray; // the spot of each card
    std::int32_t awardAmount = 0;                                               // the diamonds a win pays
    bool bStartSwappingOnNextUpdate = false;                                    // the show is still to start

private:
    // ---- cMonte.cpp ----
    void makeStock(std::int32_t cards);
    void startShow();
    void advanceShow(double dt);
    // The three cards have been dealt and lie on their spots.
    bool threeLanded() const;
    void mixupCards();
    void startShuffleRound(std::size_t k);
    void dealRemaining();
    // The next scene button or Back may pause the scene: while the show and the shuffle run, their tweens
    // stand still under it as the round's clock does.
    void freezeShowUnderPause();
    void unfreezeUnlessPaused();

    // ---- cMontePlay.cpp ----
    void win();
    void flyDiamond(std::int32_t k);
    void diamondLanded(const std::shared_ptr<zelSprite>& diamond);
    void payoutOver(bool bQuit);
    // The room is passed and the diamonds are paid: the level's coins too, then back to the map as the
    // player asked during the payout.
    void leaveWon();
    // The diamond counter's middle, less 25 units, in the cards' layer.
    platform::Point counterSpot() const;

    cMonteRound::Setup setup_;
    cMonteRound::Shuffle shuffle_;
    cRoomData room_;
    Phase phase_ = Phase::Setup;
    double showTime_ = 0; // seconds of the show, on the round's clock
    int showStep_ = 0;    // the show's steps taken
    bool bFadedOut_ = false;
    std::size_t round_ = 0;
    bool bRoundDone_ = false;
    cMontePayout payout_{0};
    std::vector<std::shared_ptr<zelSprite>> flying_; // the payout's diamonds in flight
    bool bLeft_ = false;
    bool bFroze_ = false; // this round set the freeze of the next pause
};
