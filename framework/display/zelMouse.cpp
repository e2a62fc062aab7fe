/*
 * Keeps one global pointer state fed by two sources: native window events for moves and leaving,
 * engine touches for presses and drags. Both write x and y, so native positions are converted to
 * stage units first. init needs zelMain::_engine to be set already, or it hears no touches, and
 * disable needs the engine still there to unhook them.
 */
#include "framework/display/zelMouse.h"

#include "framework/display/zelMain.h"
#include "platform/display/Engine.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/NativeStage.h"

double zelMouse::x = 0;
double zelMouse::y = 0;
bool zelMouse::onStage = true;
bool zelMouse::bMouseClick = false;
bool zelMouse::bDown = false;
platform::ListenerId zelMouse::leaveId = 0;
platform::ListenerId zelMouse::touchId = 0;
platform::ListenerId zelMouse::moveId = 0;

void zelMouse::init() {
    // Without this a second init would leave the earlier listeners registered with their ids lost.
    disable();
    auto& native = platform::NativeStage::instance();
    leaveId = native.addEventListener(platform::MouseEvent::MOUSE_LEAVE, [](platform::Event&) { onStage = false; });
    moveId = native.addEventListener(platform::MouseEvent::MOUSE_MOVE, [](platform::Event& e) {
        auto& m = static_cast<platform::MouseEvent&>(e);
        platform::Rect vp = zelMain::_engine ? zelMain::_engine->viewPort() : platform::Rect{};
        // Takes off the letterbox offset, then scales: with the view port at x 100 and a scale of
        // 0.5, window x 612 gives 256. Both are read at each event because a resize changes them.
        x = (m.stageX - vp.x) * zelMain::scaleMouseX;
        y = (m.stageY - vp.y) * zelMain::scaleMouseY;
        onStage = true;
    });
    if (zelMain::_engine) {
        touchId = zelMain::_engine->stage().addEventListener(platform::Event::TOUCH, [](platform::Event& e) {
            auto& te = static_cast<platform::TouchEvent&>(e);
            if (te.touches().empty()) {
                return;
            }
            const platform::Touch& t = te.touches().front();
            switch (t.phase) {
            case platform::TouchPhase::Moved:
                x = t.globalX;
                y = t.globalY;
                onStage = true;
                break;
            case platform::TouchPhase::Began:
                x = t.globalX;
                y = t.globalY;
                bDown = true;
                // Unlike bDown this stays set on release, so a tap that begins and ends between
                // two reads is still noticed.
                bMouseClick = true;
                break;
            case platform::TouchPhase::Ended:
                x = t.globalX;
                y = t.globalY;
                bDown = false;
                break;
            default:
                break;
            }
        });
    }
}

void zelMouse::disable() {
    auto& native = platform::NativeStage::instance();
    if (leaveId) {
        native.removeEventListener(platform::MouseEvent::MOUSE_LEAVE, leaveId);
    }
    if (moveId) {
        native.removeEventListener(platform::MouseEvent::MOUSE_MOVE, moveId);
    }
    // zelS3DInit clears the engine pointer when it goes; the listener is then not looked up and
    // its id is just forgotten.
    if (touchId && zelMain::_engine) {
        zelMain::_engine->stage().removeEventListener(platform::Event::TOUCH, touchId);
    }
    leaveId = moveId = touchId = 0;
}
