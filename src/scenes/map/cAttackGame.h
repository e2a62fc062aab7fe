#pragma once
// The adventure's action round: a layout of the Layouts data (the room's mapid) dealt as in the layout games,
// some of whose cards are scepters, and creatures crawling round the screen (spiders in the first pyramid,
// beetles in the second). A scepter goes onto any open card; while it is the open card nothing else plays,
// and a tap on a creature flings the scepter at it. Every hit takes one health; the round is won once every
// creature is dead and lost when no move is left. Untimed and unscored; a win passes the room and unlocks
// its layout in the Layouts chooser.
//
// Every scepter thrown is tracked until it has flown on for 2 s past its hit (cAttackPlay), so a second
// throw made meanwhile neither strands the first card on the screen nor loses its hit; and a kill made while
// another scepter is already the open card leaves the creatures armed, so the round never locks.
#include "src/scenes/games/cPresetGame.h"
#include "src/scenes/map/cAttackPlay.h"
#include "src/scenes/map/cRoomData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cSpider;

class cAttackGame : public cPresetGame {
public:
    static constexpr int HIT_SPARKS = 20;   // a hit that does not kill
    static constexpr int DEATH_SPARKS = 35; // with the death burst
    static constexpr double THROW_VOLUME = 0.75;
    static constexpr double SPLAT_VOLUME = 0.8;

    cAttackGame();
    ~cAttackGame() override;

    bool isAdventureRound() const override { return true; }

    void init(const cSceneObject* sceneXML = nullptr) override;
    void destroy() override;
    void setupLevel(std::int32_t levelIn) override;
    // Play begins (cPresetGame); the round is checked at once, so that a deal that leaves no move at all
    // (a stock of one card and no joker) ends instead of waiting for a move that cannot come.
    void readyToPlay(platform::Event* event) override;
    void playCardUpdated(bool bFromUndo) override;
    void checkGameState() override;
    void update(double dt) override;

    // "spider" in the first pyramid, "beetle" in the second.
    const std::string& linkage() const { return linkageName; }
    const cRoomData& room() const { return room_; }
    // The layout cards made scepters, by their index in the layout.
    const std::vector<std::int32_t>& scepterSpots() const { return scepters_; }
    const cAttackPlay& play() const { return play_; }
    // The creature shown for a living creature of play(), or null once it is dead.
    cSpider* spider(std::int32_t id) const;
    // The card of a shot (cAttackPlay::Shot::card).
    CardPtr shotCard(cAttackPlay::CardId id) const;
    // A tap on a creature, as its touch handler calls it.
    void spiderPressed(std::int32_t id);

protected:
    // The room being played and its layout string (the adventure data of the current room).
    virtual cRoomData roomData() const;
    virtual std::string roomLayout() const;

    std::vector<cLayoutCard> layoutCards() const override;
    std::int32_t stockCards(std::size_t layoutSize) const override;
    void placeLayout(std::vector<cLayoutCard>& places) override;
    std::int32_t layoutJokers() const override { return room_.jokers > 0 ? room_.jokers : 0; }
    std::int32_t lossReason() const override { return NO_MATCHES_LF; }

private:
    bool scepterOpen() const;
    void makeCreatures();
    void removeCreatures();
    // The creatures take touches exactly while the play is armed.
    void armCreatures();
    void updateSpiders(double dt);
    void killSpider(const cAttackPlay::Hit& hit);
    cAttackPlay::CardId cardId(const CardPtr& card) const;

    cRoomData room_;
    std::string linkageName = "spider";
    std::vector<std::int32_t> scepters_;
    cAttackPlay play_{{}};
    std::vector<std::shared_ptr<cSpider>> spiders; // by creature id; null once dead
    std::vector<platform::ListenerId> spiderListeners_;
    cCreature::Random random_; // empty: the system's numbers
};
