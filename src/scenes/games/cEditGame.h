#pragma once
// The layout editor, a developer's tool for composing the layouts of the Layouts data: cards are placed,
// selected, moved, turned, spaced, duplicated and restacked instead of played, and the table is written out
// as a layout string. No screen of the game leads here: a developer opens it with the developer switch
// (ZENDRAL_DEVELOPER set in the environment) and the key E in a layout game.
//
// Keys: A  a new card at the pointer          D  duplicate the selection
//       M  move mode (the selection follows the pointer until a click)
//       R  rotate mode (the pointer's sideways motion turns the selection until a click)
//       S  extend the selection on or off (taps and the pointer passing over add cards)
//       arrows  move the selection by one unit       B, F  the selection one place down or up the stack
//       H, V  space the selection evenly across or down (the two buttons too)
//       X  export: the layout string goes to the log (the line "layout: ...")
#include "src/scenes/games/cBaseCardGame.h"

#include <cstdint>
#include <string>
#include <vector>

class zelButton;

class cEditGame : public cBaseCardGame {
public:
    static constexpr std::int32_t startCards = 104; // two cycles of the card sequence
    static std::vector<CardPtr> selected;
    static bool bShiftDown;

    // The developer switch that makes the editor reachable at all.
    static bool developerMode();
    // In a layout game with the developer switch on, the key that opens the editor.
    static constexpr int OPEN_KEY = 'E';

    cEditGame();

    bool isLayoutEditor() const override { return true; }
    void init(const cSceneObject* sceneXML = nullptr) override;
    void destroy() override;
    void setupLevel(std::int32_t levelIn) override;
    void checkGameState() override {}
    void update(double dt) override;

    void pressedButton(const std::string& id);
    void adjustLayer(const CardPtr& card, std::int32_t dir);
    void moveSelected(double amountX, double amountY);
    CardPtr addCard(bool bFromDuplicate, const CardPtr& dupe = nullptr);
    // The table as a layout string: every card on it in drawing order (x, y, rotation, face up).
    std::string exportLayout() const;
    // The editor's keys (see above); answers whether the key was one of them.
    bool keyPressed(int keyCode);

    bool bRotate = false;
    bool bMove = false;
    double startMoveX = 0;
    double startMoveY = 0;
    double startX = 0;
    bool bReleased = true;

private:
    void select(const CardPtr& card, bool bOn);
    void cardPressed(const CardPtr& card);
    void cardOver(const CardPtr& card);
    void space(bool bHorizontal);
    // The cards on the table, lowest first.
    std::vector<CardPtr> tableCards() const;

    std::vector<std::shared_ptr<zelButton>> buttons_;
    platform::ListenerId keyListener_ = 0;
};
