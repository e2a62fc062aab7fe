#pragma once
// The play of the action round: the creatures take touches exactly while a scepter is the open card; a
// touch flings the scepter at the creature, and the scepter flies on for 2 s past its hit before it is
// hidden and the round's state is checked. Every throw is tracked until then, so a second throw soon
// after the first neither strands the first card on the screen nor loses its hit; and a kill made while
// another scepter is already the open card leaves the creatures armed, so the round never locks.
#include "src/scenes/map/cCreature.h"

#include <cstdint>
#include <vector>

class cAttackPlay {
public:
    using Random = cCreature::Random;
    using CardId = std::int32_t; // the game's handle of a layout card

    static constexpr double SHOT_SPEED = 3500; // units a second
    static constexpr double SHOT_SPIN = 3500;  // degrees a second
    static constexpr double TRAIL_SECONDS = 2; // the card flies on this long past its hit
    static constexpr std::int32_t DAMAGE = 1;

    struct Living {
        std::int32_t id = 0;
        cCreature creature;
    };
    struct Shot {
        CardId card = 0;
        std::int32_t target = -1; // the creature it will hit; -1 once the hit has landed
        double x = 0;
        double y = 0;
        double rotation = 0;
        double dir = 0;      // radians
        double killTime = 0; // seconds to the hit; below 0 after it
    };

    explicit cAttackPlay(std::vector<cCreature> creatures);

    // After every change of the open card: armed exactly while it is a scepter.
    void openCardChanged(bool bScepterOpen);
    bool armed() const { return armed_ && !living_.empty(); }

    // The open scepter `card`, lying at (x, y), flung at a creature: false, and nothing happens, unless the
    // creatures are armed and that one lives. The card under the scepter is the open card again, so the
    // creatures are disarmed; the game empties the undo store (a throw cannot be undone).
    bool fire(CardId card, double x, double y, double rotation, std::int32_t creatureId);

    struct Hit {
        std::int32_t creature = 0;
        bool bKilled = false; // "splat", the death burst; else 20 sparks at it
        bool bBar = false;    // the bar shrank and the blink started ("spider_hit")
        double barWidth = 0;
        double x = 0; // where the creature was
        double y = 0;
        double rotation = 0;
        double scale = 1;
    };
    struct Frame {
        std::vector<Hit> hits;
        std::vector<CardId> hidden; // cards that finished their flight: hidden
        bool bCheckState = false;   // a flight ended: the round's state is checked
    };
    // One frame: the shots fly and spin; a shot whose time is up lands its hit on its target, or on the
    // living creature nearest to it when its target died meanwhile, so no throw is ever wasted; the
    // creatures move. The frame's lists are kept from frame to frame (no allocation once warm).
    const Frame& update(double dt, const Random& random);

    // A thrown scepter has still to land its hit.
    bool hitPending() const;
    bool creaturesLeft() const { return !living_.empty(); }
    const std::vector<Living>& creatures() const { return living_; }
    const std::vector<Shot>& shots() const { return shots_; }
    const Living* find(std::int32_t id) const;

private:
    void land(Shot& shot);

    std::vector<Living> living_;
    std::vector<Shot> shots_;
    Frame frame_;
    bool armed_ = false;
    bool bScepterOpen_ = false;
};
