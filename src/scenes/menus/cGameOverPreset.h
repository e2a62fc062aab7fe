#pragma once
// The game-over screen of a Layouts game: its close button returns to the kept pre-play screen. For now a
// stand-in (the best score is saved with the screen itself).
#include "src/scenes/menus/cGameOver.h"

class cGameOverPreset : public cGameOver {
public:
    cGameOverPreset()
        : cGameOver({"cGameOverPreset",
                     &cSceneData::gameOverXML,
                     cState::PREVIOUS_STATE,
                     {{"btnClose", cState::PREVIOUS_STATE}},
                     true,
                     true,
                     ""}) {}
};
