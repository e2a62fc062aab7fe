// The Layouts chooser's level buttons: how one is built (background, name, picture, best score, lock), the
// cache that keeps them for the whole run, their locks and the best-score refresh.
#include "framework/display/zelImage.h"
#include "framework/display/zelSprite.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "framework/utils/cNumbers.h"
#include "src/Settings.h"
#include "src/cMapStatus.h"
#include "src/core/cMain.h"
#include "src/deck/cPresetRender.h"
#include "src/rand/SeededRand.h"
#include "src/scenes/menus/cSolitaireSelect.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLabelWidth = 200;
constexpr double kLabelHeight = 30;
constexpr double kLabelX = 2;
constexpr double kNameY = 2;
constexpr double kScoreY = 130;
constexpr int kLabelSize = 28;
constexpr double kMiniatureScale = 0.2;
constexpr double kMiniatureY = 40;
// Adjacent columns in buildPage start 198 units apart, so a button held to this width leaves a gap
// of 10.5 before the next one.
constexpr double kMostWidth = 187.5;
// The panel's frame leaves its dark strips this much room across: a text that would reach into the frame
// is drawn smaller, in the middle of its strip.
constexpr double kStripRoom = 184;

void setLabelText(zelQuadBatch& l, const std::string& text) {
    l.setTextWithin(text, kStripRoom, "center", "top", kLabelSize, "center");
}

std::shared_ptr<zelQuadBatch> label(const std::string& name, double y, const std::string& text) {
    auto l = std::make_shared<zelQuadBatch>(static_cast<int>(kLabelWidth), static_cast<int>(kLabelHeight),
                                            cFontManager::fntStandardHalf.get());
    // getChildByName looks for this name: the score refresh finds its label as "scoretext", and
    // without that name it would return with the old score still shown.
    l->setName(name);
    l->identifier = name;
    l->setPos(kLabelX, y);
    l->setDefaults("center", "top", kLabelSize);
    setLabelText(*l, text);
    return l;
}

// A picture centred on the background.
std::shared_ptr<zelImage> centred(const std::string& linkage, const zelImage& background) {
    auto picture = std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder(linkage));
    picture->setName(linkage);
    // Truncation keeps the picture on whole units: a 45 wide picture on a 180 wide background
    // lands at 67, not 67.5.
    picture->setX(std::trunc((background.width() - picture->width()) / 2));
    picture->setY(std::trunc((background.height() - picture->height()) / 2));
    return picture;
}

bool completed(std::int32_t mapid) {
    const auto& list = cMapStatus::completedPresets;
    return std::find(list.begin(), list.end(), mapid) != list.end();
}

// The lock follows the adventure's list of completed layouts: on while the level's room is neither passed
// nor bought, off once it is.
void syncLock(zelSprite& button, std::int32_t mapid) {
    const bool locked = mapid != 0 && !completed(mapid);
    auto lock = button.getChildByName("lock");
    // A lock that already agrees with the progress is left alone, which spares an unflatten and a
    // flatten when a page is merely shown again.
    if (locked == (lock != nullptr)) {
        return;
    }
    // A flattened sprite is drawn from a stored picture of its children, so the lock is added or
    // removed between unflatten and flatten for the change to show.
    button.unflatten();
    if (lock) {
        lock->removeFromParent();
    } else if (auto background = std::dynamic_pointer_cast<zelImage>(button.getChildByName("layout_button"))) {
        auto picture = centred("lock", *background);
        picture->setName("lock");
        button.addChild(picture);
    }
    button.flatten();
}

std::string levelName(int group, std::int32_t id) {
    if (group == cSolitaireSelect::PRESET) {
        return cLanguage::getText("preset_level", id);
    }
    return Settings::getInstance().getSolitaireLevelNameById(cSolitaireSelect::groupName[1], std::to_string(id));
}

// A level button, built the one time: the node "Level<id>" at the origin, flattened, its lock as the map
// progress says, and at most 187.5 wide.
std::shared_ptr<zelSprite> buildButton(int group, std::int32_t id, const std::string& layout) {
    auto button = std::make_shared<zelSprite>();
    button->setName("Level" + std::to_string(id));
    auto background = std::make_shared<zelImage>(zelTexture::fromLinkageOrPlaceholder("layout_button"));
    background->setName("layout_button");
    button->addChild(background);
    // The name also keys the saved best score read below, so the text levelName returns is what
    // ties a level to its record.
    const std::string name = levelName(group, id);
    button->addChild(label("nametext", kNameY, name));
    if (group == cSolitaireSelect::RANDOM) {
        cPresetRender::renderLevel(layout, kMiniatureScale, *button, 0, kMiniatureY, id);
    } else {
        button->addChild(centred("preset_layout", *background));
    }
    const double best = cMain::loadSolitaireScore(cSolitaireSelect::groupName[static_cast<std::size_t>(group)], name);
    button->addChild(label("scoretext", kScoreY, cSolitaireSelect::bestScoreText(best)));
    button->flatten();
    // The width is taken with all parts but the lock in place, since a wide picture can stretch
    // it. One factor serves both axes to keep the proportions: a width of 250 gives 187.5 / 250 =
    // 0.75.
    if (button->width() > kMostWidth) {
        const double scale = kMostWidth / button->width();
        button->setScaleX(scale);
        button->setScaleY(scale);
    }
    return button;
}

} // namespace

std::array<std::vector<std::shared_ptr<zelSprite>>, 10> cSolitaireSelect::levelSpr;

std::vector<std::uint32_t> cSolitaireSelect::makeSeeds() {
    SeededRand generator(SEED_OF_SEEDS);
    std::vector<std::uint32_t> out(PRESET_DEALS);
    // Each seed is the generator's next output, so the order of the calls decides which deal gets
    // which seed, and the fixed start gives the same 120 seeds on each call.
    for (auto& seed : out) {
        seed = generator.int32();
    }
    return out;
}

std::int32_t cSolitaireSelect::levelMapId(int group, std::int32_t id) {
    const std::string& text =
        Settings::getInstance().getSolitaireLevelMapId(groupName[static_cast<std::size_t>(group)], std::to_string(id));
    return cNumbers::truncSaturate(cNumbers::toNumber(text));
}

std::int32_t cSolitaireSelect::levelCount(int group) {
    if (group == PRESET) {
        return PRESET_DEALS;
    }
    return static_cast<std::int32_t>(Settings::getInstance().getSolitaireGroupLevelNames(groupName[1]).size());
}

std::string cSolitaireSelect::bestScoreText(double score) {
    return cLanguage::getText("best_score", cMain::addCommas(score));
}

void cSolitaireSelect::clearCache() {
    for (auto& list : levelSpr) {
        for (const auto& button : list) {
            if (button) {
                // A button on an open page is also held by its layer, so it is taken out there
                // first; clearing the list alone would leave it on screen.
                button->removeFromParent();
            }
        }
        list.clear();
    }
}

std::shared_ptr<zelSprite> cSolitaireSelect::cachedButton(int group, std::int32_t id) const {
    const auto& list = levelSpr[static_cast<std::size_t>(group)];
    return id >= 1 && static_cast<std::size_t>(id) <= list.size() ? list[static_cast<std::size_t>(id - 1)] : nullptr;
}

// Entry i of onPage_ belongs to entry i of tapListeners_. The handler captures this chooser while
// the button lives on in the static cache, so a handler left behind could call a destroyed
// chooser, and a page shown twice would answer one tap twice.
void cSolitaireSelect::takeButtonsOff() {
    for (std::size_t i = 0; i < onPage_.size(); ++i) {
        onPage_[i]->removeEventListener("mouse_click", tapListeners_[i]);
        onPage_[i]->removeFromParent();
    }
    onPage_.clear();
    tapListeners_.clear();
}

void cSolitaireSelect::buildPage() {
    takeButtonsOff();
    if (buttonIndex < 0 || !interfaceLayer) {
        return;
    }
    const Settings& settings = Settings::getInstance();
    auto& cache = levelSpr[static_cast<std::size_t>(buttonIndex)];
    // Pages count from 0 and ids from 1: page 2 starts at 2 * 12 + 1 = 25 and ends at 36. Numbered
    // deals get no existence check below, so currentPage must stay within 0 to 9 for them.
    const std::int32_t first = currentPage * static_cast<std::int32_t>(itemsPerPage) + 1;
    int placed = 0;
    for (std::int32_t id = first; id < first + static_cast<std::int32_t>(itemsPerPage); ++id) {
        std::string layout;
        if (buttonIndex == RANDOM) {
            layout = settings.getSolitaireLevelValueById(currentGroupName, std::to_string(id));
            if (layout.empty()) {
                continue; // no such level: the next button takes its place
            }
        }
        // Opening a later page first leaves null slots before it: id 25 grows an empty list to 25
        // entries. The reference taken next stays valid because the list is not resized again in
        // this round.
        if (cache.size() < static_cast<std::size_t>(id)) {
            cache.resize(static_cast<std::size_t>(id));
        }
        std::shared_ptr<zelSprite>& button = cache[static_cast<std::size_t>(id - 1)];
        if (!button) {
            button = buildButton(buttonIndex, id, layout);
            // Four columns at x 122, 320, 518 and 716, three rows at y 60, 210 and 360: the sixth
            // button has placed = 5 and goes to 320, 210. A cached button keeps the place it got
            // here.
            button->setX(122 + std::trunc((placed % 4) * 360 * 0.55));
            button->setY(60 + 150 * (placed / 4));
        }
        // Done for cached buttons too, as the room may have been passed or bought since the button
        // was built.
        syncLock(*button, levelMapId(buttonIndex, id));
        ++placed;
        button->setTouchable(true);
        tapListeners_.push_back(
            button->addEventListener("mouse_click", [this, id](platform::Event&) { levelPressed(id); }));
        onPage_.push_back(button);
        interfaceLayer->addChild(button);
    }
    if (pageText) {
        pageText->setText(std::to_string(currentPage + 1) + " / " + std::to_string(pages));
    }
}

void cSolitaireSelect::updateSolitaireScoreOnButton(const std::string& group, double newScore) {
    const auto found = std::find(groupName.begin(), groupName.end(), group);
    if (found == groupName.end()) {
        return;
    }
    const auto& list = levelSpr[static_cast<std::size_t>(found - groupName.begin())];
    // The level is the one last tapped, not an argument, so currentLevelId must still name the
    // level whose score changed; 0, or an id beyond the built list, is ignored.
    if (currentLevelId < 1 || static_cast<std::size_t>(currentLevelId) > list.size()) {
        return;
    }
    const auto& button = list[static_cast<std::size_t>(currentLevelId - 1)];
    auto score = button ? std::dynamic_pointer_cast<zelQuadBatch>(button->getChildByName("scoretext")) : nullptr;
    if (!score) {
        return;
    }
    button->unflatten();
    setLabelText(*score, bestScoreText(newScore));
    button->flatten();
}
