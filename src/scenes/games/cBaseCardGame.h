#pragma once
// The base of every card-game scene (Classic, 52-pickup, the Layouts games, the layout editor and the
// adventure's rounds). For now the part the scene base and the state machine rely on: every card game is
// built from the scene file "game", reports "playing", pauses with its pause button and quits to the kept
// scene or the menu; Back opens the scene base's pause confirmation. Dealing and play come with the games.
#include "src/common/cStandardScene.h"

#include <cstdint>
#include <string>

class cBaseCardGame : public cStandardScene {
public:
    static constexpr std::int32_t LEVEL_COMPLETE = 4;
    // The card game constructed last (nothing clears it).
    static cBaseCardGame* thisPtr;
    // Why the last game ended (the reasons of cGameOverRules); -1 while none has ended since the pre-play
    // screen. The adventure's result screen names the outcome from it.
    static std::int32_t gameOverReason;

    explicit cBaseCardGame(std::string sceneName);

    bool isCardGame() const override { return true; }
    void init(const cSceneObject* sceneXML = nullptr) override;
    void destroy() override;
    bool sceneButtonPressed(const std::string& identifier) override;
    // The failed-video box's OK: the scene resumes and the rescue is offered again.
    void closeConfRewardFailed(const std::string& id = "") override;

    virtual void initGameOver(std::int32_t reason, bool bCheckRescue = false, bool bAlreadyCheckedRescue = false);
    virtual void rescueCheck(const std::string& id);
};
