#pragma once
// The version name of this build of the game.
namespace game {
const char* versionName();
}
