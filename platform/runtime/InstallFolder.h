#pragma once
// The folder the game is installed in: where files that ship beside the program are looked for.
#include <string>

namespace platform {

// The folder of the running program, ending in a separator; empty when the system cannot say.
std::string installFolder();

} // namespace platform
