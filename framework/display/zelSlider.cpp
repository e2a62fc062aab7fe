/*
 * Builds a horizontal slider from a track, a thumb and optional end caps. Touches on the thumb
 * only start and end a drag; the thumb moves when the owner calls updateSliderPosition, which
 * reads zelMouse::x. A static flag shared by all sliders stops another drag from starting while it
 * is set. init builds the images and must run before a position can be set or read.
 */
#include "framework/display/zelSlider.h"

#include "framework/display/zelMouse.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/TouchEvent.h"

#include <algorithm>

bool zelSlider::isAlreadyDragging = false;

namespace {

std::shared_ptr<platform::Image> makeImage(const std::string& linkage) {
    // The result is used without a test, so this relies on the lookup giving a texture for every
    // linkage.
    return std::make_shared<platform::Image>(zelTexture::fromLinkageOrPlaceholder(linkage)->textureData);
}

} // namespace

zelSlider::zelSlider() = default;

zelSlider::~zelSlider() = default;

double zelSlider::init(double startX, double endX, double y, const std::string& thumbLinkage,
                       const std::string& trackLinkage) {
    double answer = 0;
    if (bUseTrackEnds) {
        mLeftEnd = makeImage(trackLinkage + "_left");
        mRightEnd = makeImage(trackLinkage + "_right");
        answer = mLeftEnd->width() / 2;
    }
    mThumb = makeImage(thumbLinkage);
    mTrack = makeImage(trackLinkage);
    mTrack->setWidth(endX - startX);
    // Each part is raised by half its own height, so the y given to init is the slider's middle
    // line.
    mTrack->setY(-mTrack->height() / 2);
    if (bUseTrackEnds) {
        mRightEnd->setX(endX - startX);
        mLeftEnd->setX(-mLeftEnd->width());
        mLeftEnd->setY(-mLeftEnd->height() / 2);
        mRightEnd->setY(-mRightEnd->height() / 2);
        addChild(mLeftEnd);
        addChild(mRightEnd);
    }
    addChild(mTrack);
    // Added last so that the thumb is drawn over the track.
    addChild(mThumb);
    mThumb->setX(-mThumb->width() / 2);
    mThumb->setY(-mThumb->height() / 2);

    setX(startX);
    setY(y);
    mStartX = startX;
    mEndX = endX;
    isAlreadyDragging = false;
    mThumbListener = mThumb->addEventListener(
        platform::Event::TOUCH, [this](platform::Event& e) { onThumbTouch(static_cast<platform::TouchEvent&>(e)); });
    return answer;
}

void zelSlider::onThumbTouch(platform::TouchEvent& event) {
    const platform::Touch* touch = event.getTouch(mThumb.get());
    if (!touch) {
        return;
    }
    if (touch->phase == platform::TouchPhase::Began) {
        if (!isAlreadyDragging) {
            mDragging = true;
            isAlreadyDragging = true;
        }
    } else if (touch->phase == platform::TouchPhase::Ended) {
        mDragging = false;
        isAlreadyDragging = false;
    }
}

bool zelSlider::updateSliderPosition() {
    if (mDragging && mTrack) {
        const platform::Point local = mTrack->globalToLocal({zelMouse::x, 0});
        // Scaling turns the track's local x into the slider's units: at scaleX 2, a local x of 50
        // is a distance of 100. The clamp keeps the thumb's centre on the track when the pointer
        // runs past an end.
        const double distance = std::clamp(local.x * mTrack->scaleX(), 0.0, mTrack->width());
        mThumb->setX(mTrack->x() + distance - mThumb->width() / 2);
    }
    return mDragging;
}

double zelSlider::GetPosition() const {
    if (!mThumb) {
        return 0;
    }
    // Measured at the thumb's centre, the inverse of SetPosition: a thumb 20 wide at x 90, on a
    // track at 0 with a span of 200, gives 0.5.
    return (mThumb->x() + mThumb->width() / 2 - mTrack->x()) / span();
}

void zelSlider::SetPosition(double position) {
    if (mThumb) {
        // The position is not clamped, so a value above 1 puts the thumb beyond the span.
        mThumb->setX(mTrack->x() + span() * position - mThumb->width() / 2);
    }
}

void zelSlider::destroy() {
    // The listener captures this, so it has to go before the slider does if the thumb could
    // outlive it. The zeroed id makes a second call harmless.
    if (mThumbListener) {
        mThumb->removeEventListener(platform::Event::TOUCH, mThumbListener);
        mThumbListener = 0;
    }
    // A slider taken away mid-drag must not leave every other slider locked.
    if (mDragging) {
        mDragging = false;
        isAlreadyDragging = false;
    }
}
