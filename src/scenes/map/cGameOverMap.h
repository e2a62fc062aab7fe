#pragma once
// The result screen of every adventure round, won or lost: the outcome, the coins the round paid, and one way
// on, back to the kept map (which pans to the next room after a win at the frontier).
#include "src/common/cStandardScene.h"

#include <string>

class cGameOverMap : public cStandardScene {
public:
    cGameOverMap();

    void init(const cSceneObject* sceneXML = nullptr) override;
    void destroy() override;
    void preserveDestroy() override;
    void preserveRestore() override;
    bool sceneButtonPressed(const std::string& identifier) override;

    // The header's language key for a game-over reason: "level_failed" for a lost round, else
    // "level_complete_map".
    static const char* headerKey(std::int32_t reason);
};
