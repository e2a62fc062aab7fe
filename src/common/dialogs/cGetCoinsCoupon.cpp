// The get-coins dialog's coupon: the entry box with its text field, the wait box with its moving dots,
// and the box of the server's answer. All three are the scene's shared confirmation.
#include "framework/display/zelMain.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelQuadBatch.h"
#include "src/common/cStandardScene.h"
#include "src/common/dialogs/cGetCoinsDialog.h"

namespace {

constexpr int kEntryRise = 100; // the entry box stands this far above the stage's centre
constexpr int kFieldRise = 80;  // the text field this far above the box's centre

int centreX() {
    return static_cast<int>(zelMain::displayWidth / 2);
}

int centreY() {
    return static_cast<int>(zelMain::displayHeight / 2);
}

} // namespace

void cGetCoinsDialog::openEntryBox() {
    scene_.setupConfirmation(
        cLanguage::getText("enter_code"), "", [this](const std::string& id) { redeemCoupon(id); },
        [this](const std::string& id) { redeemCancel(id); }, centreX(), centreY() - kEntryRise, "redeem", "cancel");
    // Our own field; what is typed here never lands in the player-name store.
    scene_.confirmation->enableInputBox(0, -kFieldRise, cLanguage::getText("enter_here"));
}

void cGetCoinsDialog::redeemCancel(const std::string&) {
    scene_.confirmation->removeInputBox();
    scene_.closeConf();
    dropIn();
}

void cGetCoinsDialog::redeemCoupon(const std::string&) {
    // The placeholder's own text counts as typed when the player never touched the field.
    const std::string typed = scene_.confirmation->getInputName();
    cCoupon::redeem(typed);
    scene_.confirmation->removeInputBox();
    waitHeader_ = cLanguage::getText("contacting_server");
    scene_.setupConfirmation(
        waitHeader_, cLanguage::getText("please_wait"), [this](const std::string& id) { cancelWait(id); }, nullptr,
        centreX(), centreY(), "yes", "no", "cancel");
    shownDots_ = {};
    bWaitingForRedeem = true;
}

void cGetCoinsDialog::cancelWait(const std::string&) {
    // The request goes on: an answer that comes later is still credited and shown.
    bWaitingForRedeem = false;
    scene_.closeConf();
    dropIn();
}

void cGetCoinsDialog::updateWait(double dt) {
    if (!bWaitingForRedeem) {
        return;
    }
    const auto& header = scene_.confirmation->header();
    // Only while the wait box is the box shown: another box in its place keeps its own body.
    if (header && header->currentText == waitHeader_) {
        const std::string_view dots = cCoupon::waitDots(redeemDotCount);
        // The body is written only when the gap moves, a few times a second.
        if (dots.data() != shownDots_.data()) {
            shownDots_ = dots;
            scene_.confirmation->updateText(cLanguage::getText("please_wait") + std::string(dots), "body");
        }
    }
    redeemDotCount = cCoupon::nextDotCount(redeemDotCount, dt);
}

void cGetCoinsDialog::showCouponOutcome(const cCoupon::Outcome& outcome) {
    bWaitingForRedeem = false;
    if (outcome.answer.kind == cCoupon::Answer::Kind::TestMode) {
        return;
    }
    scene_.confirmation->removeInputBox();
    scene_.refreshWallet();
    cStandardScene& scene = scene_;
    if (outcome.answer.kind == cCoupon::Answer::Kind::Credit) {
        scene.setupConfirmation(
            outcome.header, outcome.body, [&scene](const std::string& id) { scene.closeConfResume(id); }, nullptr,
            centreX(), centreY());
    } else {
        scene.setupConfirmation(
            outcome.header, outcome.body, [this](const std::string& id) { cancelWait(id); }, nullptr, centreX(),
            centreY());
    }
}
