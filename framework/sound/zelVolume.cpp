/*
 * Moves the two volume settings between static members and a keyed store, resetting the master
 * factor on each successful load.
 */
#include "framework/sound/zelVolume.h"

#include "platform/store/LocalStore.h"

#include <algorithm>
#include <cmath>

double zelVolume::sfxVolume = 0.9;
double zelVolume::musicVolume = 0.35;
double zelVolume::volumeMult = 1;

namespace {

const char* const kStore = "volume";

double storedVolume(const platform::LocalStore& store, const char* key, double current) {
    double v = store.number(key, current);
    // Finiteness is tested first because std::clamp passes NaN through; a stored 1.7 becomes 1.
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : current;
}

} // namespace

void zelVolume::load() {
    auto store = platform::LocalStore::open(kStore);
    // This one key stands for the whole save: without it all three values stay as they are.
    if (!store->has("sfxVolume")) {
        return;
    }
    sfxVolume = storedVolume(*store, "sfxVolume", sfxVolume);
    musicVolume = storedVolume(*store, "musicVolume", musicVolume);
    volumeMult = 1;
}

void zelVolume::save() {
    auto store = platform::LocalStore::open(kStore);
    store->set("sfxVolume", sfxVolume);
    store->set("musicVolume", musicVolume);
    store->set("volumeMult", volumeMult); // kept in the file as it always was; never read back
}
