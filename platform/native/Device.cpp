/*
 * Answers questions about the machine from one shared state that can be overridden. info gathers
 * the desktop's facts on first use and keeps them, unless setInfo supplied them before; openURL
 * checks the address, then passes it to the installed opener or to SDL.
 */
#include "platform/native/Device.h"

#include "platform/net/UrlLoader.h"
#include "platform/runtime/Clipboard.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <utility>

namespace platform {
namespace {

// The first variable that is set and not C or POSIX decides, cut at the first separator:
// de_DE.UTF-8 gives de. Without a separator the whole value stays.
std::string languageFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v != nullptr && v[0] != '\0' && std::string(v) != "C" && std::string(v) != "POSIX") {
            std::string s(v);
            return s.substr(0, s.find_first_of("_.@"));
        }
    }
    return "en";
}

DeviceInfo desktopInfo() {
    DeviceInfo d;
    SDL_version v;
    SDL_GetVersion(&v);
    // A fixed text: a kernel release could carry any word, and the services read phone OS names from it.
    d.versionText =
        "Linux SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
    utsname u{};
    d.osText = uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : std::string("Linux");
    d.manufacturer = "Linux";
    d.languageCode = languageFromEnvironment();
    SDL_DisplayMode mode;
    // The size is read only while SDL's video part runs; otherwise, or if the query fails, both
    // stay 0.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        d.screenWidth = mode.w;
        d.screenHeight = mode.h;
    }
    d.webView = false;
    d.standaloneDesktop = true;
    return d;
}

struct DeviceState {
    bool haveInfo = false;
    DeviceInfo info;
    std::string scaleMode = "noScale";
    std::string align = "TL";
    std::function<bool(const std::string&)> opener;
};

DeviceState& device() {
    static DeviceState s;
    return s;
}

} // namespace

const DeviceInfo& Device::info() {
    DeviceState& s = device();
    if (!s.haveInfo) {
        s.info = desktopInfo();
        s.haveInfo = true;
    }
    return s.info;
}

void Device::setInfo(const DeviceInfo& info) {
    device().info = info;
    device().haveInfo = true;
}

std::string& Device::stageScaleMode() {
    return device().scaleMode;
}

std::string& Device::stageAlign() {
    return device().align;
}

bool Device::openURL(const std::string& url) {
    if (!UrlLoader::isLoadableUrl(url)) {
        return false; // never a file, a custom scheme or anything a shell could read as more
    }
    // The check above holds for a replaced opener too. Calling a copy keeps the function alive if
    // it replaces the opener while running.
    if (auto fn = device().opener) {
        return fn(url);
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

void Device::setURLOpener(std::function<bool(const std::string&)> opener) {
    device().opener = std::move(opener);
}

void Device::setClipboardText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

// Assigns in place, so references handed out earlier stay valid and show the defaults; the next
// info call gathers the facts again.
void Device::reset() {
    device() = DeviceState{};
}

} // namespace platform
