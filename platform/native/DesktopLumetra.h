#pragma once
// The desktop's own native side of the publisher's ads connector: no data leaves this machine, so no
// consent is needed; no ad is ever ready; there is no store; the publisher's log lines and the analytics
// events go to the debug output ("analytics: NAME VALUE"); the version name is the game's.
#include <string>

namespace platform {

// Installs it under the connector's extension id.
void registerDesktopLumetra(const std::string& versionName);

} // namespace platform
