#pragma once
// The result screen of Classic (dealt without a seed, from the menu or the Layouts chooser's plain deal):
// the final score and the coins the game paid, the share buttons (shown only where sharing is set up) and
// the way back to the main menu. cGameOverPreset is the Layouts screen built on it.
#include "src/common/cStandardScene.h"

#include <cstdint>
#include <memory>
#include <string>

class zelButton;

class cGameOver : public cStandardScene {
public:
    cGameOver();

    void init(const cSceneObject* sceneXML = nullptr) override;
    void update(double dt) override;
    void destroy() override;
    void preserveDestroy() override;
    void preserveRestore() override;
    void rewardComplete() override;
    void submit_ok() override;
    void submit_failed() override;
    bool playsMenuMusic() const override { return true; }

    // Every scene button of the screen: the scene base's buttons first, then the screen's own.
    void btnPressed(const std::string& identifier);
    void submitScoreToTwitter();
    void submitScoreToFacebook();

    // A score as the screen and the share texts show it: its whole part with thousands commas.
    static std::string scoreText(double score);
    // The share pages of a score; empty while the game has no share host (or store link) set.
    static std::string twitterShareAddress(double score);
    static std::string facebookShareAddress(double score, double random);

    std::shared_ptr<zelButton> btnSubmit;
    bool bSubmitMode = true; // the submit button still submits (it stays hidden)
    bool bSharing = false;   // a share button shows
    // The bonus line that a rewarded video would count up; nothing in the game shows it.
    double delay = 0.5;
    double lastTick = 0;
    struct coinCount {
        double count = 0;
    } cc;

protected:
    explicit cGameOver(std::string sceneName);
    // Where the screen's button leads: the main menu.
    virtual std::int32_t closeState() const;

private:
    // The answer to a score submit: a message, and the submit button shows.
    void scoreAnswer(const char* header, const char* body);
};
