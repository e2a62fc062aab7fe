#pragma once
// The pre-play screen that starts every game, and the class-wide hand-off through which the screen that
// chose a game (the main menu, the Layouts chooser, the map) hands it to this screen and to the game that
// follows. The hand-off lives for the whole run; nothing of it is saved (cPrePlay.cpp).
// The screen shows the level's name and entry cost, sells power-ups for the coming game and starts the game
// that fits the mode; Exit returns the coins of what was bought and goes back to where the player came
// from (cPrePlayScreen.cpp: set-up, exits and starts; cPrePlayOffers.cpp: the offers and their dialogs).
#include "src/common/cStandardScene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class zelDialog;

class cPrePlay : public cStandardScene {
public:
    // Power-up ids, and the offsets within a triple of bonusArray.
    static constexpr std::int32_t BONUS_JOKERS = 1;
    static constexpr std::int32_t BONUS_TIME = 2;
    static constexpr std::int32_t BONUS_REVEAL = 3;
    static constexpr std::int32_t BONUS_STREAK = 4;
    static constexpr std::int32_t BONUS_USED = 5;
    static constexpr std::size_t BONUS_ID = 0;
    static constexpr std::size_t BONUS_AMOUNT = 1;
    static constexpr std::size_t BONUS_COST = 2;

    static std::string levelName;     // "Classic", a Layouts level's name, or the room type ("Standard", ...)
    static std::string groupName;     // the Layouts group: "preset" or "random"
    static std::int32_t index;        // 0-based position of the chosen level in its group
    static double levelCost;          // entry price in coins (0 until a screen sets it)
    static std::int32_t startLevel;   // first Classic level of the run
    static double startScore;         // starting score of the run
    static bool bCustomLayouts;       // opened from the Layouts chooser
    static bool bPresetPowerupPrices; // the reduced Layouts prices
    // The power-ups bought for the coming game as flat triples (id, amount, cost); absent until the first
    // pre-play screen is built.
    static std::optional<std::vector<double>> bonusArray;

    // The total amount bought for a power-up; with bSetAsUsed the triples counted are re-tagged BONUS_USED.
    // BONUS_STREAK answers 1 (the neutral multiplier) when nothing was bought.
    static double calculateBonusAmount(std::int32_t bonusId, bool bSetAsUsed);

    // One offer of the screen, as the tuning table prices it.
    struct Offer {
        const char* button;     // the offer's button
        const char* caption;    // its caption's language key
        std::int32_t id;        // the power-up
        const char* amountKey;  // the tuning key of the amount, or null for 1
        const char* priceKey;   // the full price
        const char* reducedKey; // the Layouts "random" group's price
        const char* headerKey;  // the power-up dialog's header
        const char* bodyKey;    // and its description ("%1": the amount)
    };
    static const std::vector<Offer>& offers();
    // The offer of a button, or null.
    static const Offer* offerOf(const std::string& button);
    // The amount and the price of an offer as the screen sells it now.
    static double offerAmount(const Offer& offer);
    static std::int32_t offerPrice(const Offer& offer);
    // Which offer buttons the screen shows for the level in the hand-off.
    static bool offered(const Offer& offer);

    cPrePlay();
    void init(const cSceneObject* sceneXML = nullptr) override;
    void destroy() override;
    void preserveDestroy() override;
    void preserveRestore() override;
    bool backPressed() override;
    bool sceneButtonPressed(const std::string& identifier) override;
    bool playsMenuMusic() const override { return true; }
    bool holdsPause() const override;

    // The state of the chosen game: Classic, a Layouts game or an adventure room.
    static std::int32_t gameState();

    std::int32_t classicCost = 0;
    std::int32_t currentBonusIndex = -1; // the pending triple's place in bonusArray, -1 for none
    std::shared_ptr<zelDialog> choice;
    std::shared_ptr<zelDialog> outOfCoins;

private:
    void chooseControls();
    void captionOffers();
    void buildDialogs();
    // The offers.
    void showChoiceBox(const Offer& offer);
    void choiceCallback(const std::string& identifier);
    void clearLastBonusAdded();
    void outOfCoinsCallback(const std::string& identifier);
    // Exit: what was paid comes back (with a notice), a pending offer is dropped, then continueToMenu.
    void exitScreen();
    void continueToMenu();
    // The starts.
    void playClassic(bool bTimedGame);
    void playNonClassic();
    void playPreset();
    void play();

    bool choiceOpen_ = false;
    bool outOfCoinsOpen_ = false;
};
