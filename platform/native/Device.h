#pragma once
// What the device tells the services about itself beyond the native stage (platform/runtime/NativeStage.h):
// the platform's texts, the stage's scale mode and alignment, opening an address in the browser and the
// clipboard. The desktop answers for itself; tests replace any answer.
#include <functional>
#include <string>

namespace platform {

struct DeviceInfo {
    std::string versionText;  // the platform's version text (on Linux it names neither a phone nor a tablet OS)
    std::string osText;       // the operating system's name and release
    std::string manufacturer; // who made the device
    std::string languageCode; // the player's language, e.g. "en"
    int screenWidth = 0;      // the device screen in pixels (0 when unknown)
    int screenHeight = 0;
    bool webView = false;          // an in-app web view exists
    bool standaloneDesktop = true; // a program on a desktop, not a page or a phone app
};

class Device {
public:
    static const DeviceInfo& info();
    static void setInfo(const DeviceInfo& info); // tests, or the runtime once it knows more

    // The native stage's scale mode and alignment texts (the desktop window never scales by itself: the
    // framework fits the game; these are the values it sets, "noScale" and "TL").
    static std::string& stageScaleMode();
    static std::string& stageAlign();

    // Opens an http or https address in the player's browser, never through a shell. False when the
    // address is refused or the browser could not be started.
    static bool openURL(const std::string& url);
    static void setURLOpener(std::function<bool(const std::string&)> opener); // tests

    static void setClipboardText(const std::string& text);

    // Tests: back to the desktop's own answers.
    static void reset();
};

} // namespace platform
