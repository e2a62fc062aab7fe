/*
 * Turns the engine's touches into the framework's pointer events and gives a display node rotation
 * in degrees, lookup by name and dragging. setTouchable registers onTouch with the engine; onTouch
 * sets the pointer shape, then turns the phase of the first touch into events on this node.
 * Dragging is split in two: a touch that begins records where the node was grabbed, but later
 * moves shift it only while startDrag has set bDragging. A release does not clear that flag,
 * stopDrag does.
 */
#include "framework/display/zelSprite.h"

#include "framework/display/zelImage.h"
#include "framework/display/zelRotation.h"
#include "framework/events/zelEvent.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/Cursor.h"
#include "platform/display/Engine.h"
#include "platform/display/TouchEvent.h"

#include <cmath>
#include <string>

zelSprite::zelSprite(std::string_view linkage, bool bCenter) {
    if (linkage.empty()) {
        return;
    }
    // A picture missing from the data shows as the loud placeholder (logged once).
    auto image = std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder(linkage));
    image->setName(linkage);
    if (bCenter) {
        // Truncating keeps the picture on whole units: a width of 101 gives 50.5, cut to 50, so x
        // becomes -50.
        image->setX(-std::trunc(image->width() / 2.0));
        image->setY(-std::trunc(image->height() / 2.0));
    }
    addChild(image);
}

zelSprite::~zelSprite() = default;

double zelSprite::rotation() const {
    return zelRotation::toDegrees(rotationRadians());
}

void zelSprite::setRotation(double degrees) {
    setRotationRadians(zelRotation::toRadians(degrees));
}

void zelSprite::setTouchable(bool value) {
    platform::Sprite::setTouchable(value);
    // The flag keeps a repeated call from adding a second handler, which would send every pointer
    // event twice. The id kept here is needed to remove the handler again.
    if (value && !bListenersSet) {
        touchListener_ = addEventListener(platform::Event::TOUCH, [this](platform::Event& e) { onTouch(e); });
        bListenersSet = true;
    } else if (!value && bListenersSet) {
        removeEventListener(platform::Event::TOUCH, touchListener_);
        bListenersSet = false;
    }
}

void zelSprite::onTouch(platform::Event& event) {
    auto& te = static_cast<platform::TouchEvent&>(event);
    // The pointer shape is one value for the whole game; the over/out events follow whoever changed it.
    std::string before = platform::Cursor::get();
    bool hand = te.interactsWith(this);
    platform::Cursor::set(hand ? "button" : "auto");
    // Comparing with the shape before means a pointer that stays over the node does not send
    // MOUSE_OVER again on each touch event.
    if (platform::Cursor::get() != before) {
        zelEvent e(hand ? zelEvent::MOUSE_OVER : zelEvent::MOUSE_OUT, true);
        dispatchEvent(e);
    }
    if (te.touches().empty()) {
        return;
    }
    const platform::Touch touch = te.touches().front();
    switch (touch.phase) {
    case platform::TouchPhase::Began: {
        dragOffsetX = static_cast<int>(std::trunc(touch.globalX - x()));
        dragOffsetY = static_cast<int>(std::trunc(touch.globalY - y()));
        zelEvent e(zelEvent::MOUSE_DOWN, false);
        dispatchEvent(e);
        break;
    }
    case platform::TouchPhase::Moved:
        if (bDragging) {
            double px = parent() ? parent()->x() : 0;
            double py = parent() ? parent()->y() : 0;
            setX(touch.globalX - px - dragOffsetX);
            setY(touch.globalY - py - dragOffsetY);
        }
        break;
    case platform::TouchPhase::Ended: {
        // The touch kept this node as its target, so the release counts wherever the finger was lifted.
        zelEvent up(zelEvent::MOUSE_UP, true);
        // Up comes before click, and only up bubbles: ancestors can hear of the release, while the
        // click stays with this node.
        dispatchEvent(up);
        zelEvent click(zelEvent::MOUSE_CLICK, false);
        dispatchEvent(click);
        break;
    }
    case platform::TouchPhase::Stationary:
    case platform::TouchPhase::Hover:
        break;
    }
}

std::shared_ptr<zelSprite> zelSprite::getChildSpriteByName(std::string_view name) const {
    for (const auto& c : children()) {
        if (c->name() == name) {
            // A child with the right name but another type is passed over, so a later zelSprite of
            // that name is still found.
            if (auto s = std::dynamic_pointer_cast<zelSprite>(c)) {
                return s;
            }
        }
    }
    return nullptr;
}

void zelSprite::destroySprite() {
    setTouchable(false);
    removeChildren();
    // Leaving the parent comes last because the parent may hold the last reference to this node.
    removeFromParent();
}

void zelSprite::center() {
    setX(512 - width() / 2);
    setY(300 - height() / 2);
}

void zelSprite::startDrag(bool, const void*) {
    bDragging = true;
}

void zelSprite::stopDrag() {
    bDragging = false;
}

void zelSprite::drawToBitmapData(zelImage& image) {
    platform::Engine* engine = platform::Engine::current();
    if (!engine) {
        return;
    }
    image.setZeltexture(zelTexture::fromBitmapData(engine->drawStageToBitmap()));
}
