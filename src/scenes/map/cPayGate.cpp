/*
 * Runs a gate that is passed by paying its price, either after solving a puzzle of turning pieces
 * or straight away with the pass button. init() builds the puzzle and the visit, then either
 * starts the diamonds and the coin count under a question, or tells the player what is short. Both
 * ways through end in payAndPass(), where the visit takes the price; the numbers that run down
 * before that are display only. The visit's active state guards against paying twice, and
 * stopEverything() must end the tweens and queued sounds before the sprites they use are dropped.
 */
#include "src/scenes/map/cPayGate.h"

#include "framework/display/zelButton.h"
#include "framework/display/zelMain.h"
#include "framework/events/zelEvent.h"
#include "framework/language/cLanguage.h"
#include "framework/text/cFontManager.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "platform/runtime/DebugLog.h"
#include "platform/tween/Juggler.h"
#include "src/audio/cSoundManager.h"
#include "src/cMapStatus.h"
#include "src/common/cSceneData.h"
#include "src/common/cSceneManager.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/rand/cSystemRandom.h"
#include "src/scenes/map/sectionPiece.h"

#include <cmath>

namespace {

// The diamonds land 0.15 s apart; each fades in, flies to its piece and fades out there.
constexpr double kDiamondGap = 0.15;
// These count from a diamond's own slot: it flies from 0.5 to 1.0 s, fades out from 1.0 to 1.2 and
// ticks at 1.25.
constexpr double kFadeInAfter = 0.25;
constexpr double kFlightAfter = 0.5;
constexpr double kFadeOutAfter = 1;
constexpr double kTickAfter = 1.25;
// The doors part over 2.4 s after 0.2 s, each by half the stage.
constexpr double kDoorDelay = 0.2;
constexpr double kDoorSeconds = 2.4;
constexpr double kDoorShift = 512;

void playSfx(const std::string& name) {
    if (cSoundManager::instance) {
        cSoundManager::instance->playSfx(name);
    }
}

void playDelayedSfx(const std::string& name, double delay) {
    if (cSoundManager::instance) {
        cSoundManager::instance->playDelayedSfx(name, delay);
    }
}

std::string swoosh() {
    // A draw of 0.5 gives int(1.5) = 1 and so "swoosh2"; the remainder keeps the digit from 1 to 3
    // even for a draw of 1.
    return "swoosh" + std::to_string(1 + static_cast<int>(cSystemRandom::next() * 3) % 3);
}

} // namespace

cPayGate::cPayGate() : cStandardScene("cPayGate") {}

// ---- Set-up ---------------------------------------------------------------------------------------------

void cPayGate::init(const cSceneObject* sceneXML) {
    initStandardScene(sceneXML ? *sceneXML : cSceneData::paygateXML);
    cSceneManager::setButtonText({{"btnPass", cLanguage::getText("skip_puzzle"), cFontManager::fntStandardHalf.get()}});
    cSceneManager::setButtonCallback([this](const std::string& id) { sceneButtonPressed(id); });
    const cGatePuzzle::Layout layout =
        cGatePuzzle::forRoom(cMapStatus::currentPyramid, cMapStatus::currentFloor, cMapStatus::currentRoom);
    gridWidth = layout.gridWidth;
    gridHeight = layout.gridHeight;
    size = gridWidth * gridHeight;
    scale = layout.scale;
    puzzle_.emplace(layout);
    // Scrambled before buildPieces() runs, so the sprites are made from the turned pieces and not
    // from the layout's first state.
    puzzle_->scramble([] { return cSystemRandom::next(); });
    diamondsNeeded = puzzle_->diamondsNeeded();
    coinsNeeded = layout.cost;
    visit_.emplace(coinsNeeded, diamondsNeeded);
    buildPieces();
    // tempCoins counts up from 0 and tempDiamonds down from the wallet; both feed the texts and
    // leave the wallet itself alone.
    tempCoins->value = 0;
    tempDiamonds = cMain::diamonds;
    platform::debugLog("gate: " + std::to_string(gridWidth) + "x" + std::to_string(gridHeight) + ", " +
                       std::to_string(diamondsNeeded) + " diamonds and " + std::to_string(coinsNeeded) + " coins");
    // The flights and the count are queued before askToPay(), which freezes the tweens, so they
    // wait behind the question.
    if (visit_->canPay()) {
        flyDiamonds();
        countCoins();
        askToPay();
    } else {
        tellShort();
    }
}

void cPayGate::buildPieces() {
    // Indexed by grid cell, with null where the cell has no piece; that is why the loops over
    // pieces test for null.
    pieces.assign(static_cast<std::size_t>(size), nullptr);
    const auto cellPicture = zelTexture::fromLinkageOrPlaceholder("section1");
    const double cw = cellPicture->width() * scale;
    const double ch = cellPicture->height() * scale;
    for (const int cell : puzzle_->pieceCells()) {
        const cPipePiece& p = *puzzle_->piece(cell);
        auto piece = std::make_shared<sectionPiece>(p);
        piece->setScaleX(scale);
        piece->setScaleY(scale);
        const auto [x, y] = cGatePuzzle::cellCentre(cell, gridWidth, gridHeight, cw, ch);
        piece->setX(x);
        piece->setY(y);
        piece->setTouchable(true);
        // The listener keeps the cell number, which finds both the piece in the puzzle and its
        // sprite.
        piece->addEventListener(zelEvent::MOUSE_DOWN, [this, cell](platform::Event&) { pieceTouched(cell); });
        interfaceLayer->addChild(piece);
        pieces[static_cast<std::size_t>(cell)] = piece;
    }
}

void cPayGate::showLooks() {
    for (const auto& piece : pieces) {
        if (piece) {
            // All pieces are redrawn, because one turn can charge several of them.
            piece->showLook(*puzzle_->piece(piece->cell));
        }
    }
}

// ---- The price: the question, the short-of message, the diamonds and coins -------------------------------

void cPayGate::askToPay() {
    const cGateVisit::Message q = visit_->question();
    // The notice freezes the diamonds and their sounds until it is answered.
    cMain::bPauseTweens = true;
    setupConfirmation(cLanguage::getText(q.header), cLanguage::getTextWith(q.body, q.params),
                      bound([this](const std::string& id) { accept(id); }),
                      bound([this](const std::string& id) { decline(id); }), zelMain::displayWidth / 2,
                      zelMain::displayHeight / 2);
}

void cPayGate::tellShort() {
    const cGateVisit::Message m = visit_->shortMessage();
    // The pass button goes, as the price cannot be paid.
    if (auto pass = cSceneManager::getButtonPointer("btnPass")) {
        pass->setVisible(false);
    }
    // There is one answer here, and it leads back to the map through decline().
    setupConfirmation(cLanguage::getText(m.header), cLanguage::getTextWith(m.body, m.params),
                      bound([this](const std::string& id) { decline(id); }), nullptr, zelMain::displayWidth / 2,
                      zelMain::displayHeight / 2);
}

void cPayGate::accept(const std::string& identifier) {
    // If the puzzle's explanation is still to be shown, it replaces the question at once, so the
    // question is closed with closeConf() and not with closeConfResume().
    if (cMain::showToggleBox("paygate")) {
        closeConf(identifier);
        setupToggleBox(cLanguage::getText("solve_puzzle"), cLanguage::getText("solve_puzzle_body"), "paygate", nullptr,
                       1.3);
    } else {
        closeConfResume(identifier);
    }
}

void cPayGate::decline(const std::string& identifier) {
    // Stopped before the notice closes, so no flight or queued sound runs on during the way back
    // to the map.
    stopEverything();
    closeConfResume(identifier);
    backToMap();
}

void cPayGate::flyDiamonds() {
    auto shopButton = cSceneManager::getButtonPointer("btnShopDiamonds");
    const auto diamond = zelTexture::fromLinkageOrPlaceholder("large_diamond");
    // Without a shop button on the stage, the diamonds start at the top middle in the picture's
    // own size.
    platform::Rect from{zelMain::displayWidth / 2, 0, static_cast<double>(diamond->width()),
                        static_cast<double>(diamond->height())};
    if (shopButton && shopButton->parent()) {
        // Measured in the interface layer's coordinates, because the diamonds become children of
        // that layer.
        from = shopButton->bounds(interfaceLayer.get());
    }
    const std::vector<int> cells = puzzle_->pieceCells();
    platform::Juggler& juggler = platform::Juggler::instance();
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int cell = cells[k];
        const double d = cGatePuzzle::diamondSlot(static_cast<int>(k), static_cast<int>(cells.size()), size);
        // A slot of 4 gives 0.6 s: fade-in at 0.85, flight at 1.1, fade-out at 1.6 and tick at
        // 1.85.
        const double at = d * kDiamondGap;
        const auto& piece = pieces[static_cast<std::size_t>(cell)];
        auto gem = std::make_shared<zelSprite>("large_diamond", true);
        // Makes the diamond as wide as the starting rectangle: 40 over a picture of 100 gives 0.4.
        // The lower bound of 1 avoids a division by zero.
        const double startScale = from.width / std::max(1.0, static_cast<double>(diamond->width()));
        gem->setScaleX(startScale);
        gem->setScaleY(startScale);
        gem->setX(from.x + from.width / 2);
        gem->setY(from.y + from.height / 2);
        gem->setAlpha(0);
        gem->setTouchable(false);
        interfaceLayer->addChild(gem);
        flying_.push_back(gem);
        juggler.tween(gem, 0.5, {{"alpha", 1}}, "linear", at + kFadeInAfter);
        juggler.tween(gem, 0.25, {{"scaleX", 0.8}, {"scaleY", 0.8}}, "linear", at + kFadeInAfter);
        auto flight = std::make_shared<platform::Tween>(gem, 0.5, "easeOutCubic");
        // The shown number drops as a diamond sets off, not when it lands.
        flight->moveTo(piece->x(), piece->y()).setDelay(at + kFlightAfter).onStart(bound([this] {
            --tempDiamonds;
            if (diamondsText) {
                diamondsText->setText(cMain::addCommas(tempDiamonds));
            }
        }));
        juggler.add(flight);
        // The plain pointer is valid because flying_ owns the diamond, and stopEverything()
        // removes its tweens before clearing that list. The puzzle learns of the diamond only now,
        // so the piece changes its look as the diamond fades out over it.
        juggler.tween(gem, 0.2, {{"alpha", 0}}, "linear", at + kFadeOutAfter, bound([this, gem = gem.get(), cell] {
                          gem->removeFromParent();
                          puzzle_->diamondAdded(cell);
                          showLooks();
                      }));
        // Sounds are queued apart from the tweens, with the same offsets, so the two must be
        // changed together.
        playDelayedSfx(swoosh(), at + kFlightAfter);
        playDelayedSfx("tick", at + kTickAfter);
    }
}

void cPayGate::countCoins() {
    // Lasts 0.2 s for each cell of the grid, empty ones included: a 4 x 3 grid takes 2.4 s.
    const double seconds = 0.2 * size;
    auto count = platform::Tween::ofNumber(tempCoins, &Counter::value, coinsNeeded, seconds, "linear");
    auto show = bound([this] {
        if (coinsText) {
            // The tween passes through fractions: 500 coins less 12.4 is 487.6, shown as 487.
            coinsText->setText(cMain::addCommas(std::trunc(cMain::coins - tempCoins->value)));
        }
    });
    count->onUpdate(show);
    count->onComplete(bound([this] {
        if (coinsText) {
            // Writes the exact final sum, whatever value the last update showed.
            coinsText->setText(cMain::addCommas(static_cast<double>(cMain::coins) - coinsNeeded));
        }
    }));
    platform::Juggler::instance().add(count);
}

// ---- Turning the pieces and the doors -------------------------------------------------------------------

void cPayGate::pieceTouched(int cell) {
    // Once the gate is solved, paid or left, no piece turns any more.
    if (!visit_ || !visit_->active() || bDoorsOpening_) {
        return;
    }
    const cGatePuzzle::Turn turn = puzzle_->turn(cell);
    // A touch that turned nothing makes no sound and needs no redraw.
    if (!turn.turned) {
        return;
    }
    playSfx(swoosh());
    // Three newly charged pieces play the charge sound three times.
    for (std::size_t i = 0; i < turn.newlyCharged.size(); ++i) {
        playSfx("powerup_charge");
    }
    showLooks();
    if (turn.solved) {
        openDoors();
    }
}

void cPayGate::openDoors() {
    // Set before the tweens start, so the pieces cannot be turned while they slide away.
    bDoorsOpening_ = true;
    platform::debugLog("gate: solved, the doors open");
    playDelayedSfx("stone_move", kDoorDelay);
    platform::Juggler& juggler = platform::Juggler::instance();
    if (auto left = cSceneManager::getSpriteLayer("paygateLeft")) {
        juggler.tween(left, kDoorSeconds, {{"x", left->x() - kDoorShift}}, "easeInCubic", kDoorDelay);
    }
    for (const auto& piece : pieces) {
        if (piece) {
            // A piece moves with the door on its side, using the same shift, time, easing and
            // delay, so it seems fixed to that door.
            const double shift = cGatePuzzle::goesLeft(piece->gridX, gridWidth) ? -kDoorShift : kDoorShift;
            juggler.tween(piece, kDoorSeconds, {{"x", piece->x() + shift}}, "easeInCubic", kDoorDelay);
        }
    }
    if (auto right = cSceneManager::getSpriteLayer("paygateRight")) {
        // The right door carries the payment, which comes when it has fully opened, 2.6 s after
        // the solution. If that layer does not exist, nothing would call back, so the price is
        // paid at once.
        juggler.tween(right, kDoorSeconds, {{"x", right->x() + kDoorShift}}, "easeInCubic", kDoorDelay,
                      bound([this] { payAndPass(); }));
    } else {
        payAndPass();
    }
}

void cPayGate::payAndPass() {
    // The pass button may be pressed while the doors open. The first call pays and ends the visit,
    // so the door's later callback stops here and the price is taken once.
    if (!visit_ || !visit_->active()) {
        return;
    }
    if (!visit_->payAndPass()) {
        // The wallet no longer holds the price (a card back was bought meanwhile): nothing is taken.
        platform::debugLog("gate: the price is no longer there");
        // The remaining animations stop before the message about the missing sum appears.
        stopEverything();
        tellShort();
        return;
    }
    platform::debugLog("gate: paid and passed");
    refreshWallet();
    backToMap();
}

void cPayGate::backToMap() {
    if (visit_) {
        // The visit ends before the state is requested, so touches and callbacks that still arrive
        // find it inactive.
        visit_->leave();
    }
    requestState(cState::PREVIOUS_STATE);
}

bool cPayGate::sceneButtonPressed(const std::string& identifier) {
    // The standard scene gets the button first; the gate's own buttons are tried only if it was
    // not taken.
    if (cStandardScene::sceneButtonPressed(identifier)) {
        return true;
    }
    if (identifier == "btnPass") {
        payAndPass();
        return true;
    }
    if (identifier == "btnBack") {
        stopEverything();
        backToMap();
        return true;
    }
    return false;
}

// ---- Leaving --------------------------------------------------------------------------------------------

void cPayGate::stopEverything() {
    platform::Juggler& juggler = platform::Juggler::instance();
    for (const auto& piece : pieces) {
        if (piece) {
            // Tweens are removed from the piece itself, which stays where it is; the flying
            // diamonds below are also taken off the stage.
            juggler.removeTweens(piece.get());
        }
    }
    for (const auto& gem : flying_) {
        juggler.removeTweens(gem.get());
        gem->removeFromParent();
    }
    flying_.clear();
    juggler.removeTweens(tempCoins.get());
    for (const char* door : {"paygateLeft", "paygateRight"}) {
        if (auto layer = cSceneManager::getSpriteLayer(door)) {
            juggler.removeTweens(layer.get());
        }
    }
    if (cSoundManager::instance) {
        // Delayed sounds are not tweens and would still play after the scene had stopped, so they
        // are dropped separately.
        cSoundManager::instance->clearDelayedSfx();
    }
}

void cPayGate::destroy() {
    if (visit_) {
        // The scene can be destroyed without backToMap() having run, so the visit is ended here
        // too.
        visit_->leave();
    }
    // Must come before pieces is cleared, since it walks that list to find the tweens.
    stopEverything();
    for (auto& piece : pieces) {
        if (piece) {
            // The listener captures this scene, so it is taken off before the sprite is destroyed.
            piece->removeEventListeners(zelEvent::MOUSE_DOWN);
            piece->destroySprite();
        }
    }
    pieces.clear();
}
