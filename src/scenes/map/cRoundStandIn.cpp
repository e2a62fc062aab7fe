#include "src/scenes/map/cRoundStandIn.h"

#include "platform/runtime/DebugLog.h"
#include "src/common/cState.h"
#include "src/core/cMain.h"
#include "src/deck/cGameOverRules.h"
#include "src/scenes/map/cMap.h"

#include <cstdlib>
#include <string_view>

namespace {
// The base coins of a level end until the pre-play screen sets them per game.
constexpr double kBaseCoins = 50;
} // namespace

std::optional<std::int32_t> cRoundStandIn::forcedResult() {
    const char* value = std::getenv("ZENDRAL_ROOM_RESULT");
    const std::string_view result = value ? value : "";
    if (result == "won") {
        return cGameOverRules::LEVEL_COMPLETE;
    }
    if (result == "lost") {
        return cGameOverRules::NO_MATCHES_LF;
    }
    return std::nullopt;
}

void cRoundStandIn::update(double dt) {
    cBaseCardGame::update(dt);
    if (bEnded_) {
        return;
    }
    if (const auto reason = forcedResult()) {
        endRound(*reason);
    }
}

void cRoundStandIn::endRound(std::int32_t reason) {
    if (bEnded_) {
        return;
    }
    bEnded_ = true;
    endAtOnce(*this, reason, kBaseCoins);
}

void cRoundStandIn::endAtOnce(cBaseCardGame& round, std::int32_t reason, double baseCoins) {
    gameOverReason = reason;
    cMain::groupingCoinsEarned = cGameOverRules::levelEndCoins(baseCoins, reason, false);
    // A room passed and its coins reach the disk together; a replay or a loss only pays.
    const std::int32_t earned = cMain::groupingCoinsEarned;
    if (reason != cGameOverRules::LEVEL_COMPLETE ||
        !cMain::saveWithProgress(cMap::mapSharedObjectString, earned, 0, [] { return cMap::passedLevel(); })) {
        cMain::addCoins(earned);
    }
    platform::debugLog(round.sceneName() + ": ended as " + (reason == cGameOverRules::LEVEL_COMPLETE ? "won" : "lost"));
    round.requestState(cState::GAME_OVER_MAP);
}
