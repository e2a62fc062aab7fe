#pragma once
// The pre-play screen that starts every game, and the class-wide hand-off through which the screen that
// chose a game (the main menu, the Layouts chooser, the map) hands it to this screen and to the game that
// follows. The hand-off lives for the whole run; nothing of it is saved. For now the screen is a stand-in:
// its Play buttons start the chosen game without the power-up offers, which come with the screen itself.
#include "src/scenes/menus/cStubScene.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class cPrePlay : public cStubScene {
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

    cPrePlay();
    void init(const cSceneObject* sceneXML = nullptr) override;
    bool backPressed() override;
    bool sceneButtonPressed(const std::string& identifier) override;
    void preserveDestroy() override { hideAdBar(); }
    void preserveRestore() override { showAdBar(); }

    // The state of the chosen game: Classic, a Layouts game or an adventure room.
    static std::int32_t gameState();

private:
    // Exit: the Layouts chooser, the kept map or the menu.
    void exitScreen();
    void play(bool bTimedGame);
};
