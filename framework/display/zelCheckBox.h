#pragma once
// A box with a mark that every lifted touch begun on it toggles; it starts checked. There is no change
// event: owners read bChecked (the dialogs' check-box accessors).
#include "platform/display/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

class zelImage;

namespace platform {
class TouchEvent;
}

class zelCheckBox : public platform::Sprite {
public:
    // With bCenter, (x, y) is the centre of the box; else its top-left corner.
    zelCheckBox(const std::string& name, double x, double y, const std::string& markLinkage,
                const std::string& boxLinkage, bool bCenter = true);
    ~zelCheckBox() override;

    // Shows or hides the mark without a sound.
    void setChecked(bool checked);
    bool isChecked() const { return bChecked; }
    // Removes the touch handler.
    void destroy();

    const std::shared_ptr<zelImage>& box() const { return mBox; }
    const std::shared_ptr<zelImage>& mark() const { return mMark; }

    bool bChecked = true;
    std::string checkBoxName;

private:
    void onTouch(platform::TouchEvent& event);

    std::shared_ptr<platform::Sprite> mHolder;
    std::shared_ptr<zelImage> mBox;
    std::shared_ptr<zelImage> mMark;
    std::uint64_t mTouchListener = 0;
};
