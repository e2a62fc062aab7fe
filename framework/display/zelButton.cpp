/*
 * Turns touch events into button behaviour: onTouch picks the picture, tracks the press in mIsDown
 * and, on a release, runs the click sound, cbFunc and the click event in that order. Background
 * and caption both sit in mContents, so the press scale and the disabled fade act on the two
 * together, while the button's own scale is left to resize. mTextBounds is shared: the constructor
 * seeds it, the bounds setters replace it, setText shrinks and recentres it, and placeCaption
 * reads it. Custom bounds must therefore be set before setText if they are to shape the layout.
 */
#include "framework/display/zelButton.h"

#include "framework/events/zelEvent.h"
#include "framework/sound/zelSound.h"
#include "framework/text/zelBitmapFont.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/Cursor.h"
#include "platform/display/TouchEvent.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Null passes through as null, which is what the constructor's fallback checks for the down and
// over pictures rely on.
platform::TexturePtr engineTexture(const std::shared_ptr<zelTexture>& texture) {
    return texture ? texture->textureData : nullptr;
}

} // namespace

bool zelButton::hasActiveTouch(const platform::TouchEvent& event, const platform::DisplayObject* node) {
    // Over the event's own list: hovering runs this on every pointer move, and must allocate nothing.
    for (const platform::Touch& touch : event.touches()) {
        if (touch.isTouching(node) && touch.phase != platform::TouchPhase::Ended) {
            return true;
        }
    }
    return false;
}

zelButton::zelButton(const std::string& upLinkage, const std::string& overLinkage, const std::string& downLinkage,
                     const std::shared_ptr<zelTexture>& upTexture) {
    if (upLinkage.empty()) {
        throw std::invalid_argument("Texture cannot be null");
    }
    // A picture missing from the data shows as the loud placeholder rather than ending the game.
    mUpState = engineTexture(upTexture ? upTexture : zelTexture::fromLinkageOrPlaceholder(upLinkage));
    mDownState = engineTexture(zelTexture::fromLinkage(downLinkage));
    if (!mDownState) {
        mDownState = mUpState;
    }
    mOverState = engineTexture(zelTexture::fromLinkage(overLinkage));
    if (!mOverState) {
        mOverState = mUpState;
    }

    setName("button");
    mBackground = std::make_shared<platform::Image>(mUpState);
    mContents = std::make_shared<platform::Sprite>();
    mContents->addChild(mBackground);
    addChild(mContents);

    // A 200 x 60 over picture gives x 20, y 30, width 160, height 60; the y is provisional, as
    // setText recentres it.
    mTextBounds = {20, mOverState->height() / 2, mOverState->width() - 40, mOverState->height()};

    mTouchListener = addEventListener(platform::Event::TOUCH,
                                      [this](platform::Event& e) { onTouch(static_cast<platform::TouchEvent&>(e)); });
}

zelButton::~zelButton() = default;

std::shared_ptr<zelButton> zelButton::createButton(const std::string& text, const std::string& identifier,
                                                   zelBitmapFont* font, Callback callback, double x, double y,
                                                   const std::string& upLinkage, const std::string& overLinkage,
                                                   const std::string& downLinkage,
                                                   platform::DisplayObjectContainer* parent) {
    auto button = std::make_shared<zelButton>(upLinkage, overLinkage, downLinkage);
    button->cbFunc = std::move(callback);
    button->identifier = identifier;
    button->setText(text, font);
    button->setX(x);
    button->setY(y);
    if (parent) {
        parent->addChild(button);
    }
    return button;
}

void zelButton::onTouch(platform::TouchEvent& event) {
    // The callback may drop the last owner of this button (a scene change); stay alive to the end.
    auto keepAlive = weak_from_this().lock();

    // A touch in its Ended phase does not count, so a release passes through the else branch
    // below, which shows the up picture and rearms the latch.
    const bool hand = mUseHandCursor && mEnabled && hasActiveTouch(event, this);
    platform::Cursor::set(hand ? "button" : "auto");
    if (hand) {
        showTexture(mIsDown ? mDownState : mOverState);
        // The latch lets the rollover sound play once per entry; it is rearmed when no active
        // touch is left on the button, or while the button is disabled.
        if (mRolloverLatch) {
            if (bPlaySounds) {
                zelSound::playRolloverSfx(identifier);
            }
            mRolloverLatch = false;
        }
    } else {
        mRolloverLatch = true;
        showTexture(mUpState);
    }

    const platform::Touch* touch = event.getTouch(this);
    if (!mEnabled || !touch) {
        return;
    }

    switch (touch->phase) {
    case platform::TouchPhase::Began:
        if (!mIsDown) {
            showTexture(mDownState);
            const double scale = mScaleWhenDown;
            mContents->setScale(scale);
            // Shifts the shrunken contents so that they stay centred: at scale 0.9 a 200 wide
            // background moves right by 10 and leaves 10 free on each side.
            mContents->setX((1 - scale) / 2 * mBackground->width());
            mContents->setY((1 - scale) / 2 * mBackground->height());
            mIsDown = true;
            mRolloverLatch = false;
        }
        break;
    case platform::TouchPhase::Moved:
        if (mIsDown) {
            // No margin: a finger that leaves the button's own rectangle cancels the press.
            const platform::Rect b = bounds(nullptr);
            if (touch->globalX < b.left() || touch->globalY < b.top() || touch->globalX > b.right() ||
                touch->globalY > b.bottom()) {
                // Clears mIsDown, which only a new Began sets again, so sliding back and releasing
                // does not click.
                resetContents();
            }
        }
        break;
    case platform::TouchPhase::Ended:
        if (mIsDown) {
            // Undoes the rearming done above for this same release, so a pointer still resting on
            // the button does not sound a rollover again.
            mRolloverLatch = false;
            // The press is ended before the callback runs, so code called from there already finds
            // the button released.
            resetContents();
            if (bPlaySounds) {
                zelSound::playClickSfx(identifier);
            }
            if (cbFunc) {
                // A copy: the callback may replace or clear cbFunc while it runs.
                Callback callback = cbFunc;
                callback(identifier);
            }
            zelEvent click(zelEvent::MOUSE_CLICK, true);
            dispatchEvent(click);
        }
        break;
    default:
        break;
    }

    placeCaption();
}

void zelButton::showTexture(const platform::TexturePtr& texture) {
    if (mBackground->texture() != texture) {
        mBackground->setTexture(texture);
    }
}

// mIsDown has to be cleared before placeCaption, which reads it to decide on the pressed nudge.
void zelButton::resetContents() {
    mIsDown = false;
    showTexture(mOverState);
    mContents->setX(0);
    mContents->setY(0);
    mContents->setScale(1);
    placeCaption();
}

void zelButton::placeCaption() {
    if (!mTextField) {
        return;
    }
    // A held button draws its caption 2 units right and down: bounds x 20 with no offset gives 22,
    // and 20 again after the release.
    const double press = mIsDown ? 2 : 0;
    mTextField->setX(mTextBounds.x + press + mTextOffset.x);
    mTextField->setY(mTextBounds.y + press + mTextOffset.y);
}

void zelButton::setEnabled(bool value) {
    if (mEnabled == value) {
        return;
    }
    mEnabled = value;
    mContents->setAlpha(value ? 1.0 : mAlphaWhenDisabled);
    // Also drops a press in progress, so disabling a held button keeps its later release from
    // calling cbFunc.
    resetContents();
}

// The batch takes its size from the bounds at this moment, with fractions cut off; later changes
// to mTextBounds do not resize it.
void zelButton::createTextField() {
    mTextField =
        std::make_shared<zelQuadBatch>(static_cast<int>(mTextBounds.width), static_cast<int>(mTextBounds.height));
    mTextField->setTouchable(false);
    mContents->addChildAt(mTextField, mContents->getChildIndex(mBackground.get()) + 1);
}

void zelButton::setText(const std::string& text, zelBitmapFont* font, int size, const std::string& hAlign,
                        const std::string& vAlign, double xOffset, double yOffset) {
    mTextOffset = {xOffset, yOffset};
    // The box only ever shrinks to the size asked for: a later, larger caption shrinks into it.
    if (mTextBounds.height > size + 4) {
        mTextBounds.height = size + 4;
    }
    if (!mTextField) {
        createTextField();
    }
    // Centres the box on the up picture, replacing any y set through the bounds setters: a height
    // of 60 and size 32 give a box 36 high at y 12.
    mTextBounds.y = mUpState->height() / 2 - mTextBounds.height / 2;
    placeCaption();

    // With neither a given nor a remembered font the caption is left without glyphs, though its
    // text and alignments are still stored.
    zelBitmapFont* useFont = font ? font : currentFont;
    mTextField->reset();
    if (useFont) {
        useFont->fillQuadBatch(*mTextField, mTextBounds.width, mTextBounds.height, text, size, 0xFFFFFF, hAlign, vAlign,
                               true, true);
    }

    currentText = text;
    currentFont = useFont;
    currenthAlign = hAlign;
    currentvAlign = vAlign;
    currentSize = size;
    placeCaption();
}

void zelButton::captionAlike(const std::vector<zelButton*>& row) {
    // Each caption's size on the screen as it is laid out now.
    std::vector<double> drawn(row.size(), 0);
    double target = 0;
    bool any = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const zelButton* b = row[i];
        if (!b || !b->currentFont || b->currentText.empty()) {
            continue;
        }
        platform::QuadBatch scratch;
        b->currentFont->fillQuadBatch(scratch, b->mTextBounds.width, b->mTextBounds.height, b->currentText,
                                      b->currentSize, 0xFFFFFF, b->currenthAlign, b->currentvAlign, true, true);
        // Read straight after the fill, because the font holds only its latest layout's size. Only
        // the button's own scaleY counts, so the row should sit under equally scaled parents.
        drawn[i] = b->currentFont->lastFontSize * b->scaleY();
        target = any ? std::min(target, drawn[i]) : drawn[i];
        any = true;
    }
    // Only the larger ones are laid out again: the smallest keeps the layout it fitted in.
    for (std::size_t i = 0; i < row.size(); ++i) {
        zelButton* b = row[i];
        // Skipped entries kept a drawn size of 0 and stop here too, so a null button is never
        // dereferenced.
        if (drawn[i] <= target) {
            continue;
        }
        // Converts the screen size back to the button's own units: target 24 at scaleY 1.25 is
        // 19.2, so 19. The tiny addition keeps a quotient just under a whole number, through
        // rounding, from losing a full size.
        const int size = static_cast<int>(std::floor(target / b->scaleY() + 1e-9));
        b->setText(b->currentText, b->currentFont, size, b->currenthAlign, b->currentvAlign, b->mTextOffset.x,
                   b->mTextOffset.y);
    }
}

// Divides by the picture's size, not the current width, so repeated calls do not compound.
void zelButton::resize(double width, double height) {
    setScaleX(width / mUpState->width());
    setScaleY(height / mUpState->height());
}

// Only stores the box; the text is laid out in it at the next setText.
void zelButton::adjustTextBounds(double x, double y, double width, double height) {
    mTextBounds = {x, y, width, height};
}

void zelButton::setTextBounds(const platform::Rect& bounds) {
    mTextBounds = bounds;
    if (!mTextField) {
        createTextField();
    }
    placeCaption();
}

void zelButton::setUpState(platform::TexturePtr texture) {
    if (!texture || texture == mUpState) {
        return;
    }
    mUpState = std::move(texture);
    // A held button keeps its down picture; the new one appears on release handling or mouseOut.
    if (!mIsDown) {
        mBackground->setTexture(mUpState);
    }
}

void zelButton::setDownState(platform::TexturePtr texture) {
    if (!texture || texture == mDownState) {
        return;
    }
    mDownState = std::move(texture);
    if (mIsDown) {
        mBackground->setTexture(mDownState);
    }
}

void zelButton::mouseOut() {
    showTexture(mUpState);
}

// Can be called twice: the caption pointer and the listener id are cleared once used.
void zelButton::destroy() {
    if (mTextField) {
        mTextField->removeFromParent(true);
        mTextField.reset();
    }
    if (mTouchListener) {
        removeEventListener(platform::Event::TOUCH, mTouchListener);
        mTouchListener = 0;
    }
}
