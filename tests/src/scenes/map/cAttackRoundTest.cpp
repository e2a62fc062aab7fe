// The action round's numbers: its set-up, the scepters' spots and whether they give the hits a room
// needs, its creatures with their health, bars, blinks and runs, and the play of throws, hits and kills.
#include "src/scenes/map/cAttackRound.h"
#include "src/scenes/map/cAttackPlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

namespace {

using A = cAttackRound;

struct Script {
    std::deque<double> values;
    double fallback = 0.5;
    double next() {
        if (values.empty()) {
            return fallback;
        }
        const double v = values.front();
        values.pop_front();
        return v;
    }
    cCreature::Random source() {
        return [this] { return next(); };
    }
};

cRoomData actionRoom(std::int32_t weapons, std::vector<std::int32_t> spots, std::int32_t spiders, std::int32_t health) {
    cRoomData d;
    d.type = "action";
    d.weapons = weapons;
    d.weaponSpots = std::move(spots);
    d.spiders = spiders;
    d.health = health;
    d.jokers = 2;
    d.difficulty = 1;
    d.matchesPerCard = 1.5;
    return d;
}

TEST(AttackRound, SetUpAndTheScepterSpots) {
    EXPECT_EQ(A::layoutCardCount("100,200,45,true,"), 1);
    EXPECT_EQ(A::layoutCardCount("100,200,45,true"), 1);
    EXPECT_EQ(A::layoutCardCount("1,2,3,false,4,5,6,true,7,"), 2);
    EXPECT_EQ(A::layoutCardCount("1,2,3,false,x,5,6,true,7,8,9,true,"), 2); // a card that is no card is left out
    EXPECT_EQ(A::layoutCardCount(""), 0);

    Script s;
    s.values = {0.99, 0.0}; // drop the last spot, then the first
    const A::Setup setup = A::setup(actionRoom(2, {3, 7, 11, 15}, 1, 2), 45, s.source());
    EXPECT_EQ(setup.layoutCards, 45);
    EXPECT_EQ(setup.startCards, 30);
    EXPECT_EQ(setup.dealDecks, (std::vector<std::int32_t>{6, 24}));
    EXPECT_EQ(setup.packCards, 75);
    EXPECT_EQ(setup.scepters, (std::vector<std::int32_t>{7, 11}));
    // Fewer spots than scepters: every spot holds one.
    EXPECT_EQ(A::scepterSpots({4, 8}, 5, s.source()), (std::vector<std::int32_t>{4, 8}));
    EXPECT_TRUE(A::scepterSpots({4, 8}, -1, s.source()).empty());
}

TEST(AttackRound, ScepterEnoughForTheHits) {
    struct Case {
        std::int32_t weapons;
        std::vector<std::int32_t> spots;
        std::int32_t creatures, health;
        std::int32_t scepters, hits;
        bool winnable;
    };
    const Case cases[] = {
        {3, {1, 2, 3}, 3, 1, 3, 3, true},                                   // a group: one hit each
        {3, {1, 2, 3}, 1, 3, 3, 3, true},                                   // one alone takes its health
        {3, {1, 2, 3}, 1, 4, 3, 4, false},  {4, {1, 2}, 1, 3, 2, 3, false}, // fewer spots than scepters
        {3, {1, 1, 2}, 1, 3, 2, 3, false},                                  // a spot named twice is one card
        {3, {1, 2, 50}, 1, 3, 2, 3, false},                                 // past the layout's 40 cards
        {2, {1, 2}, 1, 0, 2, 1, true},                                      // no health: one hit
        {0, {0}, 0, 0, 0, 0, true},                                         // no creature: won at once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.weapons << " scepters, " << c.creatures << " creatures");
        EXPECT_EQ(A::scepterCount(c.spots, c.weapons, 40), c.scepters);
        EXPECT_EQ(A::hitsNeeded(c.creatures, c.health), c.hits);
        EXPECT_EQ(A::winnable(actionRoom(c.weapons, c.spots, c.creatures, c.health), 40), c.winnable);
    }
    EXPECT_EQ(A::linkage(1), "spider");
    EXPECT_EQ(A::linkage(2), "beetle");
}

TEST(AttackRound, CreaturesStartOffACornerWithTheirHealth) {
    Script s;
    s.fallback = 0.25;
    const auto single = A::creatures(1, 3, s.source());
    ASSERT_EQ(single.size(), 1u);
    const cCreature& one = single[0];
    EXPECT_EQ(one.scale(), 1.25);
    EXPECT_DOUBLE_EQ(one.fps(), 26.5);
    EXPECT_DOUBLE_EQ(one.speed(), 26.5 * 5.6 * 1.25);
    EXPECT_TRUE(one.hasBar());
    EXPECT_EQ(one.health(), 3);
    EXPECT_EQ(one.barWidth(), 96);
    // 0.25: the far side, 50 + 25 units beyond it, on both axes.
    EXPECT_DOUBLE_EQ(one.posX(), 1024 + 75);
    EXPECT_DOUBLE_EQ(one.posY(), 600 + 75);
    for (const double u : {0.0, 0.5, 0.999}) {
        Script g;
        g.fallback = u;
        for (const cCreature& c : A::creatures(3, 5, g.source())) {
            EXPECT_FALSE(c.hasBar()); // a group's creatures die at the first hit
            EXPECT_EQ(c.health(), 0);
            EXPECT_GE(c.scale(), 0.6);
            EXPECT_LE(c.scale(), 0.9);
            EXPECT_GE(c.speed(), 24 * 5.6 * 0.6);
            EXPECT_LE(c.speed(), 34 * 5.6 * 0.9);
            EXPECT_TRUE(c.posX() < -49 || c.posX() > 1024 + 49);
            EXPECT_TRUE(c.posY() < -49 || c.posY() > 600 + 49);
        }
    }
    EXPECT_TRUE(A::creatures(0, 1, s.source()).empty());
}

TEST(AttackRound, StateCheck) {
    using S = A::State;
    struct Case {
        bool creatures, pending, stock, joker, scepter, match;
        S state;
    };
    const Case cases[] = {
        {false, false, false, false, false, false, S::Won},      {false, true, true, true, true, true, S::Won},
        {true, true, false, false, false, false, S::Playing}, // a scepter still in flight
        {true, false, true, false, false, false, S::Playing},    {true, false, false, true, false, false, S::Playing},
        {true, false, false, false, true, false, S::Playing},    {true, false, false, false, false, true, S::Playing},
        {true, false, false, false, false, false, S::NoMatches},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(A::state(c.creatures, c.pending, c.stock, c.joker, c.scepter, c.match), c.state);
    }
}

TEST(Creature, HealthBarShrinksWithABlinkAfterEachHit) {
    Script s;
    cCreature c(30, 1.25, s.source());
    c.setHealth(0); // a zero while unset gives no bar...
    c.setHealth(3); // ...and the health is no longer unset
    EXPECT_FALSE(c.hasBar());

    cCreature one(30, 1.25, s.source());
    one.setHealth(3);
    one.place(500, 200);
    one.setWayPoint(s.source());
    EXPECT_TRUE(one.hit(1));
    EXPECT_DOUBLE_EQ(one.barWidth(), 64);
    EXPECT_TRUE(one.blinking());
    // The blink: alpha |cos b| with b growing 20 a second, for 1 s; then alpha 1 again.
    one.update(0.05, s.source());
    EXPECT_NEAR(one.alpha(), std::abs(std::cos(1.0)), 1e-12);
    for (int i = 0; i < 19; ++i) {
        one.update(0.05, s.source());
    }
    EXPECT_FALSE(one.blinking());
    EXPECT_EQ(one.alpha(), 1);
    EXPECT_TRUE(one.hit(1));
    EXPECT_DOUBLE_EQ(one.barWidth(), 32);
    EXPECT_FALSE(one.isDead());
    one.hit(1);
    EXPECT_TRUE(one.isDead());
    EXPECT_EQ(one.barWidth(), 0);
}

TEST(Creature, RunsFromBandToBandAtItsSpeed) {
    Script s;
    s.values = {0.0}; // the first band: left of the screen
    cCreature c(25, 1, s.source());
    EXPECT_EQ(c.band(), 0);
    c.place(500, 200);
    s.values = {0.5, 0.5}; // the middle of the band
    c.setWayPoint(s.source());
    EXPECT_DOUBLE_EQ(c.destX(), -95);
    EXPECT_DOUBLE_EQ(c.destY(), 225.5);
    EXPECT_EQ(c.band(), 1);
    c.update(0.1, s.source());
    const double step = 25 * 5.6 * 0.1;
    const double heading = std::atan2(225.5 - 200, -95 - 500);
    EXPECT_NEAR(c.posX(), 500 + std::cos(heading) * step, 1e-9);
    EXPECT_NEAR(c.posY(), 200 + std::sin(heading) * step, 1e-9);
    EXPECT_NEAR(c.rotation(), heading * 180 / M_PI + 90, 1e-9);
    // Run until the waypoint is reached: the next lies right of the screen, then above, then below.
    std::vector<std::int32_t> bands;
    for (int i = 0; i < 100000 && bands.size() < 4; ++i) {
        const std::int32_t before = c.band();
        c.update(1.0 / 60, s.source());
        if (c.band() != before) {
            bands.push_back(before);
        }
    }
    EXPECT_EQ(bands, (std::vector<std::int32_t>{1, 2, 3, 0}));
    EXPECT_EQ(c.frame(0), 0);
    EXPECT_LT(c.frame(8), 8);
}

TEST(AttackPlay, AGroupOfThreeFallsToThreeThrows) {
    Script s;
    cAttackPlay play(A::creatures(3, 1, s.source()));
    for (std::int32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(play.fire(k, 512, 530, 0, play.creatures().front().id)); // not armed
        play.openCardChanged(true);
        ASSERT_TRUE(play.armed());
        ASSERT_TRUE(play.fire(k, 512, 530, 0, play.creatures().front().id));
        EXPECT_FALSE(play.armed()); // the card under the scepter is open again
        EXPECT_TRUE(play.hitPending());
        bool bKilled = false;
        for (int f = 0; f < 60 && !bKilled; ++f) {
            for (const auto& hit : play.update(1.0 / 60, s.source()).hits) {
                bKilled = hit.bKilled;
                EXPECT_FALSE(hit.bBar);
            }
        }
        EXPECT_TRUE(bKilled); // at once, with no bar and no blink
        EXPECT_FALSE(play.hitPending());
    }
    EXPECT_FALSE(play.creaturesLeft());
}

TEST(AttackPlay, AFarThrowLandsAfterItsFlightWhereverTheCreatureCrawled) {
    Script s;
    cAttackPlay play(A::creatures(1, 3, s.source()));
    const std::int32_t id = play.creatures().front().id;
    play.openCardChanged(true);
    const double dx = play.creatures().front().creature.x() - 512;
    const double dy = play.creatures().front().creature.y() - 530;
    const double flight = std::sqrt(dx * dx + dy * dy) / cAttackPlay::SHOT_SPEED;
    ASSERT_TRUE(play.fire(7, 512, 530, 0, id));
    double t = 0;
    std::vector<double> bars;
    bool bHidden = false;
    double hitAt = -1;
    while (t < 3 && !bHidden) {
        const auto& frame = play.update(0.001, s.source());
        t += 0.001;
        for (const auto& hit : frame.hits) {
            hitAt = t;
            bars.push_back(hit.barWidth);
            EXPECT_TRUE(hit.bBar);
            EXPECT_FALSE(hit.bKilled);
        }
        if (!frame.hidden.empty()) {
            EXPECT_EQ(frame.hidden.front(), 7);
            EXPECT_TRUE(frame.bCheckState);
            bHidden = true;
            EXPECT_NEAR(t - hitAt, 2, 0.002); // the card flies on 2 s past its hit
        }
    }
    EXPECT_NEAR(hitAt, flight, 0.002);
    EXPECT_EQ(bars, (std::vector<double>{64}));
    EXPECT_TRUE(bHidden);
    EXPECT_TRUE(play.shots().empty());
}

TEST(AttackPlay, ASecondThrowSoonAfterTheFirstKeepsBothShots) {
    Script s;
    cAttackPlay play(A::creatures(1, 3, s.source()));
    const std::int32_t id = play.creatures().front().id;
    play.openCardChanged(true);
    ASSERT_TRUE(play.fire(1, 512, 530, 0, id));
    play.update(0.05, s.source());
    play.openCardChanged(true); // a second scepter played onto the open card
    ASSERT_TRUE(play.fire(2, 512, 530, 0, id));
    EXPECT_EQ(play.shots().size(), 2u);
    std::vector<double> bars;
    std::vector<cAttackPlay::CardId> hidden;
    for (int f = 0; f < 300; ++f) {
        const auto& frame = play.update(1.0 / 60, s.source());
        for (const auto& hit : frame.hits) {
            bars.push_back(hit.barWidth);
        }
        hidden.insert(hidden.end(), frame.hidden.begin(), frame.hidden.end());
    }
    EXPECT_EQ(bars, (std::vector<double>{64, 32}));              // neither hit is lost
    EXPECT_EQ(hidden, (std::vector<cAttackPlay::CardId>{1, 2})); // and no card is left on the screen
}

TEST(AttackPlay, AKillWhileAScepterIsOpenLeavesTheCreaturesArmed) {
    Script s;
    cAttackPlay play(A::creatures(3, 1, s.source()));
    play.openCardChanged(true);
    ASSERT_TRUE(play.fire(1, 512, 530, 0, play.creatures()[0].id));
    play.openCardChanged(true); // the next scepter is played before the first lands
    bool bKilled = false;
    for (int f = 0; f < 60 && !bKilled; ++f) {
        for (const auto& hit : play.update(1.0 / 60, s.source()).hits) {
            bKilled = hit.bKilled;
        }
    }
    ASSERT_TRUE(bKilled);
    EXPECT_TRUE(play.armed()); // the open scepter can still be thrown
    EXPECT_TRUE(play.fire(2, 512, 530, 0, play.creatures()[0].id));
    // A kill with no scepter open disarms them.
    bKilled = false;
    for (int f = 0; f < 60 && !bKilled; ++f) {
        for (const auto& hit : play.update(1.0 / 60, s.source()).hits) {
            bKilled = hit.bKilled;
        }
    }
    EXPECT_FALSE(play.armed());
}

TEST(AttackPlay, AThrowAtACreatureAnEarlierShotKillsHitsTheNextOne) {
    Script s;
    cAttackPlay play(A::creatures(2, 1, s.source()));
    const std::int32_t first = play.creatures()[0].id;
    play.openCardChanged(true);
    ASSERT_TRUE(play.fire(1, 512, 530, 0, first));
    play.openCardChanged(true);
    ASSERT_TRUE(play.fire(2, 512, 530, 0, first)); // the same creature, before the first shot lands
    std::int32_t kills = 0;
    for (int f = 0; f < 120; ++f) {
        for (const auto& hit : play.update(1.0 / 60, s.source()).hits) {
            kills += hit.bKilled ? 1 : 0;
        }
    }
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(play.creaturesLeft());
}

} // namespace
