// The scene state machine over spy scenes: the roads through the states, the order of the hooks, the
// game-state reports, the kept scene, and the mends (a second keep, the menu and a kept scene, freeing a
// left scene after the frame, unknown states).
#include "framework/display/zelDialog.h"
#include "platform/runtime/Services.h"
#include "services/facade/DARavevEDI.h"
#include "services/facade/DARavevEDIState.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

// The range check relies on the states from GAME_STANDARD to GAME_MONTE being numbered without a
// gap and holding only card games. The others lie outside it and are named one by one, so a new
// card game outside the range has to be added here.
bool cardGameState(std::int32_t s) {
    return s == cState::GAME || s == cState::GAME_52 || s == cState::GAME_PRESET || s == cState::GAME_EDIT ||
           (s >= cState::GAME_STANDARD && s <= cState::GAME_MONTE) || s == cState::GAME_MAP_PRESET;
}

class StateMachine : public GameFixture {
protected:
    // Every state builds a spy named after the state; card games report "playing" in their init as the real
    // ones do, the menu "main_menu".
    void startWithSpies() {
        cMain::sceneFactory = [this](std::int32_t state) -> std::shared_ptr<cStandardScene> {
            // The real scene is built only to learn whether the state has one, and it is gone
            // again before the spy is constructed. Null is passed on for unknown states, which the
            // last road depends on.
            if (cMain::makeScene(state) == nullptr) {
                return nullptr;
            }
            auto spy = std::make_shared<SpyScene>(cState::name(state), log, cardGameState(state));
            return spy;
        };
        start();
        // Removes the start's own entries for the menu, so tests see only the hooks they cause.
        log.clear();
    }

    // The spies write into this list by reference, so it has to outlive the scenes.
    std::vector<std::string> log;
};

struct Step {
    std::int32_t state;
    bool keep;                      // the requesting scene asks to be kept
    // Differs from the requested state where the request is a command: RESUME records the game
    // underneath again, and PREVIOUS_STATE records the scene it leads to.
    std::int32_t recorded;          // sceneState afterwards
    // An empty string means the report isn't checked for this step.
    const char* report;             // the facade's game state afterwards
    std::vector<std::string> hooks; // the hooks this step ran, in order
};

struct Road {
    const char* name;
    std::vector<Step> steps;
};

// All roads start in the menu. A second DIALOG_PAUSE must not replace the state to return to, so
// RESUME still records GAME. PREVIOUS_STATE brings back a kept scene with preserveRestore and init
// but no "new"; with none kept it builds the menu, and the report stays as it was. Only one scene
// can be kept: a second keep first preserves the scene being left, then destroys the older one.
// Going to the menu destroys the kept scene too, so a later PREVIOUS_STATE just builds a fresh
// menu.
const Road kRoads[] = {
    {"classic",
     {{cState::PRE_PLAY, false, cState::PRE_PLAY, "level_select", {"destroy MENU", "new PRE_PLAY", "init PRE_PLAY"}},
      {cState::GAME, false, cState::GAME, "level_select", {"destroy PRE_PLAY", "new GAME", "init GAME"}},
      {cState::DIALOG_PAUSE, false, cState::DIALOG_PAUSE, "dialog_up", {}},
      {cState::DIALOG_PAUSE, false, cState::DIALOG_PAUSE, "dialog_up", {}},
      {cState::RESUME, false, cState::GAME, "level_select", {}},
      {cState::GAME_OVER,
       false,
       cState::GAME_OVER,
       "level_select",
       {"destroy GAME", "new GAME_OVER", "init GAME_OVER"}},
      {cState::MENU, false, cState::MENU, "level_select", {"destroy GAME_OVER", "new MENU", "init MENU"}}}},
    {"quit a game through its confirmation",
     {{cState::GAME, false, cState::GAME, "", {"destroy MENU", "new GAME", "init GAME"}},
      {cState::DIALOG_PAUSE, false, cState::DIALOG_PAUSE, "dialog_up", {}},
      {cState::PREVIOUS_STATE, false, cState::MENU, "dialog_up", {"destroy GAME", "new MENU", "init MENU"}}}},
    {"map to a level and back",
     {{cState::MAP, false, cState::MAP, "level_select", {"destroy MENU", "new MAP", "init MAP"}},
      {cState::PRE_PLAY,
       true,
       cState::PRE_PLAY,
       "level_select",
       {"preserveDestroy MAP", "new PRE_PLAY", "init PRE_PLAY"}},
      {cState::GAME_STANDARD,
       false,
       cState::GAME_STANDARD,
       "level_select",
       {"destroy PRE_PLAY", "new GAME_STANDARD", "init GAME_STANDARD"}},
      {cState::GAME_OVER_MAP,
       false,
       cState::GAME_OVER_MAP,
       "level_select",
       {"destroy GAME_STANDARD", "new GAME_OVER_MAP", "init GAME_OVER_MAP"}},
      {cState::PREVIOUS_STATE,
       false,
       cState::MAP,
       "level_select",
       {"destroy GAME_OVER_MAP", "preserveRestore MAP", "init MAP"}}}},
    {"a kept scene dropped by a second keep is destroyed",
     {{cState::MAP, false, cState::MAP, "level_select", {"destroy MENU", "new MAP", "init MAP"}},
      {cState::PRE_PLAY,
       true,
       cState::PRE_PLAY,
       "level_select",
       {"preserveDestroy MAP", "new PRE_PLAY", "init PRE_PLAY"}},
      {cState::GAME_PRESET,
       true,
       cState::GAME_PRESET,
       "level_select",
       {"preserveDestroy PRE_PLAY", "destroy MAP", "new GAME_PRESET", "init GAME_PRESET"}},
      {cState::PREVIOUS_STATE,
       false,
       cState::PRE_PLAY,
       "level_select",
       {"destroy GAME_PRESET", "preserveRestore PRE_PLAY", "init PRE_PLAY"}}}},
    {"the menu lets go of a kept scene",
     {{cState::MAP, false, cState::MAP, "level_select", {"destroy MENU", "new MAP", "init MAP"}},
      {cState::COMPLETE,
       true,
       cState::COMPLETE,
       "level_select",
       {"preserveDestroy MAP", "new COMPLETE", "init COMPLETE"}},
      {cState::MENU, false, cState::MENU, "level_select", {"destroy COMPLETE", "destroy MAP", "new MENU", "init MENU"}},
      {cState::PREVIOUS_STATE, false, cState::MENU, "level_select", {"destroy MENU", "new MENU", "init MENU"}}}},
    {"unknown states change nothing",
     {{24, false, cState::MENU, "main_menu", {}}, {-3, false, cState::MENU, "main_menu", {}}}},
};

class Roads : public StateMachine, public ::testing::WithParamInterface<Road> {};

TEST_P(Roads, RunTheHooksInOrderAndReportTheGameStates) {
    startWithSpies();
    // Sets a known starting report. The road with unknown states expects it to be still there at
    // the end.
    DARavevEDI::reportGameState("main_menu");
    int at = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(at++) + ": " + cState::name(step.state));
        // Cleared for each step, so the comparison covers this request alone, and a hook that ran
        // late, in the frame after the previous step, isn't counted here.
        log.clear();
        request(step.state, step.keep);
        // Compared before any frame runs: the hooks have to happen inside the request itself.
        EXPECT_EQ(log, step.hooks);
        EXPECT_EQ(game().sceneState, step.recorded);
        if (*step.report != '\0') {
            EXPECT_EQ(DARavevEDI::getGameState(), step.report);
        }
        frames();
    }
}

// GoogleTest doesn't accept spaces in parameter names, so each character that isn't a letter or
// digit becomes an underscore: "map to a level and back" turns into map_to_a_level_and_back. Road
// names must stay distinct after this.
INSTANTIATE_TEST_SUITE_P(StateMachine, Roads, ::testing::ValuesIn(kRoads), [](const auto& info) {
    std::string name;
    for (char c : std::string(info.param.name)) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
});

TEST_F(StateMachine, AKeptSceneComesBackWithMinusOneAsItsStateAndNoConsentCheck) {
    startWithSpies();
    request(cState::MAP);
    // The flag is set when a scene is constructed and is down again after these frames.
    frames(2);
    EXPECT_FALSE(cStandardScene::bCheckGDPR);
    request(cState::PRE_PLAY, true);
    EXPECT_EQ(cState::preservedState, cState::MAP);
    EXPECT_TRUE(cStandardScene::bCheckGDPR); // the new scene asks
    frames(2);
    request(cState::PREVIOUS_STATE);
    // -1 means that no scene is kept; the state and the pointer are cleared together.
    EXPECT_EQ(cState::preservedState, -1);
    EXPECT_FALSE(cStandardScene::bCheckGDPR); // no constructor ran
    EXPECT_EQ(game().preservedScene, nullptr);
    // The current-scene pointer has to follow the restore as well, although nothing was
    // constructed.
    EXPECT_EQ(cStandardScene::thisPtr, scene());
}

TEST_F(StateMachine, ALeftSceneIsDestroyedAtOnceAndFreedAfterTheFrame) {
    startWithSpies();
    // A weak pointer, so the test itself doesn't keep the scene alive and can see when it is
    // freed.
    std::weak_ptr<cStandardScene> menu = game().scene;
    bool reached = false;
    menu.lock()->bound([&] { reached = true; })();
    EXPECT_TRUE(reached);
    // Wrapped while the scene is still current and called after it was left. bound() must then
    // drop the call, even though the object still exists at that moment.
    auto answer = menu.lock()->bound([&] { reached = true; });
    request(cState::HELP);
    EXPECT_EQ(log.front(), "destroy MENU");
    EXPECT_FALSE(menu.expired()) << "still running code of the left scene keeps a valid object";
    reached = false;
    answer(); // an answer that comes after the scene was left
    EXPECT_FALSE(reached);
    // The end of the frame releases the last reference to the left scene.
    frames();
    EXPECT_TRUE(menu.expired());
}

TEST_F(StateMachine, PauseWithThePausedDialogIgnoresResumeUntilItsButton) {
    startWithSpies();
    request(cState::GAME);
    request(cState::PAUSE);
    ASSERT_TRUE(game().paused->visible());
    EXPECT_EQ(game().updateFunc, &cMain::updatePaused);
    // While the paused dialog is up, RESUME moves only the recorded state. The updates stay paused
    // until the dialog's own button calls back.
    request(cState::RESUME);
    EXPECT_EQ(game().updateFunc, &cMain::updatePaused);
    EXPECT_EQ(game().sceneState, cState::GAME); // the recorded state moves on all the same
    game().pauseCallback("resume");
    EXPECT_EQ(game().updateFunc, &cMain::updateNormal);
    EXPECT_FALSE(game().pausedSprite->parent());
}

TEST_F(StateMachine, APausedDialogCarriesThePauseToTheNextScene) {
    startWithSpies();
    request(cState::GAME);
    request(cState::PAUSE);
    request(cState::GAME_OVER);
    EXPECT_EQ(game().updateFunc, &cMain::updatePaused);
    // The dialog moves to the pause layer of the new scene. Left on the old one, it would go with
    // that scene and the player would have no button to resume with.
    EXPECT_EQ(game().pausedSprite->parent(), scene()->pauseLayer.get());
}

TEST_F(StateMachine, ASceneChangeEndsADialogPause) {
    startWithSpies();
    request(cState::DIALOG_PAUSE);
    EXPECT_EQ(game().updateFunc, &cMain::updatePaused);
    // Unlike the paused dialog above, a dialog pause isn't carried over: the new scene starts with
    // normal updates, and the frames below confirm that they reach it.
    request(cState::HELP);
    EXPECT_EQ(game().updateFunc, &cMain::updateNormal);
    frames(3);
    EXPECT_GT(static_cast<SpyScene*>(scene())->updates, 0);
}

TEST_F(StateMachine, RelaysReachTheCurrentSceneNeverTheKeptOne) {
    // Both hooks add to one counter, so the three event types dispatched below should bring it to
    // 3.
    struct Counting : SpyScene {
        using SpyScene::SpyScene;
        void rewardComplete() override { ++rewards; }
        void submit_failed() override { ++rewards; }
        int rewards = 0;
    };
    std::vector<std::shared_ptr<Counting>> made;
    cMain::sceneFactory = [&](std::int32_t state) -> std::shared_ptr<cStandardScene> {
        // Scenes are listed in the order they are built: the menu at 0, the map at 1, PRE_PLAY
        // last. The list also keeps them alive for the checks.
        made.push_back(std::make_shared<Counting>(cState::name(state), log));
        return made.back();
    };
    start();
    request(cState::MAP);
    request(cState::PRE_PLAY, true);
    for (const char* type : {"pvrewardcomplete", "pvsuccesscomplete", "pvsubmitfailed"}) {
        DARavevEDIInternal::dispatch(type);
    }
    EXPECT_EQ(made.back()->rewards, 3);
    EXPECT_EQ(made[1]->rewards, 0); // the kept map
}

} // namespace
