#pragma once
// The layout game of the Layouts chooser, and the base of every round played on a layout of freely placed
// cards (52 pickup, the adventure's action, preset and collect rounds). A layout is a list of card places
// (the layout string of the Layouts data); the game deals the layout face down from a shuffled pack, makes
// the stock of the rest of the pack in deal decks of 24 (the first one used holding the remainder), gives
// one joker, and ends as soon as the layout is cleared or no move is left. Layouts taller than the card
// area start partly above it and scroll down into view as they are cleared.
//
// How a layout round lives on it (each hook is called by setupLevel in this order):
//   layoutCards()        the card places, in deal order (later cards lie over earlier ones). The default
//                        reads the chosen layout string of the Layouts chooser.
//   stockCards(n)        the stock size for a layout of n cards. The default is the level's `decksize`.
//   placeLayout(places)  called after the pack is shuffled and the stock taken from it, before the deal; a
//                        round that draws its places at random (52 pickup) fills them in here.
//   layoutCardDealt(card, place, index, delay)
//                        after each layout card's timed deal is queued, its rotation already set from the
//                        place: faces, webs, golden marks, a spin-in.
//   layoutJokers()       the jokers in the pile (1).
// Play: matchMade scrolls the layout (scrollLayout, with the moved cards in the move's undo step) when
// scrollsLayout() is true; play begins with the same scroll check, so that a layout lying wholly above the
// area comes into view. checkGameState ends with LEVEL_COMPLETE when layoutCleared(), else with lossReason()
// when !moveLeft(); a round with its own end rule overrides checkGameState and uses those two.
#include "src/deck/cLayoutString.h"
#include "src/scenes/games/cBaseCardGame.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class cPresetGame : public cBaseCardGame {
public:
    // The stock size of the game being played (26 until a game sets it).
    static std::int32_t startCards;
    // Seconds between two cards of the opening deal.
    static constexpr double DEAL_STEP = 0.075;

    cPresetGame();

    bool drawsUnderline() const override { return true; }

    void init(const cSceneObject* sceneXML = nullptr) override;
    void destroy() override;
    void setupLevel(std::int32_t levelIn) override;
    void readyToPlay(platform::Event* event) override;
    void matchMade() override;
    void checkGameState() override;
    void update(double dt) override;

    // The places the layout was dealt from (after placeLayout).
    const std::vector<cLayoutCard>& layout() const { return layout_; }
    // Moves the unplayed layout cards down when the layout's lower part has been cleared and cards still wait
    // above the area; answers the shift (0: none). bRecordUndo enters every moved card in the move's undo step.
    double scrollLayout(bool bRecordUndo);
    // Every layout card has been played.
    bool layoutCleared() const;
    // A draw, a joker or a free layout card that matches the open card is left.
    bool moveLeft() const;

protected:
    explicit cPresetGame(std::string sceneName);

    virtual std::vector<cLayoutCard> layoutCards() const;
    virtual std::int32_t stockCards(std::size_t layoutSize) const;
    virtual void placeLayout(std::vector<cLayoutCard>& places) { (void)places; }
    virtual void layoutCardDealt(const CardPtr& card, const cLayoutCard& place, std::size_t index, double delay) {
        (void)card, (void)place, (void)index, (void)delay;
    }
    virtual std::int32_t layoutJokers() const { return 1; }
    virtual bool scrollsLayout() const { return true; }
    // The reason of a loss (the adventure's rounds end with NO_MATCHES_LF).
    virtual std::int32_t lossReason() const { return NO_MATCHES; }

private:
    void makeStock(std::int32_t cards);
    void dealLayout();

    std::vector<cLayoutCard> layout_;
    std::vector<cLayoutString::Span> spans_; // kept between scrolls, so that a scroll allocates nothing
    platform::ListenerId keyListener_ = 0;   // the developer's key to the editor
};
