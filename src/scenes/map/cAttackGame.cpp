// The action round: the room's layout with its scepters, the creatures, the throws and their hits, the end.
#include "src/scenes/map/cAttackGame.h"

#include "framework/display/zelMain.h"
#include "framework/events/zelEvent.h"
#include "framework/language/cLanguage.h"
#include "src/Settings.h"
#include "src/audio/cSoundManager.h"
#include "src/cMapStatus.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/rand/cSystemRandom.h"
#include "src/scenes/games/effects/cCardEffects.h"
#include "src/scenes/map/cAttackRound.h"
#include "src/scenes/map/cMap.h"
#include "src/scenes/map/cRoundStock.h"
#include "src/scenes/map/cSpider.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// Without a sound manager the call does nothing, so the round also runs silent.
void playSfx(std::string_view name, double volume = 1) {
    if (cSoundManager::instance) {
        cSoundManager::instance->playSfx(name, volume);
    }
}

} // namespace

cAttackGame::cAttackGame() : cPresetGame("cAttackGame") {}

cAttackGame::~cAttackGame() = default;

// ---- The scene ---------------------------------------------------------------------------------------------

void cAttackGame::init(const cSceneObject* sceneXML) {
    // Both values are set before the base init because the deal it starts uses them: the layout
    // and the stock come from room_, the creatures' look from linkageName.
    room_ = roomData();
    linkageName = cAttackRound::linkage(cMapStatus::currentPyramid);
    // Untimed, covered cards turned down again by an undo, and the deal (cPresetGame).
    cPresetGame::init(sceneXML);
}

void cAttackGame::destroy() {
    // The touch handlers capture this, so they come off before the base class takes the scene
    // down. The empty play that follows has no creatures left, which makes a late playCardUpdated
    // return early.
    removeCreatures();
    play_ = cAttackPlay({});
    cPresetGame::destroy();
}

cRoomData cAttackGame::roomData() const {
    return cRoomData::read(cMapStatus::currentPyramid, cMapStatus::currentFloor, cMapStatus::currentRoom);
}

std::string cAttackGame::roomLayout() const {
    return Settings::getInstance().getSolitaireLevelValueByMapId("random", std::to_string(room_.mapid));
}

// ---- The deal ------------------------------------------------------------------------------------------------

std::vector<cLayoutCard> cAttackGame::layoutCards() const {
    return cLayoutString::parse(roomLayout());
}

std::int32_t cAttackGame::stockCards(std::size_t layoutSize) const {
    return cRoundStock::stockCards(static_cast<double>(layoutSize), room_.matchesPerCard, room_.difficulty);
}

void cAttackGame::setupLevel(std::int32_t levelIn) {
    // makeCreatures appends to the sprite and listener lists, so both must be empty first;
    // otherwise a creature's id would no longer match its index.
    removeCreatures();
    scepters_.clear();
    // The layout a win unlocks in the Layouts chooser. It and the creatures come first: a layout without a
    // card starts play (and is checked) within the deal.
    cMap::unlockMapId = room_.mapid;
    makeCreatures();
    cPresetGame::setupLevel(levelIn);
}

// Makes scepters by changing cards of the pack, not the places: each chosen spot is matched to the
// pack card that the deal will put there.
void cAttackGame::placeLayout(std::vector<cLayoutCard>& places) {
    // The pack is shuffled and the stock taken: the layout's cards are the next ones the deal takes, in the
    // layout's order. The spare spots are dropped at random.
    scepters_ = cAttackRound::scepterSpots(room_.weaponSpots, room_.weapons, random_);
    const auto& cards = playDeck->getCards();
    for (const std::int32_t spot : scepters_) {
        // A spot outside the layout is skipped here but stays in scepters_, and it has already
        // taken up one of the room's weapons.
        if (spot < 0 || static_cast<std::size_t>(spot) >= places.size()) {
            continue;
        }
        // With the deal index at 5 and spot 3, pack card 8 becomes the scepter, since cards 5, 6,
        // 7 and 8 go to spots 0 to 3.
        const auto at = static_cast<std::size_t>(playDeck->getDealIndexDelayed()) + static_cast<std::size_t>(spot);
        if (at < cards.size()) {
            cards[at]->initCard(0, cCard::WEAPON);
        }
    }
}

// Builds the play and the sprites from one list in one order, so index i is the same creature in
// play_, spiders and spiderListeners_.
void cAttackGame::makeCreatures() {
    const std::vector<cCreature> creatures =
        cAttackRound::creatures(room_.spiders, room_.health, random_, zelMain::displayWidth, zelMain::displayHeight);
    play_ = cAttackPlay(creatures);
    spiders.reserve(creatures.size());
    spiderListeners_.reserve(creatures.size());
    for (std::size_t i = 0; i < creatures.size(); ++i) {
        const cCreature& c = creatures[i];
        auto spider = std::make_shared<cSpider>(linkageName, c.fps(), c.scale());
        if (c.hasBar()) {
            spider->showHealth(c.health(), c.maxHealth());
        }
        spider->show(c, 0);
        if (interfaceLayer) {
            interfaceLayer->addChild(spider);
        }
        // Sprites start untouchable; armCreatures lets them take touches once play_ is armed.
        spider->setTouchable(false);
        const auto id = static_cast<std::int32_t>(i);
        // The handler carries the id and not the sprite. If the creature has died meanwhile, fire
        // finds no such id and refuses the throw.
        spiderListeners_.push_back(
            spider->addEventListener(zelEvent::MOUSE_DOWN, [this, id](platform::Event&) { spiderPressed(id); }));
        spiders.push_back(std::move(spider));
    }
    armCreatures();
}

void cAttackGame::removeCreatures() {
    for (std::size_t i = 0; i < spiders.size(); ++i) {
        // A null entry is a creature that killSpider has already unhooked and destroyed.
        if (!spiders[i]) {
            continue;
        }
        if (i < spiderListeners_.size()) {
            spiders[i]->removeEventListener(zelEvent::MOUSE_DOWN, spiderListeners_[i]);
        }
        spiders[i]->destroySpider();
    }
    spiders.clear();
    spiderListeners_.clear();
}

// ---- Play ------------------------------------------------------------------------------------------------------

void cAttackGame::readyToPlay(platform::Event* event) {
    cPresetGame::readyToPlay(event);
    checkGameState();
}

bool cAttackGame::scepterOpen() const {
    return playCard && playCard->faceSuit == cCard::WEAPON;
}

// Null for an id out of range as well as for a dead creature, so callers test the result before
// using it.
cSpider* cAttackGame::spider(std::int32_t id) const {
    return id >= 0 && static_cast<std::size_t>(id) < spiders.size() ? spiders[static_cast<std::size_t>(id)].get()
                                                                    : nullptr;
}

// Reverses cardId: the id is a position in the deck's card list, so it names the right card only
// while that list keeps its order for the length of a flight.
cAttackGame::CardPtr cAttackGame::shotCard(cAttackPlay::CardId id) const {
    if (!playDeck || id < 0 || static_cast<std::size_t>(id) >= playDeck->getCards().size()) {
        return nullptr;
    }
    return playDeck->getCards()[static_cast<std::size_t>(id)];
}

// Gives -1 for a card that is not in the pack. The deck must exist, which spiderPressed checks
// before it calls this.
cAttackPlay::CardId cAttackGame::cardId(const CardPtr& card) const {
    const auto& cards = playDeck->getCards();
    const auto it = std::find(cards.begin(), cards.end(), card);
    return it == cards.end() ? -1 : static_cast<cAttackPlay::CardId>(it - cards.begin());
}

// Carries the arming of play_ over to the sprites of the living creatures, touching only those
// that differ. It must follow each change of the arming, as play_ knows nothing of the sprites.
void cAttackGame::armCreatures() {
    const bool bArmed = play_.armed();
    for (const auto& living : play_.creatures()) {
        if (cSpider* s = spider(living.id); s && s->touchable() != bArmed) {
            s->setTouchable(bArmed);
        }
    }
}

void cAttackGame::playCardUpdated(bool bFromUndo) {
    cPresetGame::playCardUpdated(bFromUndo);
    if (!play_.creaturesLeft()) {
        return;
    }
    // play_ has to learn of the new open card first, because armCreatures reads the arming that
    // follows from it.
    play_.openCardChanged(scepterOpen());
    armCreatures();
}

// Turns a tap into a throw. Each refusal returns before the undo store or the pile is changed, so
// a tap that comes too early, or with no scepter open, costs the player nothing.
void cAttackGame::spiderPressed(std::int32_t id) {
    // The card under the scepter is the one that is open again: a scepter always lies on one.
    if (!bReadyToPlay || bGameOver || !scepterOpen() || !prevPlayCard || !playDeck) {
        return;
    }
    const CardPtr scepter = playCard;
    const cAttackPlay::CardId card = cardId(scepter);
    if (card < 0) {
        return;
    }
    // A scepter still landing on the pile is thrown from where it is.
    stopTweens(scepter);
    if (!play_.fire(card, scepter->x(), scepter->y(), scepter->rotation(), id)) {
        return;
    }
    // 1. A throw cannot be undone.
    cUndoStack::resetUndoStack();
    // 2.
    const int swoosh = 1 + static_cast<int>(std::floor(cSystemRandom::next() * 3));
    playSfx("swoosh" + std::to_string(std::clamp(swoosh, 1, 3)), THROW_VOLUME);
    // 3. The scepter flies over everything of the table and takes no touch any more.
    scepter->setTouchable(false);
    playDeck->addChild(scepter);
    // 4. The card under it is the open card again; the fade that would hide it and check the round stops.
    playCard = prevPlayCard;
    stopTweens(playCard);
    playCard->setVisible(true);
    playCard->setAlpha(1);
    prevPlayCard = nullptr;
    // The uncovered card takes the same path as any other change of the open card, so play_ and
    // the sprites' touch state follow it.
    playCardUpdated(false);
}

// Runs one step of the play and carries its outcome to the scene. The state check comes last
// because it may end the round, and by then the cards, bars and sprites have caught up.
void cAttackGame::updateSpiders(double dt) {
    // The frame belongs to play_ and is overwritten by its next update, so it is used up within
    // this call.
    const cAttackPlay::Frame& frame = play_.update(dt, random_);
    // A shot whose flight ended in this step has already left the list; its card is not moved
    // again, only hidden below.
    for (const cAttackPlay::Shot& shot : play_.shots()) {
        if (const CardPtr card = shotCard(shot.card)) {
            card->setX(shot.x);
            card->setY(shot.y);
            card->setRotation(shot.rotation);
        }
    }
    for (const cAttackPlay::Hit& hit : frame.hits) {
        if (hit.bKilled) {
            playSfx("splat", SPLAT_VOLUME);
            killSpider(hit);
            continue;
        }
        if (hit.bBar) {
            if (cSpider* s = spider(hit.creature)) {
                const cAttackPlay::Living* living = play_.find(hit.creature);
                // All hits of the step are already applied. If a later one in the same step killed
                // this creature, find gives null and the bar is shown empty, as 0 of 1.
                s->showHealth(living ? living->creature.health() : 0, living ? living->creature.maxHealth() : 1);
            }
            playSfx("spider_hit");
        }
        cCardEffects::spawnParticleExplosion(*this, hit.x, hit.y, HIT_SPARKS);
    }
    // Within a step only a kill can change the arming, so a step without hits needs no pass over
    // the sprites.
    if (!frame.hits.empty()) {
        armCreatures();
    }
    for (const cAttackPlay::CardId id : frame.hidden) {
        if (const CardPtr card = shotCard(id)) {
            card->setVisible(false);
        }
    }
    for (const cAttackPlay::Living& living : play_.creatures()) {
        if (cSpider* s = spider(living.id)) {
            s->show(living.creature, dt);
        }
    }
    // Set when a flight ends, not when it hits, so this check comes about 2 s after the blow and
    // the death burst has time to show.
    if (frame.bCheckState) {
        checkGameState();
    }
}

void cAttackGame::killSpider(const cAttackPlay::Hit& hit) {
    const auto id = static_cast<std::size_t>(hit.creature);
    if (id >= spiders.size() || !spiders[id]) {
        return;
    }
    // play_ has already dropped the creature, so the burst takes its position and pose from the
    // sprite, which still stands where the last step showed it.
    const std::shared_ptr<cSpider> s = spiders[id];
    cCardEffects::spawnSpiderParticleExplosion(*this, s->rotation(), s->horizontalScale(), s->x(), s->y(),
                                               DEATH_SPARKS);
    if (id < spiderListeners_.size()) {
        s->removeEventListener(zelEvent::MOUSE_DOWN, spiderListeners_[id]);
    }
    s->destroySpider();
    // The entry is emptied, not erased, because ids are indices: with three creatures, killing 1
    // must leave 2 where it is.
    spiders[id] = nullptr;
}

// Does nothing once the game is over, which keeps a win or a loss from being handled twice, nor
// while a tease or a rescue is showing.
void cAttackGame::checkGameState() {
    if (bGameOver || bDoingTease || rescueShowing() || !playDeck) {
        return;
    }
    const bool bStock = dealDeck && dealDeck->getCardsLeft() > 0;
    // With no stock, joker or match left but a scepter still on its way, this gives Playing; the
    // check at the end of that flight then decides between a win and a loss.
    switch (cAttackRound::state(play_.creaturesLeft(), play_.hitPending(), bStock, getJokersLeft() > 0, scepterOpen(),
                                moveLeft())) {
    case cAttackRound::State::Won:
        passAdventureRoom();
        initGameOver(LEVEL_COMPLETE);
        break;
    case cAttackRound::State::NoMatches:
        initGameOver(lossReason());
        break;
    case cAttackRound::State::Playing:
        break;
    }
}

void cAttackGame::update(double dt) {
    // After the end, shots still in flight stop where they are, since nothing below runs.
    if (bGameOver || bLevelUp) {
        return;
    }
    if (bShowModeTip) {
        // The tip, once a round: the pause under it freezes the opening deal too.
        bShowModeTip = false;
        if (cMain::showToggleBox("attack_help")) {
            cMain::bPauseTweens = true;
            setupToggleBox(
                cLanguage::getText("battle_mode"),
                cLanguage::getText(cMapStatus::currentPyramid == 1 ? "attack_help_spiders" : "attack_help_beetles"),
                "attack_help");
        }
    }
    updateDecks(dt);
    updateSpiders(dt);
}
