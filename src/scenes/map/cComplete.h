#pragma once
// The adventure's last screen, after the stairs up of the last floor of the last pyramid: it congratulates the
// player and leads to the main menu, which from then on reports the adventure complete.
#include "src/common/cStandardScene.h"

#include <string>

class cComplete : public cStandardScene {
public:
    cComplete();

    void init(const cSceneObject* sceneXML = nullptr) override;
    void destroy() override {}
    // Only "btnClose" acts here: the wallet's shop buttons do nothing on this screen.
    bool sceneButtonPressed(const std::string& identifier) override;
};
