#pragma once
// The How-to-Play screen: a chooser of the three modes, then a category's pages leafed through with Prev and
// Next. A page holds texts, a picture of the game and numbered arrows that bob along the way they point. The
// title slides away while a category is shown and comes back with the chooser; pages fade out and in.
//
// The scene file gives the structure by name: the layer "logo"; in "interfaceLayer" the chooser page "page1"
// and the category layers "classic", "adventure" and "preset", each with its header, "btnReturn",
// "btnPrevPage", "btnNextPage" and the pages "page1", "page2", ...; in a page, texts named by their language
// keys and the arrows "arrow1", "arrow2", ..., each a turned layer with its picture and a layer "textHolder"
// holding the number label "text".
#include "src/common/cStandardScene.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class zelSprite;

class cHelp : public cStandardScene {
public:
    // One bobbing arrow of the page shown: its layer, where it rests and its phase.
    struct cArrow {
        std::shared_ptr<zelSprite> sprite;
        double startX = 0;
        double startY = 0;
        double rad = 0;
    };
    static constexpr double ARROW_SPEED = 8;  // radians of phase a second
    static constexpr double ARROW_REACH = 10; // units forward and back
    static constexpr double FADE = 0.5;

    cHelp();

    void init(const cSceneObject* sceneXML = nullptr) override;
    void update(double dt) override;
    void destroy() override;
    void preserveDestroy() override;
    void preserveRestore() override;
    bool backPressed() override;
    bool sceneButtonPressed(const std::string& identifier) override;
    bool playsMenuMusic() const override { return true; }
    bool checksChestAndVideo() const override { return false; }

    // Hides a page of a category ("" for the chooser), taking the title away when asked.
    void zoomOut(const std::string& category, std::int32_t pageNum, bool bLogo);
    // Shows a page of a category ("" for the chooser) and makes it current, bringing the title back when asked.
    void zoomIn(const std::string& category, std::int32_t pageNum, bool bLogo);
    // Every text and button of the page, at any depth, shows the language text under its name (the arrows'
    // number labels keep their numbers).
    static void setAllText(zelSprite& page);
    // The layer is hidden (at the end of its fade).
    static void hideCategory(const std::shared_ptr<zelSprite>& layer);
    // One frame of an arrow's swing.
    static void moveArrow(cArrow& arrow, double dt);

    // ---- The screen's parts, found by name ----
    std::shared_ptr<zelSprite> categoryLayer(const std::string& category) const;
    // Page n (from 1) of a category, or of the chooser for ""; null when there is none.
    std::shared_ptr<zelSprite> pageLayer(const std::string& category, std::int32_t pageNum) const;

    std::shared_ptr<zelSprite> logo;
    std::string currentCategory;
    std::int32_t page = 1;
    std::vector<cArrow> arrows;

private:
    void showCategoryButtons(const std::string& category, std::int32_t pageNum);
    void leaveCategory();

    // Where each arrow of the file rests: a page shown again bobs its arrows around the same places, wherever
    // they stopped when it was left.
    std::map<const zelSprite*, std::pair<double, double>> restOf_;
};
