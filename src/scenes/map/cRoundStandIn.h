#pragma once
// The scene of an adventure round until the round itself is played here: the card-game base's screen, pause
// and quit. For developers only, the environment variable ZENDRAL_ROOM_RESULT ("won" or "lost") ends the
// round on its first frame with that result, as a round ends: a win passes the room, the payout goes into the
// wallet and the adventure's result screen follows. No player sets it; it goes with the stand-in.
#include "src/scenes/games/cBaseCardGame.h"

#include <cstdint>
#include <optional>
#include <string>

class cRoundStandIn : public cBaseCardGame {
public:
    explicit cRoundStandIn(std::string sceneName) : cBaseCardGame(std::move(sceneName)) {}

    void update(double dt) override;

    // The result asked for in the environment: LEVEL_COMPLETE, NO_MATCHES_LF or none.
    static std::optional<std::int32_t> forcedResult();
    // Ends the room being played with a game-over reason and shows the result screen.
    void endRound(std::int32_t reason);
    // Ends a round at once with a game-over reason, as the stand-in does (the played rounds take the developer's
    // forced result so too): on a win the room is passed and its coins reach the disk with it, otherwise the
    // round's share of `baseCoins` is paid; the adventure's result screen follows.
    static void endAtOnce(cBaseCardGame& round, std::int32_t reason, double baseCoins);

private:
    bool bEnded_ = false;
};
