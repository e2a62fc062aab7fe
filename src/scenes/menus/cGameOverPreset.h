#pragma once
// The result screen of a Layouts game (the numbered deals, the layout games and 52-pickup): as the Classic
// screen, and it keeps the layout's best score; its button returns to the pre-play screen kept meanwhile.
#include "src/scenes/menus/cGameOver.h"

class cGameOverPreset : public cGameOver {
public:
    cGameOverPreset();

    void init(const cSceneObject* sceneXML = nullptr) override;

protected:
    // The kept pre-play screen.
    std::int32_t closeState() const override;
};
