#pragma once
// The Layouts chooser: the group of 120 numbered deals ("preset") and the group of the Layouts data's
// levels ("random"), twelve level buttons a page, each with the level's picture, its best score and, while
// its adventure room is not passed and it was not bought, a lock. A tap on a button hands the level to the
// pre-play screen; a tap on a locked one offers it for 3,000 coins.
//
// The level buttons are built once per group and id and kept for the whole run (levelSpr): the cache owns
// them, a page puts them into the interface layer and the chooser takes them out again (and drops their tap
// handlers) before it leaves, so no button outlives its chooser inside a released layer.
// The scene is in cSolitaireSelect.cpp, the buttons and their cache in cSolitaireSelectButtons.cpp.
#include "src/common/cStandardScene.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class zelSprite;
class zelQuadBatch;

class cSolitaireSelect : public cStandardScene {
public:
    static constexpr double itemsPerPage = 12;
    static constexpr std::int32_t PRESET_DEALS = 120;
    static constexpr std::int32_t UNLOCK_PRICE = 3000; // coins for a locked level, whatever the tuning
    static constexpr std::uint32_t SEED_OF_SEEDS = 2147483647;
    // Group indices: the position in groupName, and the group buttons "btnPreset" and "btnRandom".
    static constexpr int PRESET = 0;
    static constexpr int RANDOM = 1;
    static const std::array<std::string, 2> groupName;

    // The built level buttons by group index and by level id - 1 (null where none was built yet).
    static std::array<std::vector<std::shared_ptr<zelSprite>>, 10> levelSpr;

    // ---- The choice handed to the pre-play screen and the games ----
    static std::uint32_t currentSeed;    // the seed of the numbered deal chosen
    static std::string currentGroup;     // the group of the open list
    static std::string currentLevelName; // the name of the level chosen
    static std::string currentLayout;    // the layout string of a layout game (the pre-play screen writes it)
    static std::int32_t currentLevelId;  // the id of the last level button tapped

    cSolitaireSelect();

    void init(const cSceneObject* sceneXML = nullptr) override;
    void update(double dt) override;
    void destroy() override;
    void preserveDestroy() override;
    void preserveRestore() override;
    bool backPressed() override;
    bool sceneButtonPressed(const std::string& identifier) override;
    bool checksChestAndVideo() const override { return false; }

    // The best-score store's refresh of the button of the level last chosen. An unknown group does nothing.
    static void updateSolitaireScoreOnButton(const std::string& group, double newScore);

    // The seeds of the numbered deals: the first 120 outputs of the deals' generator seeded with
    // SEED_OF_SEEDS; entry k - 1 is the seed of deal k.
    static std::vector<std::uint32_t> makeSeeds();
    // A level's adventure room as the data gives it: a missing or non-numeric mapid is 0 (never locked).
    static std::int32_t levelMapId(int group, std::int32_t id);
    // The levels of a group: 120 numbered deals, or the count of the Layouts data.
    static std::int32_t levelCount(int group);
    // The text of the best-score label for a score.
    static std::string bestScoreText(double score);

    // Drops every cached button (tests: a fresh run).
    static void clearCache();

    // ---- What the chooser shows (tests) ----
    bool listShowing() const;                     // the list of a group is open (its opacity above 0)
    int openGroup() const { return buttonIndex; } // the group index of the open list; -1 for none
    std::int32_t page() const { return currentPage; }
    std::int32_t pageCount() const { return pages; }
    const std::vector<std::shared_ptr<zelSprite>>& pageButtons() const { return onPage_; }
    const std::vector<std::uint32_t>& dealSeeds() const { return seeds; }

    // The buttons' own work (tests reach them as a player does, through taps on the buttons).
    void openList(int group);
    void closeList();
    void showPage(std::int32_t pageIn);
    void levelPressed(std::int32_t id);

private:
    void captionButtons();
    void buildPage();
    void takeButtonsOff();
    void startLevel(std::int32_t id);
    void buyLevel();
    std::shared_ptr<zelSprite> cachedButton(int group, std::int32_t id) const;
    void setHeader(const std::string& text);

    std::vector<std::uint32_t> seeds;
    std::int32_t currentPage = 0;
    std::int32_t pages = 1;
    std::string currentGroupName;
    int buttonIndex = -1;
    std::int32_t unlockId = 0;
    std::shared_ptr<zelSprite> tappedButton;
    std::shared_ptr<zelSprite> groupButtons;
    std::shared_ptr<zelSprite> listHolder;
    std::shared_ptr<zelQuadBatch> layoutHeader;
    std::shared_ptr<zelQuadBatch> pageText;

    // The buttons of the page shown, and their tap handlers, in the same order.
    std::vector<std::shared_ptr<zelSprite>> onPage_;
    std::vector<std::uint64_t> tapListeners_;
};
