/*
 * Both calls open the named store afresh, overwrite their keys in place and flush before
 * returning, so no store handle is kept from one call to the next.
 */
#include "src/scenes/games/cClassicSave.h"

#include "platform/store/LocalStore.h"

void cClassicSave::saveLevel(std::int32_t currentLevel, double currentScore, const std::vector<double>& bonusArray,
                             std::int32_t jokers, bool bTimed) {
    const auto store = platform::LocalStore::open(STORE);
    store->set("currentLevel", currentLevel);
    store->set("currentScore", currentScore);
    store->set("bonusArray", bonusArray);
    store->set("jokers", jokers);
    store->set("timed", bTimed);
    store->flush();
}

void cClassicSave::clearSaveGame() {
    const auto store = platform::LocalStore::open(STORE);
    store->set("currentLevel", 0);
    store->flush();
}
