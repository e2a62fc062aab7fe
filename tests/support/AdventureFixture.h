#pragma once
// The whole game started for the adventure's scenes (the map, the puzzle gate, the result screens): the
// progress and the wallet put in the saved stores before the start, the map opened from the menu, room
// buttons pressed as the player presses them, a fixed random source for the gate's scramble, and time run in
// seconds of frames.
#include "tests/support/GameFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class cMap;
class cPayGate;
class zelButton;
class zelDialog;

class AdventureFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The saved progress: the position, and the frontiers of the floors listed as {pyramid, floor, room}
    // (every other frontier 1). Written before start() or while no map is shown.
    void progress(std::int32_t pyramid, std::int32_t floor, std::vector<std::vector<std::int32_t>> frontiers);
    // The saved wallet (today's bonus already given).
    void wallet(std::int32_t coins, std::int32_t diamonds);
    // Starts the game and opens the map from the menu's Adventure button.
    void openMap();
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    cMap* map();
    cPayGate* gate();
    // A room's button on the map ("btn" + n), or null.
    std::shared_ptr<zelButton> roomButton(int n);
    // Presses a room's button as a tap on it does.
    void pressRoom(int n);
    // Presses a button of the current scene file.
    void pressSceneButton(const std::string& id);
    // The scene's shared confirmation, when it shows: its header and body texts.
    bool messageShown();
    std::string messageHeader();
    std::string messageBody();
    // Presses a button ("yes", "no") of the shown confirmation.
    void answerMessage(const std::string& id);
    bool isPaused() { return game().updateFunc == &cMain::updatePaused; }
    // Turns every piece of the open gate to a solution of its layout, as taps would (the doors then open).
    void solveGate();
    // The scene's log lines that begin with the prefix.
    int logged(const std::string& prefix) const;

    double random = 0.1;
};
