// The Layouts chooser's scene: the two views (the group buttons, a group's list), paging, a tap on a level,
// the purchase of a locked one and the hand-off to the pre-play screen.
#include "src/scenes/menus/cSolitaireSelect.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelMain.h"
#include "framework/display/zelSprite.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/tween/Juggler.h"
#include "services/facade/DARavevEDI.h"
#include "src/Settings.h"
#include "src/audio/cSoundManager.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneData.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cDeck.h"
#include "src/rand/SeededRand.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/menus/cPrePlay.h"
#include "src/utils/cEconomyLinks.h"

#include <algorithm>
#include <cmath>

// Leads the player from a group to one of its levels and leaves the choice in class-wide members,
// here and in cPrePlay, for the pre-play screen to read. Opening a group fades its list in over
// the group buttons and builds one page at a time. A tap on an open level goes straight to the
// hand-off, while a locked one first asks for a purchase. buttonIndex ties the steps together: it
// holds the open group, or -1 when there is none, and paging and taps are ignored at -1.
const std::array<std::string, 2> cSolitaireSelect::groupName = {"preset", "random"};
// Chosen in startLevel() and read again by cPrePlay::playPreset(), which builds the generator for
// a preset deal from it. Levels without such a deal leave it at 0.
std::uint32_t cSolitaireSelect::currentSeed = 0;
std::string cSolitaireSelect::currentGroup;
std::string cSolitaireSelect::currentLevelName;
// Filled in by cPrePlay::playPreset() when the game needs a layout, not by this scene.
std::string cSolitaireSelect::currentLayout;
std::int32_t cSolitaireSelect::currentLevelId = 0;

namespace {

constexpr double kFade = 0.25;

// Without a sound manager the call does nothing, so the scene also works silently.
void playSfx(const char* name) {
    if (cSoundManager::instance) {
        cSoundManager::instance->playSfx(name);
    }
}

// A layer fades to an opacity; a fade already under way on it stops where it stands.
void fade(const std::shared_ptr<zelSprite>& layer, double alpha) {
    if (!layer) {
        return;
    }
    // Two fades on one layer would pull its alpha in different directions, for example when the
    // list is closed while it is still appearing.
    platform::Juggler::instance().removeTweens(layer.get());
    platform::Juggler::instance().tween(layer, kFade, {{"alpha", alpha}}, "linear");
}

void setTaps(const std::shared_ptr<zelSprite>& layer, bool on) {
    if (layer) {
        layer->setTouchable(on);
    }
}

} // namespace

cSolitaireSelect::cSolitaireSelect() : cStandardScene("cSolitaireSelect") {
    // The best-score store refreshes the chooser's buttons from now on.
    cEconomyLinks::updateSolitaireScoreOnButton = &cSolitaireSelect::updateSolitaireScoreOnButton;
}

void cSolitaireSelect::init(const cSceneObject* sceneXML) {
    onPage_.clear();
    tapListeners_.clear();
    initStandardScene(sceneXML ? *sceneXML : cSceneData::sSelectXML);
    // Locks follow the latest passes of the adventure.
    cMap::loadMapData();
    // The preset deals take their seeds from here; startLevel() looks them up by level id.
    seeds = makeSeeds();
    groupButtons = cSceneManager::getSpriteLayer("groupButtons");
    listHolder = cSceneManager::getSpriteLayer("listHolder");
    layoutHeader = cSceneManager::getTextPointer("layout_header");
    pageText = cSceneManager::getTextPointer("pageText");
    captionButtons();
    cSceneManager::setButtonCallback([this](const std::string& id) { sceneButtonPressed(id); });
    // The scene opens on the group buttons. An alpha of 0 is also what listShowing() tests, so
    // Back leads to the menu from here.
    if (listHolder) {
        listHolder->setAlpha(0);
    }
    setTaps(listHolder, false);
    setTaps(groupButtons, true);
    // No group is open yet.
    buttonIndex = -1;
    currentPage = 0;
    // One page even without a list, which keeps the upper bound of the clamp in showPage() from
    // falling below 0.
    pages = 1;
    tappedButton.reset();
    showAdBar();
}

void cSolitaireSelect::captionButtons() {
    zelBitmapFont* half = cFontManager::fntStandardHalf.get();
    cSceneManager::setButtonText({{"btnClose", cLanguage::getText("close"), half},
                                  {"btnNext", cLanguage::getText("next"), half},
                                  {"btnPrev", cLanguage::getText("prev"), half}});
    const std::pair<const char*, const char*> groups[] = {{"btnPreset", "preset"}, {"btnRandom", "various"}};
    for (const auto& [id, key] : groups) {
        if (auto button = cSceneManager::getButtonPointer(id)) {
            button->setText(cLanguage::getText(key), half, 32, "center", "center", 0, 76);
        }
    }
}

void cSolitaireSelect::update(double) {}

void cSolitaireSelect::destroy() {
    // The cached buttons leave the interface layer (and forget this chooser) before its layers are released.
    takeButtonsOff();
    // A fade still running would otherwise go on changing a layer after the scene has ended.
    for (const auto& layer : {groupButtons, listHolder}) {
        if (layer) {
            platform::Juggler::instance().removeTweens(layer.get());
        }
    }
    tappedButton.reset();
    hideAdBar();
}

void cSolitaireSelect::preserveDestroy() {
    takeButtonsOff();
    hideAdBar();
}

void cSolitaireSelect::preserveRestore() {
    showAdBar();
}

// Judged by alpha, so it stays true while the list is still fading out. Back pressed during that
// fade runs closeList() again and does not yet go to the menu.
bool cSolitaireSelect::listShowing() const {
    return listHolder && listHolder->alpha() > 0;
}

void cSolitaireSelect::setHeader(const std::string& text) {
    if (layoutHeader) {
        layoutHeader->setText(text);
    }
}

// ---- The two views and paging ---------------------------------------------------------------------------

void cSolitaireSelect::openList(int group) {
    // The group number indexes a two-element array below, so any other value has to stop here.
    if (group != PRESET && group != RANDOM) {
        return;
    }
    buttonIndex = group;
    // The array's order must match the values of PRESET and RANDOM. The resulting name is also the
    // key for the group's settings and is what cPrePlay::gameState() compares.
    currentGroupName = groupName[static_cast<std::size_t>(group)];
    currentGroup = currentGroupName;
    if (listHolder) {
        listHolder->setVisible(true);
    }
    fade(listHolder, 1);
    // Taps change over at once while the fades still run, so the group buttons cannot be pressed
    // under the appearing list.
    setTaps(listHolder, true);
    fade(groupButtons, 0);
    setTaps(groupButtons, false);
    const std::int32_t levels = levelCount(group);
    // An empty group still counts as one page, so showPage() has the valid range 0 to 0.
    pages = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::ceil(levels / itemsPerPage)));
    currentPage = 0;
    setHeader(Settings::getInstance().getSolitaireGroupData(currentGroupName, "description"));
    buildPage();
}

// The page's buttons come off first, then the two layers fade back the other way round from
// openList().
void cSolitaireSelect::closeList() {
    takeButtonsOff();
    fade(groupButtons, 1);
    setTaps(groupButtons, true);
    fade(listHolder, 0);
    // The list takes no taps while it fades out: paging now would put buttons over the groups.
    setTaps(listHolder, false);
    // From here showPage() and levelPressed() do nothing until another group is opened.
    buttonIndex = -1;
    setHeader(cLanguage::getText("select_group"));
}

void cSolitaireSelect::showPage(std::int32_t pageIn) {
    if (buttonIndex < 0) {
        return;
    }
    // Keeps the page within the list. With 3 pages, Next on page 2 asks for 3 and stays on 2, and
    // Prev on page 0 asks for -1 and stays on 0.
    currentPage = std::clamp<std::int32_t>(pageIn, 0, pages - 1);
    buildPage();
}

bool cSolitaireSelect::backPressed() {
    if (cStandardScene::backPressed()) {
        return true;
    }
    // Back takes the same path as the on-screen button, so both close an open list first and leave
    // for the menu from the group view.
    sceneButtonPressed("btnBack");
    return false;
}

bool cSolitaireSelect::sceneButtonPressed(const std::string& identifier) {
    if (cStandardScene::sceneButtonPressed(identifier)) {
        return true;
    }
    if (identifier == "btnPreset" || identifier == "btnRandom") {
        openList(identifier == "btnPreset" ? PRESET : RANDOM);
    } else if (identifier == "btnClose" || identifier == "btnBack") {
        // One step back at a time: from the list to the groups, and from the groups to the menu.
        if (listShowing()) {
            closeList();
        } else {
            requestState(cState::MENU);
        }
    } else if (identifier == "btnNext") {
        showPage(currentPage + 1);
    } else if (identifier == "btnPrev") {
        showPage(currentPage - 1);
    } else {
        return false;
    }
    return true;
}

// ---- A level ----------------------------------------------------------------------------------------------

void cSolitaireSelect::levelPressed(std::int32_t id) {
    // Ignores a tap that arrives after the list was closed, when there is no group to look the
    // level up in.
    if (buttonIndex < 0) {
        return;
    }
    playSfx("mouse_click");
    currentLevelId = id;
    tappedButton = cachedButton(buttonIndex, id);
    // The lock picture on the button is itself the sign that the level is locked; no separate flag
    // is consulted here.
    if (tappedButton && tappedButton->getChildByName("lock")) {
        // Remembered now because the purchase happens later, in buyLevel(), once the player has
        // answered.
        unlockId = levelMapId(buttonIndex, id);
        setupConfirmation(
            cLanguage::getText("locked"), cLanguage::getText("locked_body"),
            [this](const std::string&) { closeConfResume(); }, [this](const std::string&) { buyLevel(); },
            zelMain::displayWidth / 2, zelMain::displayHeight / 2, "no_thanks", "unlock_now");
        return;
    }
    startLevel(id);
}

// Runs when the player agrees to unlock. The question is closed first, because the branches below
// may open another dialog. A successful purchase does not start the level; the player taps it
// again, and without its lock it then starts.
void cSolitaireSelect::buyLevel() {
    closeConfResume();
    if (cMain::canAfford(UNLOCK_PRICE)) {
        if (tappedButton) {
            if (auto lock = tappedButton->getChildByName("lock")) {
                // The button is drawn from a flattened image, so it has to be opened up before the
                // lock is removed and flattened again afterwards, or the old picture would remain.
                tappedButton->unflatten();
                lock->removeFromParent();
                tappedButton->flatten();
            }
        }
        // The level unlocked (the adventure's progress) and the coins taken, both or neither.
        const std::int32_t id = unlockId;
        // The id is captured by value, so the callback does not depend on unlockId keeping its
        // value.
        cMain::saveWithProgress(cMap::mapSharedObjectString, -UNLOCK_PRICE, 0, [id] {
            auto& list = cMapStatus::completedPresets;
            // An id of 0 is not recorded, and a level already in the list is not added twice.
            if (id != 0 && std::find(list.begin(), list.end(), id) == list.end()) {
                list.push_back(id);
            }
            cMap::saveMapData();
            return true;
        });
        refreshWallet();
        playSfx("purchase");
    } else if (DARavevEDI::isInAppStoreAvailable()) {
        showCoinsBox();
    } else {
        setupConfirmation(
            cLanguage::getText("sorry"), cLanguage::getText("not_enough_coins"),
            [this](const std::string&) { closeConfResume(); }, nullptr, zelMain::displayWidth / 2,
            zelMain::displayHeight / 2);
    }
}

void cSolitaireSelect::startLevel(std::int32_t id) {
    // Level ids start at 1 and the array at 0, so level 1 takes seeds[0]. An id outside 1 to
    // PRESET_DEALS gets 0 instead of reading past the array.
    currentSeed = id >= 1 && id <= PRESET_DEALS ? seeds[static_cast<std::size_t>(id - 1)] : 0;
    // Preset deals are named from a translated pattern with their number, the others from the
    // settings of their group.
    currentLevelName = buttonIndex == PRESET
                           ? cLanguage::getText("preset_level", id)
                           : Settings::getInstance().getSolitaireLevelNameById(currentGroupName, std::to_string(id));
    // These members are class-wide because the pre-play screen reads them during its own set-up.
    // They must all be in place before PRE_PLAY is requested at the end.
    cPrePlay::levelName = currentLevelName;
    cPrePlay::groupName = currentGroupName;
    // Zero-based, unlike the id. Level 2 of the random group becomes index 1, for which
    // cPrePlay::gameState() answers GAME_52.
    cPrePlay::index = id - 1;
    cPrePlay::bCustomLayouts = true;
    // The pre-play screen shows a cost of 0 as free.
    cPrePlay::levelCost = 0;
    if (buttonIndex == PRESET) {
        cDeck::rand = std::make_shared<SeededRand>(currentSeed);
        // Preset deals use the regular power-up prices and the random group uses the reduced keys;
        // cPrePlay::offerPrice() reads this flag.
        cPrePlay::bPresetPowerupPrices = false;
    } else {
        // Clears the generator of a preset deal chosen earlier, so that its seed does not carry
        // over to this level.
        cDeck::rand = nullptr;
        cPrePlay::bPresetPowerupPrices = true;
    }
    requestState(cState::PRE_PLAY);
}
