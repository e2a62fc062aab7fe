#pragma once
// The whole game started in the test's own process, as the binary starts it: the entry object with cMain
// as the engine's root, a software drawing context, the atlases, fonts, scene files and sounds, frames on
// a virtual clock, the saved stores in a temporary folder. Tests may put their own scenes in the state
// table before start(), and drive the game with frames, taps and keys.
#include "src/common/cStandardScene.h"
#include "src/core/cMain.h"
#include "src/zelMainStub.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class zelMainStub;

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game and runs frames until the first scene is up (the main menu, or what the test's table
    // builds for MENU). With quiet, the saved toggles switch the menu's notices off.
    void start(bool quiet = true);
    // Runs n native frames of 1000/60 ms.
    void frames(int n = 1);
    // A tap (down, a frame, up, a frame) at a point of the 1024 x 600 stage.
    void tap(double x, double y);
    void back();
    cMain& game() { return *cMain::thisPtr; }
    cStandardScene* scene() { return cMain::thisPtr ? cMain::thisPtr->scene.get() : nullptr; }
    // The scene's request, as its own code makes it.
    void request(std::int32_t state, bool keep = false);

    test_support::TempDir dir;
    std::unique_ptr<zelMainStub> app;
    std::vector<std::string> logLines; // the game's debug output
};

// A scene that writes what happens to it into a log: "new NAME", "init NAME", "destroy NAME",
// "preserveDestroy NAME", "preserveRestore NAME", "back NAME"; it builds its display from the help file.
class SpyScene : public cStandardScene {
public:
    SpyScene(std::string name, std::vector<std::string>& log, bool cardGame = false, bool menuMusic = false);
    ~SpyScene() override;
    void init(const cSceneObject* sceneXML = nullptr) override;
    void destroy() override;
    void preserveDestroy() override;
    void preserveRestore() override;
    void update(double dt) override;
    bool backPressed() override;
    bool isCardGame() const override { return cardGame_; }
    bool playsMenuMusic() const override { return menuMusic_; }

    int updates = 0;

private:
    std::vector<std::string>& log_;
    bool cardGame_;
    bool menuMusic_;
};
