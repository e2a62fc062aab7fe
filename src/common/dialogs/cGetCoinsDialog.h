#pragma once
// The get-coins dialog of every scene ("get_coins"): a rewarded video for coins, the survey offer (never
// available), the coupon entry and the way on to the coin shop. The chest button and a shortage of coins
// open it. The coupon's boxes (entry, wait, and the answer's success or error) are the scene's shared
// confirmation; they are in cGetCoinsCoupon.cpp. What a coupon answer means and credits is cCoupon's.
#include "framework/display/zelDialog.h"
#include "src/common/dialogs/cCoupon.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class cStandardScene;

class cGetCoinsDialog {
public:
    explicit cGetCoinsDialog(cStandardScene& scene);
    // A close callback this dialog set goes with it: it never reaches a scene that no longer exists.
    ~cGetCoinsDialog();
    cGetCoinsDialog(const cGetCoinsDialog&) = delete;
    cGetCoinsDialog& operator=(const cGetCoinsDialog&) = delete;
    const std::shared_ptr<zelDialog>& dialog() const { return dialog_; }

    // showCoinsBox: requests DIALOG_PAUSE, reads the offers again and drops the dialog in; the callback
    // (replacing any earlier one) runs once when it, or the shop opened from it, closes with Close.
    void show(std::function<void()> closeCallback);
    // The offers' amounts read again (tuning, then server settings), their texts and not-available marks.
    void checkCoinsBoxAward();
    void coinsButtonsCallback(const std::string& identifier);
    // A finished video closes the dialog and resumes the scene.
    void closeWithResume();
    bool isOpen() const { return open_; }

    // ---- The coupon (cGetCoinsCoupon.cpp) ----
    void redeemCoupon(const std::string& id);
    void redeemCancel(const std::string& id);
    void cancelWait(const std::string& id);
    // codeResult's box on this scene: the success (its OK resumes), the error (its OK brings this dialog
    // back), or nothing for the test mode, where the wait box stays.
    void showCouponOutcome(const cCoupon::Outcome& outcome);
    // Every paused frame: the wait box's moving dots.
    void updateWait(double dt);

    bool bWaitingForRedeem = false; // a coupon answer is awaited
    double redeemDotCount = 1;      // the wait box's dot counter

private:
    void openEntryBox();
    // The dialog drops in again after a coupon box; the pause and the close callback stay.
    void dropIn();

    cStandardScene& scene_;
    std::shared_ptr<zelDialog> dialog_;
    bool open_ = false;
    std::string waitHeader_;        // the wait box's header, to know it is still the box shown
    std::string_view shownDots_;    // the dots the wait box shows now
    static cGetCoinsDialog* owner_; // the dialog that set the pending close callback
};
