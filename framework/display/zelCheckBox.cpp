/*
 * Builds a box with a mark over it and flips bChecked together with the mark's visibility when a
 * touch ends, so the two stay in step as long as changes go through onTouch or setChecked.
 */
#include "framework/display/zelCheckBox.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelImage.h"
#include "framework/sound/zelSound.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/Cursor.h"
#include "platform/display/TouchEvent.h"

#include <cmath>

zelCheckBox::zelCheckBox(const std::string& name, double x, double y, const std::string& markLinkage,
                         const std::string& boxLinkage, bool bCenter)
    : checkBoxName(name) {
    mHolder = std::make_shared<platform::Sprite>();
    mBox = std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder(boxLinkage));
    mMark = std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder(markLinkage));
    // Centres the mark on the box; a mark wider than its box gets a negative x, so 50 on 40 starts
    // at -5 and overhangs evenly.
    mMark->setX(mBox->width() / 2 - mMark->width() / 2);
    mMark->setY(mBox->height() / 2 - mMark->height() / 2);
    mBox->setTouchable(true);
    mHolder->addChild(mBox);
    mHolder->addChild(mMark);
    addChild(mHolder);
    if (bCenter) {
        // Truncation keeps the shift whole: a box 41 wide moves by -20, not -20.5.
        mHolder->setX(-std::trunc(mBox->width() / 2));
        mHolder->setY(-std::trunc(mBox->height() / 2));
    }
    setX(x);
    setY(y);
    mTouchListener = addEventListener(platform::Event::TOUCH,
                                      [this](platform::Event& e) { onTouch(static_cast<platform::TouchEvent&>(e)); });
}

zelCheckBox::~zelCheckBox() = default;

void zelCheckBox::onTouch(platform::TouchEvent& event) {
    platform::Cursor::set(zelButton::hasActiveTouch(event, this) ? "button" : "auto");

    const platform::Touch* touch = event.getTouch(this);
    // Only the end of a touch toggles; hovering and pressing change just the cursor.
    if (touch && touch->phase == platform::TouchPhase::Ended) {
        zelSound::playClickSfx(checkBoxName);
        bChecked = !bChecked;
        mMark->setVisible(bChecked);
    }
}

// Writing bChecked directly would leave the mark showing the old state.
void zelCheckBox::setChecked(bool checked) {
    bChecked = checked;
    mMark->setVisible(checked);
}

void zelCheckBox::destroy() {
    // An id of 0 means already removed, so a second call does nothing.
    if (mTouchListener) {
        removeEventListener(platform::Event::TOUCH, mTouchListener);
        mTouchListener = 0;
    }
}
