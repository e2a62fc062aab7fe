// Every action room of the shipped adventure is won through the real round by a scripted player: each room
// as shipped (its layout, scepter spots, creatures, stock and jokers) is played on the game scene, a lost
// round played again with the next deal, until it is won. The player plays a free scepter whenever it has
// one and throws it at once, else a free matching card, else draws, else plays a joker; it never undoes and
// declines every rescue. One test a floor.
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "platform/tween/Juggler.h"
#include "src/cMapStatus.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/map/cMap.h"
#include "tests/support/AttackFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace {

constexpr int kTries = 10;

class AttackRoomsWin : public AttackFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    bool landing(const cBaseCardGame::CardPtr& card) {
        return card &&
               platform::Juggler::instance().containsTweens(static_cast<const platform::DisplayObject*>(card.get()));
    }
    // One move of the player, or nothing while the table is busy.
    void move(cAttackGame& a) {
        if (landing(a.playCard) || !a.playDeck->bClickable) {
            return;
        }
        if (a.playCard->faceSuit == cCard::WEAPON) {
            a.spiderPressed(a.play().creatures().front().id);
            return;
        }
        cBaseCardGame::CardPtr match;
        for (const auto& card : a.playDeck->getCards()) {
            if (card->dealt() && !card->bPlayed && card->isPlayable() && a.cardsMatch(*a.playCard, *card) &&
                (!match || card->faceSuit == cCard::WEAPON)) {
                match = card;
            }
        }
        if (match) {
            a.cardClicked(match);
        } else if (a.dealDeck && a.dealDeck->getCardsLeft() > 0) {
            a.playDeckPressed();
        } else if (a.getJokersLeft() > 0) {
            a.jokerClicked(a.jokerCards.back());
        }
    }
    // Plays the round on the screen to its result screen: true when it was won.
    bool playRound() {
        bool bTipClosed = false;
        for (int i = 0; i < 20000; ++i) {
            if (game().sceneState == cState::GAME_OVER_MAP) {
                return cBaseCardGame::gameOverReason == cBaseCardGame::LEVEL_COMPLETE;
            }
            auto* a = gameAs<cAttackGame>();
            if (!a) {
                ADD_FAILURE() << "the round was left";
                return false;
            }
            if (!bTipClosed && tipShown()) {
                scene()->toggleBox->getButtonPointer("ok")->cbFunc("ok");
                bTipClosed = true;
            } else if (a->rescueShowing()) {
                a->rescueCardsBox->getButtonPointer("no_thanks")->cbFunc("no_thanks");
            } else if (a->bReadyToPlay && !a->bGameOver && !a->bDoingTease && a->play().creaturesLeft()) {
                move(*a);
            }
            frames(2);
        }
        ADD_FAILURE() << "the round never ended";
        return false;
    }
};

TEST_P(AttackRoomsWin, EveryActionRoomOfTheFloorIsWonAsShipped) {
    const auto [p, f] = GetParam();
    startGame();
    int rooms = 0;
    for (std::int32_t r = 1; r <= cMap::roomCount(p, f); ++r) {
        const cRoomData room = cRoomData::read(p, f, r);
        if (room.type != "action") {
            continue;
        }
        ++rooms;
        cMapStatus::currentPyramid = p;
        cMapStatus::currentFloor = f;
        cMapStatus::freshProgress();
        cMapStatus::mapProgress[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(f - 1)] = r;
        cMapStatus::currentRoom = r;
        cBaseCardGame::coinsEarnedOnLevelComplete = 75;
        int tries = 0;
        bool bWon = false;
        while (!bWon && tries < kTries) {
            ++tries;
            request(cState::GAME_ACTION);
            bWon = playRound();
        }
        std::printf("room %d-%d-%-2d won in %d round(s)\n", p, f, r, tries);
        EXPECT_TRUE(bWon) << "room " << p << "-" << f << "-" << r << " not won in " << kTries << " rounds";
        if (bWon) {
            EXPECT_EQ(cMapStatus::room(), r + 1) << "the win passes the room";
            EXPECT_EQ(std::count(cMapStatus::completedPresets.begin(), cMapStatus::completedPresets.end(), room.mapid),
                      1);
        }
    }
    std::printf("floor %d-%d: %d action room(s)\n", p, f, rooms);
}

INSTANTIATE_TEST_SUITE_P(Floors, AttackRoomsWin,
                         ::testing::Values(std::pair{1, 1}, std::pair{1, 2}, std::pair{1, 3}, std::pair{1, 4},
                                           std::pair{2, 1}, std::pair{2, 2}, std::pair{2, 3}, std::pair{2, 4}),
                         [](const auto& info) {
                             return "p" + std::to_string(info.param.first) + "f" + std::to_string(info.param.second);
                         });

} // namespace
