#pragma once
// What the device tells the services about itself, and the few things they ask of it: the platform's
// texts, the native stage (window pixels, scale mode, alignment, frame rate), activation notices, opening
// an address in the browser, the clipboard and ending the program. The desktop answers for itself; the
// entry class connects the runtime's notices, and tests replace any answer.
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

// An application activation or deactivation notice.
struct ActivationEvent {
    std::string type; // "activate" or "deactivate"
};

struct NativeStage {
    int width = 0; // window pixels
    int height = 0;
    std::string scaleMode = "noScale";
    std::string align = "TL";
    int frameRate = 60;
};

class Device {
public:
    static const DeviceInfo& info();
    static void setInfo(const DeviceInfo& info); // tests, or the runtime once it knows more

    // The native stage the services draw on and whose frame rate they set.
    static NativeStage& stage();
    // Called whenever a service sets the frame rate (the runtime's frame loop takes it).
    static void setFrameRate(int fps);
    static void onFrameRateChange(std::function<void(int)> handler);

    // Activation: the runtime reports, the services listen (one listener each).
    static void onActivate(std::function<void(const ActivationEvent&)> listener);
    static void onDeactivate(std::function<void(const ActivationEvent&)> listener);
    static void notifyActivate();
    static void notifyDeactivate();

    // Opens an http or https address in the player's browser, never through a shell. False when the
    // address is refused or the browser could not be started.
    static bool openURL(const std::string& url);
    static void setURLOpener(std::function<bool(const std::string&)> opener); // tests

    static void setClipboardText(const std::string& text);

    // Asks the program to end through its normal end (the frame loop finishes, stores are written).
    static void requestQuit();
    static void onQuitRequest(std::function<void()> handler);
    static bool quitRequested();

    // Tests: back to the desktop's own answers and no listeners.
    static void reset();
};

} // namespace platform
