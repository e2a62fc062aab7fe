// The layout editor: its table of 104 cards, the selection, the editing operations, the drag modes, the keys
// and the export of the table as a layout string.
#include "src/scenes/games/cEditGame.h"

#include "framework/display/zelBlendMode.h"
#include "framework/display/zelButton.h"
#include "framework/display/zelMain.h"
#include "framework/display/zelMouse.h"
#include "framework/events/zelEvent.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "platform/runtime/KeyNames.h"
#include "platform/runtime/NativeStage.h"
#include "services/facade/DARavevEDI.h"
#include "src/common/cSceneManager.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/deck/cLayoutString.h"

#include <algorithm>
#include <cstdlib>

// Static, so the selection belongs to no single scene object; init and destroy both empty it,
// which also lets go of its shared pointers to the table's cards.
std::vector<cBaseCardGame::CardPtr> cEditGame::selected;
bool cEditGame::bShiftDown = false;

// Unset, empty and exactly "0" count as off; any other text turns the switch on, even "false" or
// "00".
bool cEditGame::developerMode() {
    const char* value = std::getenv("ZENDRAL_DEVELOPER");
    return value && *value && std::string_view(value) != "0";
}

cEditGame::cEditGame() : cBaseCardGame("cEditGame") {}

// ---- The scene ---------------------------------------------------------------------------------------------

void cEditGame::init(const cSceneObject* sceneXML) {
    cMain::bTimed = false;
    cBaseCardGame::init(sceneXML);
    bRotate = bMove = false;
    bReleased = true;
    selected.clear();
    bShiftDown = false;
    setupLevel(0);
    const double y = zelMain::displayHeight - 80;
    const auto onPress = [this](const std::string& id) { pressedButton(id); };
    buttons_.push_back(zelButton::createButton("Space Horizontal", "hspace", cFontManager::getStandardFont(), onPress,
                                               0, y, "btnStandard", "btnStandard_over", "btnStandard_down", this));
    buttons_.push_back(zelButton::createButton("Space Vertical", "vspace", cFontManager::getStandardFont(), onPress,
                                               300, y, "btnStandard", "btnStandard_over", "btnStandard_down", this));
    // The stage is a shared instance and the handler captures a bare this, so destroy has to
    // remove the listener or a later key would reach a dead scene. The default action is prevented
    // just for keys that keyPressed handled.
    keyListener_ = platform::NativeStage::instance().addEventListener(
        platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& event) {
            if (keyPressed(static_cast<platform::KeyboardEvent&>(event).keyCode)) {
                static_cast<platform::KeyboardEvent&>(event).preventDefault();
            }
        });
}

void cEditGame::destroy() {
    if (keyListener_ != 0) {
        platform::NativeStage::instance().removeEventListener(platform::KeyboardEvent::KEY_DOWN, keyListener_);
        keyListener_ = 0;
    }
    for (auto& button : buttons_) {
        button->removeFromParent();
    }
    buttons_.clear();
    selected.clear();
    cBaseCardGame::destroy();
}

void cEditGame::setupLevel(std::int32_t levelIn) {
    cBaseCardGame::setupLevel(levelIn);
    for (const char* label : {"level", "levelHeader"}) {
        if (auto text = cSceneManager::getTextPointer(label)) {
            text->setVisible(false);
        }
    }
    for (std::int32_t i = 0; i < startCards; ++i) {
        const CardPtr card = playDeck->newCardFromSequence();
        card->setCardPressedCallback([this](const CardPtr& c) { cardPressed(c); });
        // The card stores this handler, so a shared pointer captured here would make the card keep
        // itself alive; the weak one is locked for each event instead.
        card->addEventListener(zelEvent::MOUSE_OVER, [this, weak = std::weak_ptr<cCard>(card)](platform::Event&) {
            if (auto c = weak.lock()) {
                cardOver(c);
            }
        });
    }
    playDeck->justShuffle(10);
    playDeck->stackRemainingCards(0.02, 0.02);
    sprCards->addChild(playDeck);
    if (auto undo = cUndoStack::sprUndo.lock()) {
        undo->setVisible(false);
    }
}

// ---- The selection -------------------------------------------------------------------------------------------

void cEditGame::select(const CardPtr& card, bool bOn) {
    // Adding a selected card or removing an unselected one leaves the list alone, so select puts
    // no duplicates in it. The blend mode is set either way and is the visible mark of the
    // selection.
    const auto at = std::find(selected.begin(), selected.end(), card);
    if (bOn && at == selected.end()) {
        selected.push_back(card);
    } else if (!bOn && at != selected.end()) {
        selected.erase(at);
    }
    card->setBlendMode(bOn ? zelBlendMode::ADD : zelBlendMode::AUTO);
}

// A press on a selected card drops just that card, whatever the extend mode. A press on another
// card adds it when extending, and otherwise replaces the whole selection.
void cEditGame::cardPressed(const CardPtr& card) {
    if (std::find(selected.begin(), selected.end(), card) != selected.end()) {
        select(card, false);
    } else if (bShiftDown) {
        select(card, true);
    } else {
        // Loops over a copy because select erases from the list and would invalidate the
        // iterators.
        for (const CardPtr& other : std::vector<CardPtr>(selected)) {
            select(other, false);
        }
        select(card, true);
    }
}

void cEditGame::cardOver(const CardPtr& card) {
    if (bShiftDown && std::find(selected.begin(), selected.end(), card) == selected.end()) {
        select(card, true);
    }
}

// ---- Editing -------------------------------------------------------------------------------------------------

void cEditGame::pressedButton(const std::string& id) {
    if (id == "hspace" || id == "vspace") {
        space(id == "hspace");
    }
}

// The two outermost cards keep their places and the ones between are spread at equal steps: x
// values 10, 20 and 70 give a step of 30 and become 10, 40 and 70. Sorting a copy keeps the
// selection's own order, and a single card is turned away because the step would divide by zero.
void cEditGame::space(bool bHorizontal) {
    if (selected.size() < 2) {
        return;
    }
    const auto along = [bHorizontal](const CardPtr& c) { return bHorizontal ? c->x() : c->y(); };
    std::vector<CardPtr> sorted = selected;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&along](const CardPtr& a, const CardPtr& b) { return along(a) < along(b); });
    const double first = along(sorted.front());
    const double step = (along(sorted.back()) - first) / static_cast<double>(sorted.size() - 1);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const double at = first + step * static_cast<double>(i);
        bHorizontal ? sorted[i]->setX(at) : sorted[i]->setY(at);
    }
}

// Trades places with a neighbouring child of playDeck, one step up for a dir of 1 and one down for
// -1. A card already at that end of the stack, or one that is no child of the deck, stays where it
// is.
void cEditGame::adjustLayer(const CardPtr& card, std::int32_t dir) {
    if (!card || card->parent() != playDeck.get()) {
        return;
    }
    const int from = playDeck->getChildIndex(card.get());
    const int to = from + dir;
    if (from < 0 || to < 0 || to >= playDeck->numChildren()) {
        return;
    }
    playDeck->swapChildrenAt(from, to);
}

void cEditGame::moveSelected(double amountX, double amountY) {
    for (const CardPtr& card : selected) {
        card->setX(card->x() + amountX);
        card->setY(card->y() + amountY);
    }
}

// With bFromDuplicate set it copies the selection by calling itself once per card and answers null
// even on success. Otherwise it deals one card from the supply and answers it, or null when the
// supply is empty; dupe, if given, sets the card's place, face and rotation.
cBaseCardGame::CardPtr cEditGame::addCard(bool bFromDuplicate, const CardPtr& dupe) {
    if (bFromDuplicate) {
        std::vector<CardPtr> originals = selected;
        // Lowest first, so that the copies, dealt one after another and each asked to the top,
        // stack in the same order as their originals.
        std::sort(originals.begin(), originals.end(), [this](const CardPtr& a, const CardPtr& b) {
            return playDeck->getChildIndex(a.get()) < playDeck->getChildIndex(b.get());
        });
        for (const CardPtr& original : originals) {
            const CardPtr copy = addCard(false, original);
            if (!copy) {
                break; // the supply is spent: the rest stay selected as they are
            }
            // The selection passes to the copy, which lies exactly on its original, so the next
            // move pulls the copies away and leaves the originals behind.
            select(original, false);
            select(copy, true);
        }
        return nullptr;
    }
    if (playDeck->getCardsLeft() <= 0) {
        return nullptr;
    }
    // The pointer is in global coordinates and must be converted to the deck's; a duplicated
    // card's position is already in them.
    platform::Point at = dupe ? platform::Point{dupe->x(), dupe->y()}
                              : playDeck->globalToLocal(platform::Point{zelMouse::x, zelMouse::y});
    const bool bFace = dupe ? dupe->showingFace() : true;
    const CardPtr card = playDeck->dealNext(at.x, at.y, 0, true, true, bFace, true);
    if (!card) {
        return nullptr;
    }
    card->setFaceState(bFace);
    card->setRotation(dupe ? dupe->rotation() : 0);
    card->startRotation = card->rotation();
    return card;
}

std::vector<cBaseCardGame::CardPtr> cEditGame::tableCards() const {
    std::vector<CardPtr> out;
    for (const auto& child : playDeck->children()) {
        // Children come in drawing order, which the export keeps; cards not yet dealt from the
        // supply are left out.
        if (auto card = std::dynamic_pointer_cast<cCard>(child); card && card->dealt()) {
            out.push_back(card);
        }
    }
    return out;
}

std::string cEditGame::exportLayout() const {
    std::vector<cLayoutCard> cards;
    for (const CardPtr& card : tableCards()) {
        // Rotate mode keeps adding to the rotation, so the value is folded before it is written.
        cards.push_back({card->x(), card->y(), cLayoutString::foldRotation(card->rotation()),
                         card->showingFace() ? "true" : "false"});
    }
    return cLayoutString::write(cards);
}

// ---- Keys and the frame ----------------------------------------------------------------------------------------

bool cEditGame::keyPressed(int keyCode) {
    switch (keyCode) {
    case 'A':
        if (auto card = addCard(false)) {
            cardPressed(card);
        }
        return true;
    case 'D':
        addCard(true);
        return true;
    case 'M':
        bMove = true;
        bRotate = false;
        // Starting from the current pointer keeps the selection from jumping on the first frame,
        // and dropping an earlier click keeps it from ending the mode at once.
        startMoveX = zelMouse::x;
        startMoveY = zelMouse::y;
        zelMouse::bMouseClick = false;
        return true;
    case 'R':
        bRotate = true;
        bMove = false;
        startX = zelMouse::x;
        zelMouse::bMouseClick = false;
        return true;
    case 'S':
        bShiftDown = !bShiftDown;
        return true;
    case platform::key::LEFT:
        moveSelected(-1, 0);
        return true;
    case platform::key::RIGHT:
        moveSelected(1, 0);
        return true;
    case platform::key::UP:
        moveSelected(0, -1);
        return true;
    case platform::key::DOWN:
        moveSelected(0, 1);
        return true;
    case 'B':
    case 'F':
        for (const CardPtr& card : std::vector<CardPtr>(selected)) {
            adjustLayer(card, keyCode == 'F' ? 1 : -1);
        }
        return true;
    case 'H':
        pressedButton("hspace");
        return true;
    case 'V':
        pressedButton("vspace");
        return true;
    case 'X':
        DARavevEDI::log("layout: " + exportLayout());
        return true;
    default:
        return false;
    }
}

void cEditGame::update(double dt) {
    if (bRotate) {
        for (const CardPtr& card : selected) {
            // Four units of pointer travel add one to the rotation, so 40 to the right add 10.
            // startX then catches up with the pointer, so each frame adds just the new motion.
            card->setRotation(card->rotation() + (zelMouse::x - startX) / 4);
        }
        startX = zelMouse::x;
        if (zelMouse::bMouseClick) {
            bRotate = false;
        }
    } else if (bMove) {
        // The motion is applied before the click is tested, so the travel of the closing frame
        // still counts.
        moveSelected(zelMouse::x - startMoveX, zelMouse::y - startMoveY);
        startMoveX = zelMouse::x;
        startMoveY = zelMouse::y;
        if (zelMouse::bMouseClick) {
            bMove = false;
        }
    }
    // A click counts for one frame at most, whether or not a mode used it.
    zelMouse::bMouseClick = false;
    updateDecks(dt);
}
