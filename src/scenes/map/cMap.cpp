// The map scene: its set-up, the floor's rooms, hallways and buttons, the reveal, the drag with its fling,
// the pan to the frontier, and what a room's button starts.
#include "src/scenes/map/cMap.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "framework/display/zelMouse.h"
#include "framework/display/zelSprite.h"
#include "framework/display/zelTimer.h"
#include "framework/language/cLanguage.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/DebugLog.h"
#include "platform/tween/Juggler.h"
#include "src/Settings.h"
#include "src/audio/cSoundManager.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneData.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/pool/cParticle.h"
#include "src/pool/cParticleEffects.h"
#include "src/pool/cParticlePool.h"
#include "src/scenes/map/cMapGrid.h"
#include "src/scenes/map/cMapPicture.h"
#include "src/scenes/map/cMapRoomPress.h"
#include "src/scenes/menus/cPrePlay.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kPanSeconds = 0.75;
constexpr double kRevealSeconds = 0.5;

std::string roomName(int n) {
    return "Room" + std::to_string(n);
}

std::string buttonName(int n) {
    return "btn" + std::to_string(n);
}

std::string where() {
    return std::to_string(cMapStatus::currentPyramid) + "-" + std::to_string(cMapStatus::currentFloor);
}

} // namespace

cMap::cMap() : cStandardScene("cMap") {}

// ---- Set-up ---------------------------------------------------------------------------------------------

void cMap::init(const cSceneObject* sceneXML) {
    initStandardScene(sceneXML ? *sceneXML : cSceneData::mapXML);
    cSceneManager::setButtonCallback([this](const std::string& id) { sceneButtonPressed(id); });
    // Starts from a fresh scroll, so no drag or fling of an earlier visit moves the new map.
    scroll = cMapScroll{};
    bNextPyramidMessage_ = false;
    loadMapData();
    if (auto border = cSceneManager::getSpriteLayer("BorderHolder")) {
        // The border must not take touches meant for the map.
        border->setTouchable(false);
    }
    // A kept map comes back with a new scene file: the map of its last visit goes with the old one.
    if (sprMap) {
        // Done while sprMap and totalRooms still describe the old map, since the buttons whose
        // tweens must stop are found through both.
        stopMapTweens();
        sprMap->removeEventListener(platform::Event::TOUCH, touchListener_);
        sprMap->removeFromParent();
    }
    sprMap = std::make_shared<zelSprite>();
    // The picture goes in first, so the rooms, hallways and buttons added later are drawn above
    // it.
    sprMap->addChild(cMapPicture::build());
    if (auto holder = cSceneManager::getSpriteLayer("MapHolder")) {
        holder->setTouchable(true);
        holder->addChild(sprMap);
    }
    // A starting place only: setupPyramid moves the map onto a room whenever that room exists.
    sprMap->setX(cMapGrid::SCREEN_CENTRE_X);
    sprMap->setY(cMapGrid::SCREEN_CENTRE_Y);
    // A touch that begins on the map or on one of its buttons starts a drag; its end, wherever it ends,
    // lets the map go.
    sprMap->setTouchable(true);
    // The returned handle is kept because destroy and the next init need it to remove this
    // listener.
    touchListener_ = sprMap->addEventListener(platform::Event::TOUCH, [this](platform::Event& e) { onMapTouch(e); });
    showAdBar();
    setupPyramid();
}

// Builds the floor named by cMapStatus and brings the map to the frontier, by a pan after a passed
// level and at once otherwise. It adds to sprMap without clearing it, so on a map that already
// holds a floor clearPyramid must run first.
void cMap::setupPyramid() {
    currentButton = nullptr;
    createRooms();
    if (bPassedLevel) {
        moveToNextRoom();
    } else {
        // Without a fresh pass the room being played is set to the frontier as well.
        cMapStatus::currentRoom = cMapStatus::room();
        moveToRoom(cMapStatus::room());
    }
    // Used up here, so the next set-up does not pan again for the same win.
    bPassedLevel = false;
    zelTimer::reset();
}

// Goes through the floor's rooms once, adding for each the room, the hallway that leads to it and
// its button, in that drawing order. The names given here are how the other methods find rooms and
// buttons again.
void cMap::createRooms() {
    const cMapGrid::Floor floor =
        cMapGrid::place(cMapGrid::floorCells(cMapStatus::currentPyramid, cMapStatus::currentFloor));
    totalRooms = floor.totalRooms;
    const std::int32_t frontier = cMapStatus::room();
    const Settings& settings = Settings::getInstance();
    const std::string pyramid = std::to_string(cMapStatus::currentPyramid);
    const std::string floorId = std::to_string(cMapStatus::currentFloor);
    std::size_t hallway = 0;
    for (const cMapGrid::RoomSpot& spot : floor.rooms) {
        auto room = std::make_shared<zelSprite>("room_down", true);
        room->setName(roomName(spot.room));
        room->setX(spot.x);
        room->setY(spot.y);
        sprMap->addChild(room);
        // Hallways are taken in step with the rooms, so their list must follow the room order. If
        // the first one leads to room 2, room 1 adds none and room 2 takes hallways[0].
        if (hallway < floor.hallways.size() && floor.hallways[hallway].toRoom == spot.room) {
            const cMapGrid::Hallway& h = floor.hallways[hallway++];
            auto joint = std::make_shared<zelSprite>("hallway", true);
            joint->setX(h.x);
            joint->setY(h.y);
            joint->setRotation(h.rotation);
            sprMap->addChild(joint);
        }
        const cMapGrid::Button look =
            cMapGrid::buttonFor(settings.getPyramidLocationData(pyramid, floorId, std::to_string(spot.room), "type"),
                                cMapStatus::currentPyramid);
        auto button = std::make_shared<zelButton>(look.texture, look.texture, look.texture);
        button->identifier = buttonName(spot.room);
        button->setName(button->identifier);
        button->cbFunc = [this](const std::string& id) { sceneButtonPressed(id); };
        // The scale is set before the width and height are read for the corner below; keep that
        // order.
        button->setScaleX(look.scale);
        button->setScaleY(look.scale);
        button->setX(cMapGrid::buttonCorner(spot.x, button->width()));
        button->setY(cMapGrid::buttonCorner(spot.y, button->height()));
        // A button hidden here is shown later by fadeInRoomButton, which ignores those already
        // visible.
        button->setVisible(cMapGrid::buttonShown(spot.room, frontier));
        sprMap->addChild(button);
    }
}

// Empties the map for another floor but keeps the sprite, its picture and its touch listener. It
// needs sprMap to exist. Room and button names repeat from floor to floor, so anything left behind
// could be found in place of the new floor's.
void cMap::clearPyramid() {
    stopMapTweens();
    currentButton = nullptr;
    for (int n = 1; n <= totalRooms; ++n) {
        if (auto button = roomButton(n)) {
            button->destroy();
            button->removeFromParent();
        }
    }
    // Everything else but the map picture: rooms, hallways and the glow of the last revealed button (its
    // particles go back to the pool).
    for (int i = sprMap->numChildren() - 1; i >= 0; --i) {
        auto child = sprMap->getChildAt(i);
        if (child->name() == cMapPicture::NAME) {
            continue;
        }
        if (auto* particle = dynamic_cast<cParticle*>(child.get())) {
            cParticlePool::killParticle(particle);
        } else {
            sprMap->removeChildAt(i);
        }
    }
    // Reset last, because both the tween stop and the button loop above count up to it.
    totalRooms = 0;
}

// Null before the first map is built and for a number that has no button on this floor.
std::shared_ptr<zelButton> cMap::roomButton(int n) const {
    return sprMap ? sprMap->getChildButtonByName(buttonName(n)) : nullptr;
}

// ---- Centring, the pan and the reveal -------------------------------------------------------------------

void cMap::moveToRoom(int r) {
    auto room = sprMap->getChildSpriteByName(roomName(r));
    // An unknown room leaves the map where it is and reveals nothing.
    if (!room) {
        return;
    }
    const cMapScroll::Point at = cMapScroll::centreOn(room->x(), room->y());
    sprMap->setX(at.x);
    sprMap->setY(at.y);
    // The scroll is given the same place as the sprite, so later drags start from where the map
    // really stands.
    scroll.jumpTo(at);
    fadeInRoomButton(r);
}

// Jumps to the room just passed, then pans to the new frontier and reveals its button only when
// the pan has ended.
void cMap::moveToNextRoom() {
    const std::int32_t frontier = cMapStatus::room();
    // At frontier 1 there is no room 0, so this call does nothing and the pan starts from the
    // map's present place.
    moveToRoom(frontier - 1);
    auto room = sprMap->getChildSpriteByName(roomName(frontier));
    if (!room) {
        return;
    }
    const cMapScroll::Point to = cMapScroll::centreOn(room->x(), room->y());
    // The scroll already holds the end of the pan while the sprite is still on its way; update
    // leaves the sprite to the tween until then.
    scroll.jumpTo(to);
    platform::debugLog("map: " + where() + " pans from room " + std::to_string(frontier - 1) + " to room " +
                       std::to_string(frontier));
    platform::Juggler::instance().tween(sprMap, kPanSeconds, {{"x", to.x}, {"y", to.y}}, "easeOutCubic", 0,
                                        bound([this, frontier] { fadeInRoomButton(frontier); }));
}

void cMap::fadeInRoomButton(int n) {
    auto button = roomButton(n);
    // Leaving on a visible button keeps the fade, the sound and the glow to one time for each
    // reveal.
    if (!button || button->visible()) {
        return;
    }
    button->setVisible(true);
    // Made visible but fully transparent, so the tween can bring it in from nothing.
    button->setAlpha(0);
    if (auto* parent = button->parent()) {
        cParticleEffects::makeRoomForMapButtonParticles(*parent);
    }
    platform::Juggler::instance().tween(button, kRevealSeconds, {{"alpha", 1}}, "linear");
    if (cSoundManager::instance) {
        // Delayed by the length of the fade, so the sound comes as the button reaches full
        // strength.
        cSoundManager::instance->playDelayedSfx("reveal_map_level", kRevealSeconds);
    }
    // From here on update spawns the glow at this button; one revealed later takes its place.
    currentButton = button;
    platform::debugLog("map: " + where() + " room " + std::to_string(n) + " revealed");
}

// Stops the pan and the button fades where they are. The map stays at the point it reached.
void cMap::stopMapTweens() {
    if (!sprMap) {
        return;
    }
    platform::Juggler& juggler = platform::Juggler::instance();
    juggler.removeTweens(sprMap.get());
    for (int n = 1; n <= totalRooms; ++n) {
        if (auto button = roomButton(n)) {
            juggler.removeTweens(button.get());
            // A fade cut short would leave its button partly transparent, so each one is put back
            // to full.
            button->setAlpha(1);
        }
    }
}

// ---- Drag and fling -------------------------------------------------------------------------------------

void cMap::onMapTouch(platform::Event& event) {
    // The cast relies on this handler being registered for TOUCH events only.
    auto& touchEvent = static_cast<platform::TouchEvent&>(event);
    if (touchEvent.touches().empty()) {
        return;
    }
    // Only the first touch is looked at, so further fingers do not start a drag of their own.
    const platform::Touch& touch = touchEvent.touches().front();
    if (touch.phase == platform::TouchPhase::Began) {
        // The pointer as the touch has it: the frame's pointer is written after the map has heard of it.
        scroll.startDrag(touch.globalX, touch.globalY, sprMap->x(), sprMap->y());
    } else if (touch.phase == platform::TouchPhase::Ended) {
        // Moves between the beginning and the end are not handled here: update follows the pointer
        // each frame.
        scroll.release();
    }
}

void cMap::update(double dt) {
    if (!sprMap) {
        return;
    }
    // The scroll takes in the pointer first; endFrame then gives a place for the sprite, or
    // nothing when it is to stay.
    scroll.update(zelMouse::x, zelMouse::y, dt);
    // While the pan runs the map is the tween's; a drag made meanwhile takes effect when it ends.
    if (const auto at = scroll.endFrame(platform::Juggler::instance().containsTweens(sprMap.get()))) {
        sprMap->setX(at->x);
        sprMap->setY(at->y);
    }
    // A button already taken off the map has no parent and gives off no particles.
    if (currentButton && currentButton->parent()) {
        spawnMapButtonParticles(dt, *currentButton);
    }
}

void cMap::engineResumed() {
    cStandardScene::engineResumed();
    // The touch may have ended while the engine was paused, so a drag still open is closed here.
    // The velocity is cleared after the release, so the map stands still and does not fling.
    if (scroll.bDragging) {
        scroll.release();
        scroll.mapVelocity = {0, 0};
    }
}

// ---- Room buttons, messages, Back -----------------------------------------------------------------------

void cMap::showMessage(const std::string& header, const std::string& body, void (cMap::*onClose)(const std::string&)) {
    // The member function passed as onClose runs when the message closes and gets the identifier
    // of what closed it.
    setupConfirmation(cLanguage::getText(header), cLanguage::getText(body),
                      bound([this, onClose](const std::string& id) { (this->*onClose)(id); }), nullptr,
                      zelMain::displayWidth / 2, zelMain::displayHeight / 2);
}

void cMap::closeMessage(const std::string& identifier) {
    closeConfResume(identifier);
}

// Offers the press to the base, then to the close button, and then reads it as a room. For a room,
// cMapRoomPress decides the outcome and this method carries it out.
bool cMap::sceneButtonPressed(const std::string& identifier) {
    if (cStandardScene::sceneButtonPressed(identifier)) {
        return true;
    }
    if (identifier == "btnClose") {
        requestState(cState::MENU);
        return true;
    }
    const std::optional<int> room = cMapRoomPress::roomOfButton(identifier);
    // Not a room's button either: the press is reported as unhandled.
    if (!room) {
        return false;
    }
    const cMapRoomPress::Outcome press = cMapRoomPress::press(*room);
    platform::debugLog("map: " + where() + " room " + std::to_string(*room) + " (" + press.type + ") pressed");
    // These fields are static and outlive a visit, so they are set anew on each room press, before
    // any state that may read them is requested.
    cPrePlay::levelName = press.levelName;
    cPrePlay::levelCost = 0;
    cPrePlay::bPresetPowerupPrices = false;
    cPrePlay::bCustomLayouts = false;
    // Holds only for the requests made in the switch, so the map is kept while the next screen
    // runs. It is cleared again below, whichever case was taken.
    cState::bPreserveState = true;
    switch (press.action) {
    case cMapRoomPress::Action::PrePlay:
        requestState(cState::PRE_PLAY);
        break;
    case cMapRoomPress::Action::PayGate:
        requestState(cState::PAYGATE);
        break;
    case cMapRoomPress::Action::Refused:
        showMessage(press.header, press.body);
        break;
    case cMapRoomPress::Action::FloorChanged:
        // The old floor must go before the new one is built on the same sprite.
        clearPyramid();
        setupPyramid();
        break;
    case cMapRoomPress::Action::NextPyramid:
        // Remembered so that Back can continue to the next pyramid as well, not just the message's
        // own button.
        bNextPyramidMessage_ = true;
        showMessage(press.header, press.body, &cMap::continueToNextPyramid);
        break;
    case cMapRoomPress::Action::Complete:
        // The adventure is over: the map is let go, not kept behind the complete screen.
        cState::bPreserveState = false;
        requestState(cState::COMPLETE);
        break;
    case cMapRoomPress::Action::None:
        break;
    }
    cState::bPreserveState = false;
    return true;
}

// Reached from the message's button or from Back. It closes the message, saves the map data and
// then rebuilds the map from cMapStatus.
void cMap::continueToNextPyramid(const std::string& identifier) {
    cState::bPreserveState = false;
    // Cleared first, so a later Back is no longer taken for an answer to this message.
    bNextPyramidMessage_ = false;
    closeConfResume(identifier);
    saveMapData();
    clearPyramid();
    setupPyramid();
}

bool cMap::backPressed() {
    // The next pyramid's message moves on however it closes.
    if (bNextPyramidMessage_ && confirmation && confirmation->visible()) {
        continueToNextPyramid();
        return true;
    }
    if (cStandardScene::backPressed()) {
        return true;
    }
    requestState(cState::MENU);
    return false;
}

// ---- Leaving --------------------------------------------------------------------------------------------

void cMap::preserveDestroy() {
    // The map is kept with its rooms and listener. Stopping the tweens, the drag and the fling
    // means it stands still when it is shown again.
    hideAdBar();
    stopMapTweens();
    scroll.bDragging = false;
    scroll.mapVelocity = {0, 0};
}

void cMap::preserveRestore() {
    showAdBar();
}

void cMap::destroy() {
    hideAdBar();
    stopMapTweens();
    if (sprMap) {
        // The listener captures this scene, so it must not stay on the sprite after the scene is
        // gone. sprMap itself is still held; the next init takes it off and replaces it.
        sprMap->removeEventListener(platform::Event::TOUCH, touchListener_);
        sprMap->setTouchable(false);
    }
    // Ends the glow: without a current button, update spawns no more particles.
    currentButton = nullptr;
}
