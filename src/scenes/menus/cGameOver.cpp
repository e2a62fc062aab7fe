// The result screen of Classic, and the share pages of a score.
#include "src/scenes/menus/cGameOver.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelMain.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/utils/cNumbers.h"
#include "framework/utils/zelString.h"
#include "services/facade/DARavevEDI.h"
#include "src/common/cSceneData.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/rand/cSystemRandom.h"
#include "src/scenes/games/cBaseCardGame.h"

#include <cmath>

namespace {

// An identifier that finds no button is skipped, so a scene layout may leave buttons out.
void show(const char* identifier, bool visible) {
    if (auto b = cSceneManager::getButtonPointer(identifier)) {
        b->setVisible(visible);
    }
}

void setText(const char* identifier, const std::string& text) {
    if (auto t = cSceneManager::getTextPointer(identifier)) {
        t->setText(text);
    }
}

} // namespace

cGameOver::cGameOver() : cGameOver("cGameOver") {}

cGameOver::cGameOver(std::string sceneName) : cStandardScene(std::move(sceneName)) {}

// The fraction is cut, not rounded: 12345.9 shows as 12,345.
std::string cGameOver::scoreText(double score) {
    return zelString::addCommas(static_cast<std::int64_t>(cNumbers::truncSaturate(std::trunc(score))));
}

std::string cGameOver::twitterShareAddress(double score) {
    const std::string link = ZENDRAL_STORE_LINK;
    // The link goes into the message, while the host only decides here whether sharing is on;
    // either one empty turns it off.
    if (link.empty() || std::string(ZENDRAL_SHARE_HOST).empty()) {
        return "";
    }
    // The message is escaped as a whole, because a raw # would end the query and cut off the rest.
    return "https://mobile.twitter.com/home?status=" +
           cMain::escapeForShare("I just scored " + scoreText(score) + " points playing Orvandelle Free on mobile! (" +
                                 link + ") #mobilegames #solitaire #cardgames #cards #zendral");
}

std::string cGameOver::facebookShareAddress(double score, double random) {
    const std::string host = ZENDRAL_SHARE_HOST;
    if (host.empty()) {
        return "";
    }
    // A random of 0 gives 999 and one of 0.5 gives 5000998.
    const auto r = static_cast<long long>(std::floor(random * 9999999 + 999));
    const std::string landing =
        "http://" + host + "/fbshare.php?game=orvandellefree&r=" + std::to_string(r) + "&score=" + scoreText(score);
    // The landing address is itself one parameter, so its own & signs must be escaped or they
    // would split the outer query.
    return "https://m.facebook.com/sharer.php?u=" + cMain::escapeForShare(landing) + "&t=Orvandelle+Free";
}

// ---- The Classic screen --------------------------------------------------------------------------------------

void cGameOver::init(const cSceneObject* sceneXML) {
    // 1.-2.
    initStandardScene(sceneXML ? *sceneXML : cSceneData::gameOverXML);
    zelBitmapFont* half = cFontManager::fntStandardHalf.get();
    cSceneManager::setButtonText({{"btnClose", cLanguage::getText("main_menu"), half},
                                  {"btnSubmit", cLanguage::getText("btnSubmit"), half},
                                  {"btnFacebook", cLanguage::getText("btnFacebook"), half},
                                  {"btnTwitter", cLanguage::getText("btnTwitter"), half}});
    // The callback holds this, so it must not run once the screen is gone.
    cSceneManager::setButtonCallback([this](const std::string& id) { btnPressed(id); });
    // 3.-4.
    btnSubmit = cSceneManager::getButtonPointer("btnSubmit");
    // Hidden until scoreAnswer shows it after the answer to a submit.
    show("btnSubmit", false);
    setText("finalScore", scoreText(cBaseCardGame::finalScore));
    setText("bonusCoins", "0");
    setText("coinsEarned", cMain::addCommas(cMain::groupingCoinsEarned));
    // 5. Sharing only where the game has somewhere to share to.
    const bool bWildTangent = DARavevEDI::context == DARavevEDI::_WILDTANGENT;
    // A score of 0 will do as a probe, since whether the address is empty depends on the settings
    // and not on the score.
    const bool bTwitter = !bWildTangent && !twitterShareAddress(0).empty();
    const bool bFacebook = !bWildTangent && !facebookShareAddress(0, 0).empty();
    show("btnTwitter", bTwitter);
    show("btnFacebook", bFacebook);
    // cGameOverPreset reads this after the base's init, to tell whether its buttons still need
    // shifting.
    bSharing = bTwitter || bFacebook;
    if (!bSharing) {
        // The way on stands alone, in the middle.
        if (auto close = cSceneManager::getButtonPointer("btnClose")) {
            // On a display 1024 wide, a button 200 wide goes to x 412.
            close->setX((zelMain::displayWidth - close->width()) / 2);
        }
    }
    // 6.-7.
    if (!bRewardAdAvailable) {
        // The caption and its number are hidden together, so neither is left standing alone.
        for (const char* id : {"bonusCoinsHeader", "bonusCoins"}) {
            if (auto t = cSceneManager::getTextPointer(id)) {
                t->setVisible(false);
            }
        }
    }
    cc.count = 0;
    showAdBar();
}

// Replaces the base's update with nothing, so whatever the base does per frame is left out on this
// screen.
void cGameOver::update(double) {}

void cGameOver::destroy() {
    hideAdBar();
}

// The ad bar has to come down on this way out as well as in destroy; preserveRestore puts it back
// when the kept screen returns.
void cGameOver::preserveDestroy() {
    hideAdBar();
}

void cGameOver::preserveRestore() {
    showAdBar();
}

void cGameOver::rewardComplete() {
    cStandardScene::rewardComplete();
}

void cGameOver::btnPressed(const std::string& identifier) {
    // An identifier the base has handled stops here, so it can't also trigger one of the actions
    // below.
    if (cStandardScene::sceneButtonPressed(identifier)) {
        return;
    }
    if (identifier == "btnClose") {
        // The target comes from the virtual closeState, so cGameOverPreset changes where the
        // button leads without handling the press itself.
        requestState(closeState());
    } else if (identifier == "btnTwitter") {
        submitScoreToTwitter();
    } else if (identifier == "btnFacebook") {
        submitScoreToFacebook();
    } else if (identifier == "btnSubmit" && btnSubmit) {
        const auto score = static_cast<double>(cNumbers::truncSaturate(cBaseCardGame::finalScore));
        // The board and the title both follow bTimed, so a timed game's score and the list shown
        // later belong to the same board.
        const std::string board = cMain::bTimed ? "ClassicTimed" : "ClassicNoTime";
        if (bSubmitMode) {
            // Cleared before the submit call, so that a failure answered during the call can still
            // set it back. The next press then shows the scores instead of sending the same score
            // twice.
            bSubmitMode = false;
            btnSubmit->setText(cLanguage::getText("show_scores"), cFontManager::fntStandardHalf.get());
            DARavevEDI::submitScore(score, board, 0, false, cMain::bTimed ? "Classic Timed" : "Classic");
        } else {
            DARavevEDI::DisplayScoresOptions options;
            options.gameModeTitle = cMain::bTimed ? "Classic Timed" : "Classic";
            DARavevEDI::displayScores(board, 0, "", &options);
        }
    }
}

void cGameOver::submitScoreToTwitter() {
    const std::string address = twitterShareAddress(cBaseCardGame::finalScore);
    // Does nothing when sharing isn't set up, even if called without the button.
    if (!address.empty()) {
        DARavevEDI::loadStageWebView(address, nullptr);
    }
}

void cGameOver::submitScoreToFacebook() {
    // Each tap draws a new random number, so the r in the landing address normally differs between
    // shares of the same score.
    const std::string address = facebookShareAddress(cBaseCardGame::finalScore, cSystemRandom::next());
    if (!address.empty()) {
        DARavevEDI::loadStageWebView(address, nullptr);
    }
}

void cGameOver::submit_ok() {
    scoreAnswer("success", "score_success");
}

void cGameOver::submit_failed() {
    // Back in submit mode, the next press sends the score again instead of opening the list.
    bSubmitMode = true;
    scoreAnswer("error", "score_error");
}

// Both answers end here: the message is centred on the display and its callback just closes it,
// whichever button was pressed. The submit button then shows in either case, to open the scores
// after a success or to try again after a failure.
void cGameOver::scoreAnswer(const char* header, const char* body) {
    setupConfirmation(
        cLanguage::getText(header), cLanguage::getText(body), [this](const std::string&) { closeConfResume(); },
        nullptr, zelMain::displayWidth / 2, zelMain::displayHeight / 2);
    // The pointer is null if the scene has no such button.
    if (btnSubmit) {
        btnSubmit->setVisible(true);
    }
}

// Read at the moment of the press; cGameOverPreset returns PREVIOUS_STATE here instead.
std::int32_t cGameOver::closeState() const {
    return cState::MENU;
}
