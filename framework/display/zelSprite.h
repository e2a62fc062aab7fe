#pragma once
// The framework's display node, base of the root object, scenes, cards, decks, particles and clips.
// Rotation is in degrees. Once touchable is set to true, the engine's touches on the node (or below it)
// become the pointer events "mouse_down", "mouse_up", "mouse_click", "mouse_over" and "mouse_out".
#include "platform/display/Sprite.h"

#include <memory>
#include <string_view>

class zelButton;
class zelImage;

class zelSprite : public platform::Sprite {
public:
    // With a linkage, holds a picture of that name as a child named after it; bCenter puts the picture's
    // centre (whole units) on the node's origin.
    explicit zelSprite(std::string_view linkage = "", bool bCenter = false);
    ~zelSprite() override;

    double rotation() const override;
    void setRotation(double degrees) override;

    // True installs the touch handler (once), false removes it; both set the engine's hit-test flag.
    void setTouchable(bool value) override;
    void setMouseChildren(bool) {}
    void setMouseEnabled(bool) {}
    bool mouseEnabled() const { return touchable(); }

    // The first direct child of that exact name that is a zelSprite, else null.
    std::shared_ptr<zelSprite> getChildSpriteByName(std::string_view name) const;
    // The same for buttons.
    template <class Button = zelButton> std::shared_ptr<Button> getChildButtonByName(std::string_view name) const {
        for (const auto& c : children()) {
            if (c->name() == name) {
                if (auto b = std::dynamic_pointer_cast<Button>(c)) {
                    return b;
                }
            }
        }
        return nullptr;
    }

    // Untouchable, children removed (not disposed), and off its parent.
    void destroySprite();
    // Centres the node's bounds on the 1024 x 600 stage.
    void center();
    // Only sets bDragging: the game moves what it drags itself, so the centring flag and the bounds are not used.
    void startDrag(bool bCenter = false, const void* bounds = nullptr);
    void stopDrag();
    bool dragging() const { return bDragging; }
    // Renders the whole stage and gives it to the image as its new texture.
    void drawToBitmapData(zelImage& image);

protected:
    bool bListenersSet = false;
    bool bDragging = false;
    int dragOffsetX = 0;
    int dragOffsetY = 0;

private:
    void onTouch(platform::Event& event);
    platform::ListenerId touchListener_ = 0;
};
