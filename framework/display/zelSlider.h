#pragma once
// A thumb dragged along a track; its position runs from 0 (left end) to 1 (right end). The touch handler
// only starts and stops a drag; the owner calls updateSliderPosition every frame, which follows the
// pointer. Only one slider in the whole game drags at a time.
#include "framework/display/zelSprite.h"
#include "platform/display/Image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class TouchEvent;
}

class zelSlider : public zelSprite {
public:
    zelSlider();
    ~zelSlider() override;

    // Builds the track from startX to endX (parent units) on the line y; answers half the left end's width
    // with track ends, else 0 (the dialogs add it to the slider's x).
    double init(double startX, double endX, double y, const std::string& thumbLinkage, const std::string& trackLinkage);
    // Follows a drag; answers whether this thumb is being dragged.
    bool updateSliderPosition();
    double GetPosition() const;
    // Not clamped: 1.5 puts the thumb beyond the track.
    void SetPosition(double position);
    // Removes the thumb's touch handler.
    void destroy();

    bool isDragging() const { return mDragging; }
    const std::shared_ptr<platform::Image>& thumb() const { return mThumb; }
    const std::shared_ptr<platform::Image>& track() const { return mTrack; }
    const std::shared_ptr<platform::Image>& leftEnd() const { return mLeftEnd; }
    const std::shared_ptr<platform::Image>& rightEnd() const { return mRightEnd; }

    static bool isAlreadyDragging;
    std::string sliderName;
    bool bUseTrackEnds = false;

private:
    void onThumbTouch(platform::TouchEvent& event);
    double span() const { return mEndX - mStartX; }

    double mStartX = 0;
    double mEndX = 0;
    bool mDragging = false;
    std::shared_ptr<platform::Image> mThumb;
    std::shared_ptr<platform::Image> mTrack;
    std::shared_ptr<platform::Image> mLeftEnd;
    std::shared_ptr<platform::Image> mRightEnd;
    std::uint64_t mThumbListener = 0;
};
