/*
 * Moves the help screen between pages by cross-fading, with currentCategory (empty for the
 * chooser) and page recording where the player is. A button press reaches sceneButtonPressed,
 * which pairs a zoomOut of the old page with a zoomIn of the new one. zoomIn delays its tweens by
 * one FADE, so the old page is gone before the new one appears, and it moves currentCategory and
 * page on at once. It also lists the new page's arrows, which update then swings each frame. init
 * has to run first, because the lookups search the layers it builds.
 */
#include "src/scenes/menus/cHelp.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelSprite.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/tween/Juggler.h"
#include "services/facade/DARavevEDI.h"
#include "src/common/cSceneData.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/rand/cSystemRandom.h"

#include <cmath>
#include <numbers>

namespace {

const char* const kCategories[] = {"classic", "adventure", "preset"};

platform::Juggler& juggler() {
    return platform::Juggler::instance();
}

} // namespace

cHelp::cHelp() : cStandardScene("cHelp") {}

void cHelp::init(const cSceneObject* sceneXML) {
    initStandardScene(sceneXML ? *sceneXML : cSceneData::helpXML);
    currentCategory.clear();
    page = 1;
    arrows.clear();
    // The keys are raw sprite pointers: after a second init a new arrow could have the address of
    // an old one and would inherit its rest position.
    restOf_.clear();
    zelBitmapFont* half = cFontManager::fntStandardHalf.get();
    cSceneManager::setButtonText({{"btnClassic", cLanguage::getText("btnClassic"), half},
                                  {"btnAdventure", cLanguage::getText("btnAdventure"), half},
                                  {"btnLayouts", cLanguage::getText("btnLayouts"), half},
                                  {"btnMenu", cLanguage::getText("main_menu"), half},
                                  {"btnPrevPage", cLanguage::getText("prev"), half},
                                  {"btnNextPage", cLanguage::getText("next"), half},
                                  {"btnReturn", cLanguage::getText("back"), half}});
    // The standard buttons (the chooser's, Back and Main Menu) read alike, and so do Prev and Next.
    std::vector<zelButton*> standard, paging;
    if (cSceneManager::buttons) {
        for (const auto& b : *cSceneManager::buttons) {
            const std::string& id = b->identifier;
            if (id == "btnPrevPage" || id == "btnNextPage") {
                paging.push_back(b.get());
            } else if (id == "btnClassic" || id == "btnAdventure" || id == "btnLayouts" || id == "btnMenu" ||
                       id == "btnReturn") {
                standard.push_back(b.get());
            }
        }
    }
    zelButton::captionAlike(standard);
    zelButton::captionAlike(paging);
    logo = cSceneManager::getSpriteLayer("logo");
    // The categories are hidden, and a page shows only once it is shown (the file may lay them on one spot).
    for (const char* category : kCategories) {
        if (auto layer = categoryLayer(category)) {
            layer->setVisible(false);
            // Counting stops at the first missing number, so a category's pages have to be
            // numbered without a gap. With page1, page2 and page4, the last would not be made
            // transparent here, and Next would not reach it.
            for (std::int32_t n = 1; auto shown = pageLayer(category, n); ++n) {
                shown->setAlpha(0);
            }
        }
    }
    cSceneManager::setButtonCallback([this](const std::string& id) { sceneButtonPressed(id); });
    showAdBar(227, 605);
    bClippedForBannerAd = true;
}

void cHelp::destroy() {
    bClippedForBannerAd = false;
    arrows.clear();
    hideAdBar();
    if (DARavevEDI::isIPad()) {
        DARavevEDI::destroyBannerAd();
    }
}

void cHelp::preserveDestroy() {
    // Only the ad bar goes. Category, page and arrows are left as they are, so preserveRestore has
    // just the bar to bring back.
    hideAdBar();
}

void cHelp::preserveRestore() {
    showAdBar(227, 655);
}

// ---- The parts of the scene ------------------------------------------------------------------------------

std::shared_ptr<zelSprite> cHelp::categoryLayer(const std::string& category) const {
    // An empty name gives null, so zoomIn can look up currentCategory without first asking whether
    // a category is open.
    return interfaceLayer && !category.empty() ? interfaceLayer->getChildSpriteByName(category) : nullptr;
}

std::shared_ptr<zelSprite> cHelp::pageLayer(const std::string& category, std::int32_t pageNum) const {
    const std::string name = "page" + std::to_string(pageNum);
    // The chooser has a single page, directly under interfaceLayer; a request for its page 2 gives
    // null.
    if (category.empty()) {
        return pageNum == 1 && interfaceLayer ? interfaceLayer->getChildSpriteByName(name) : nullptr;
    }
    auto layer = categoryLayer(category);
    return layer ? layer->getChildSpriteByName(name) : nullptr;
}

// ---- Buttons -----------------------------------------------------------------------------------------------

bool cHelp::backPressed() {
    // The base class is asked first, and when it answers true nothing more happens here. Otherwise
    // the menu is requested from inside a category too, where btnReturn would step back to the
    // chooser first.
    if (cStandardScene::backPressed()) {
        return true;
    }
    requestState(cState::MENU);
    return false;
}

bool cHelp::sceneButtonPressed(const std::string& identifier) {
    if (cStandardScene::sceneButtonPressed(identifier)) {
        return true;
    }
    // The Layouts button opens the layer called preset; the other two layers are called like their
    // buttons.
    const std::pair<const char*, const char*> categories[] = {
        {"btnClassic", "classic"}, {"btnAdventure", "adventure"}, {"btnLayouts", "preset"}};
    for (const auto& [id, category] : categories) {
        if (identifier == id) {
            // The chooser's buttons, also a tap that reaches one while its page fades out.
            if (currentCategory.empty() && pageLayer(category, 1)) {
                // zoomIn sets currentCategory immediately, not at the end of the fade, so a second
                // tap during the fade finds it filled and starts nothing.
                zoomOut("", 1, true);
                zoomIn(category, 1, false);
            }
            return true;
        }
    }
    if (identifier == "btnPrevPage" || identifier == "btnNextPage") {
        // One page at a time, and never past the first or the last, however often it is pressed.
        const std::int32_t next = page + (identifier == "btnNextPage" ? 1 : -1);
        // The target is checked before anything fades, since a zoomOut without a matching zoomIn
        // would leave an empty screen. In a category of three pages, Next on page 3 gives 4 and
        // pageLayer finds nothing; Prev on page 1 gives 0 and fails the lower bound.
        if (!currentCategory.empty() && next >= 1 && pageLayer(currentCategory, next)) {
            zoomOut(currentCategory, page, false);
            zoomIn(currentCategory, next, false);
        }
    } else if (identifier == "btnReturn" || identifier == "btnBack") {
        if (currentCategory.empty()) {
            requestState(cState::MENU);
        } else {
            leaveCategory();
        }
    } else if (identifier == "btnMenu") {
        requestState(cState::MENU);
    } else {
        return false;
    }
    return true;
}

void cHelp::leaveCategory() {
    // This order matters: zoomOut needs the current category and page, and zoomIn for the chooser
    // clears the one and sets the other to 1.
    zoomOut(currentCategory, page, false);
    zoomIn("", 1, true);
}

// ---- Hiding and showing pages ------------------------------------------------------------------------------

void cHelp::showCategoryButtons(const std::string& category, std::int32_t pageNum) {
    auto layer = categoryLayer(category);
    if (!layer) {
        return;
    }
    if (auto prev = layer->getChildButtonByName("btnPrevPage")) {
        prev->setVisible(pageNum > 1);
    }
    if (auto next = layer->getChildButtonByName("btnNextPage")) {
        // The last page is recognised by the absence of a following one, so no page count is kept
        // anywhere.
        next->setVisible(pageLayer(category, pageNum + 1) != nullptr);
    }
}

void cHelp::zoomOut(const std::string& category, std::int32_t pageNum, bool bLogo) {
    if (bLogo && logo) {
        juggler().removeTweens(logo.get());
        // The title's y runs between 0, where zoomIn returns it, and minus its own height when it
        // is away.
        juggler().tween(logo, FADE, {{"y", -logo->height()}}, "easeInBack");
    }
    auto shown = pageLayer(category, pageNum);
    if (category.empty()) {
        if (shown) {
            // The chooser page only becomes transparent and stays visible to the display tree, so
            // touch is switched off until zoomIn gives it back.
            shown->setTouchable(false);
        }
    } else {
        showCategoryButtons(category, pageNum);
    }
    if (shown) {
        // A fade-in still waiting on the page must not bring it back over the next one.
        juggler().removeTweens(shown.get());
        juggler().tween(shown, FADE, {{"alpha", 0}}, "linear");
    }
}

void cHelp::zoomIn(const std::string& category, std::int32_t pageNum, bool bLogo) {
    auto shown = pageLayer(category, pageNum);
    // A missing page changes nothing, so currentCategory and page go on naming the page that was
    // shown last.
    if (!shown) {
        return;
    }
    if (bLogo && logo) {
        juggler().removeTweens(logo.get());
        juggler().tween(logo, FADE, {{"y", 0}}, "easeOutBack", FADE);
        // This is still the category being left, because currentCategory is cleared only further
        // down. Its layer is made invisible once the fade ends, which is the state tested when the
        // category is opened again.
        if (auto left = categoryLayer(currentCategory)) {
            juggler().removeTweens(left.get());
            juggler().tween(left, FADE, {{"alpha", 0}}, "linear", 0, [left] { hideCategory(left); });
        }
    }
    if (category.empty()) {
        currentCategory.clear();
        shown->setTouchable(true);
    } else {
        currentCategory = category;
        auto layer = categoryLayer(category);
        // Hidden, or still fading out after a return to the chooser: it fades in (and is not hidden after).
        if (layer && (!layer->visible() || juggler().containsTweens(layer.get()))) {
            // Removing the tweens also cancels the pending hideCategory. A layer caught half faded
            // keeps its alpha and rises from there, while a hidden one starts from 0. When paging
            // within a category the layer is visible and at rest, so this block is skipped.
            juggler().removeTweens(layer.get());
            if (!layer->visible()) {
                layer->setVisible(true);
                layer->setAlpha(0);
            }
            juggler().tween(layer, FADE, {{"alpha", 1}}, "linear", FADE);
        }
        showCategoryButtons(category, pageNum);
    }
    juggler().removeTweens(shown.get());
    shown->setX(512);
    // A page caught partway through its fade-out would otherwise stay half visible during the FADE
    // for which the new tween waits.
    shown->setAlpha(0);
    juggler().tween(shown, FADE, {{"alpha", 1}}, "linear", FADE);
    page = pageNum;
    // update moves only the arrows listed here, so those of the page being left stop where they
    // are while it fades.
    arrows.clear();
    setAllText(*shown);
    for (std::int32_t n = 1;; ++n) {
        auto arrow = shown->getChildSpriteByName("arrow" + std::to_string(n));
        if (!arrow) {
            break;
        }
        // try_emplace stores a position only at the first showing. An arrow at rest at x 100 that
        // was stopped at 107 is listed with 100 again, so it does not drift from visit to visit.
        const auto rest = restOf_.try_emplace(arrow.get(), arrow->x(), arrow->y()).first->second;
        // A random phase within one full turn keeps the arrows from swinging in step.
        arrows.push_back({arrow, rest.first, rest.second, cSystemRandom::next() * 2 * std::numbers::pi});
        if (auto holder = arrow->getChildSpriteByName("textHolder")) {
            // Turning the holder back by the arrow's own angle keeps the number upright: an arrow
            // at 90 degrees gets a holder at -90.
            holder->setRotation(-arrow->rotation());
            if (auto label = std::dynamic_pointer_cast<zelQuadBatch>(holder->getChildByName("text"))) {
                label->setText(std::to_string(n));
            }
        }
    }
}

void cHelp::hideCategory(const std::shared_ptr<zelSprite>& layer) {
    if (layer) {
        layer->setVisible(false);
    }
}

void cHelp::setAllText(zelSprite& pageIn) {
    for (const auto& child : pageIn.children()) {
        if (auto label = std::dynamic_pointer_cast<zelQuadBatch>(child)) {
            // The number label is recognised by its own name together with its parent's, so a
            // label called text elsewhere can still be translated. Names without a language text
            // keep what they show.
            const bool arrowNumber = child->name() == "text" && pageIn.name() == "textHolder";
            if (!arrowNumber && cLanguage::hasText(child->name())) {
                label->setText(cLanguage::getText(child->name()));
            }
        } else if (auto button = std::dynamic_pointer_cast<zelButton>(child)) {
            if (cLanguage::hasText(button->identifier)) {
                button->setText(cLanguage::getText(button->identifier));
            }
        } else if (auto layer = std::dynamic_pointer_cast<zelSprite>(child)) {
            setAllText(*layer);
        }
    }
}

// ---- The arrows ----------------------------------------------------------------------------------------------

void cHelp::moveArrow(cArrow& arrow, double dt) {
    // At 8 radians a second a full swing takes 2 pi / 8, about 0.79 seconds.
    arrow.rad += dt * ARROW_SPEED;
    const double d = std::cos(arrow.rad) * ARROW_REACH;
    const double turn = arrow.sprite->rotation() * std::numbers::pi / 180;
    // The offset is laid along the arrow's angle and measured from the rest point, not from the
    // last position, so rounding cannot add up. With a rotation of 90 degrees and d at 10, x stays
    // at startX and y becomes startY + 10.
    arrow.sprite->setX(arrow.startX + std::cos(turn) * d);
    arrow.sprite->setY(arrow.startY + std::sin(turn) * d);
}

void cHelp::update(double dt) {
    for (cArrow& arrow : arrows) {
        moveArrow(arrow, dt);
    }
}
