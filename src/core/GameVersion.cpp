/*
 * Keeps the macro ZENDRAL_VERSION_NAME behind a function, so callers need only the header.
 */
#include "src/core/GameVersion.h"

namespace game {
const char* versionName() {
    return ZENDRAL_VERSION_NAME;
}
} // namespace game
