#pragma once
// The game's button: three pictures (up, over, down), a bitmap-font caption and an identifier. A press
// shows the down picture and nudges the caption; sliding off cancels the press for good; a release on it
// plays the click hook, calls cbFunc with the identifier and then sends "mouse_click" (bubbling).
// Rotation is handed to the engine unchanged (radians), unlike the other framework nodes.
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "platform/display/Rect.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class zelTexture;
class zelQuadBatch;
class zelBitmapFont;

namespace platform {
class TouchEvent;
}

class zelButton : public platform::DisplayObjectContainer {
public:
    using Callback = std::function<void(const std::string&)>;

    // An empty up linkage is a programming error ("Texture cannot be null"), also when upTexture is given.
    // Missing over or down pictures fall back to the up picture.
    explicit zelButton(const std::string& upLinkage, const std::string& overLinkage = "",
                       const std::string& downLinkage = "", const std::shared_ptr<zelTexture>& upTexture = nullptr);
    ~zelButton() override;

    // A captioned button (size 32, centred) with its top-left at (x, y), added to parent.
    static std::shared_ptr<zelButton> createButton(const std::string& text, const std::string& identifier,
                                                   zelBitmapFont* font, Callback callback, double x, double y,
                                                   const std::string& upLinkage, const std::string& overLinkage,
                                                   const std::string& downLinkage,
                                                   platform::DisplayObjectContainer* parent);

    // Lays the caption out in the text bounds; a null font keeps the current one.
    void setText(const std::string& text, zelBitmapFont* font = nullptr, int size = 32,
                 const std::string& hAlign = "center", const std::string& vAlign = "center", double xOffset = 0,
                 double yOffset = 0);

    // Captions that stand side by side read alike: every caption of the row is laid out again at the largest
    // size (on the screen) at which each one fits its own box, so that a long caption does not stand out
    // smaller among its neighbours. Captions keep their text, font and alignments; null entries are skipped.
    static void captionAlike(const std::vector<zelButton*>& row);

    bool enabled() const { return mEnabled; }
    void setEnabled(bool value);
    double scaleWhenDown() const { return mScaleWhenDown; }
    void setScaleWhenDown(double value) { mScaleWhenDown = value; }
    double alphaWhenDisabled() const { return mAlphaWhenDisabled; }
    void setAlphaWhenDisabled(double value) { mAlphaWhenDisabled = value; }
    bool useHandCursor() const { return mUseHandCursor; }
    bool isDown() const { return mIsDown; }

    // Scales the whole button so that its up picture covers width x height.
    void resize(double width, double height);

    void adjustTextBounds(double x, double y, double width, double height);
    platform::Rect textBounds() const { return mTextBounds; }
    void setTextBounds(const platform::Rect& bounds);

    const platform::TexturePtr& upState() const { return mUpState; }
    void setUpState(platform::TexturePtr texture);
    const platform::TexturePtr& overState() const { return mOverState; }
    const platform::TexturePtr& downState() const { return mDownState; }
    void setDownState(platform::TexturePtr texture);

    void mouseOut();

    // Whether a touch of the event on node is still on the screen (pressed, or a mouse hovering): the
    // buttons and check boxes then show the hand.
    static bool hasActiveTouch(const platform::TouchEvent& event, const platform::DisplayObject* node);

    // Kept for the callers that style captions this way; the bitmap font decides the look.
    void setFontName(const std::string&) {}
    void setFontSize(double) {}
    void setFontColor(std::uint32_t) {}
    void setFontBold(bool) {}

    // Drops the caption and the touch handler; taking the button off its parent is the owner's task.
    void destroy();

    // The picture the background shows now, the container that scales and fades, and the caption.
    const platform::TexturePtr& currentTexture() const { return mBackground->texture(); }
    const std::shared_ptr<platform::Sprite>& contents() const { return mContents; }
    const std::shared_ptr<zelQuadBatch>& caption() const { return mTextField; }

    Callback cbFunc;
    bool bPlaySounds = true;
    std::string identifier;

    std::string currentText;
    zelBitmapFont* currentFont = nullptr;
    std::string currenthAlign;
    std::string currentvAlign;
    std::int32_t currentSize = 0;

private:
    void onTouch(platform::TouchEvent& event);
    void showTexture(const platform::TexturePtr& texture);
    // Back to the released look: not down, over picture, contents unscaled, caption in place.
    void resetContents();
    void createTextField();
    void placeCaption();

    platform::TexturePtr mUpState;
    platform::TexturePtr mOverState;
    platform::TexturePtr mDownState;
    std::shared_ptr<platform::Sprite> mContents;
    std::shared_ptr<platform::Image> mBackground;
    std::shared_ptr<zelQuadBatch> mTextField;
    platform::Rect mTextBounds;
    platform::Point mTextOffset;
    double mScaleWhenDown = 1;
    double mAlphaWhenDisabled = 0.5;
    bool mEnabled = true;
    bool mIsDown = false;
    bool mUseHandCursor = true;
    bool mRolloverLatch = true;
    std::uint64_t mTouchListener = 0;
};
