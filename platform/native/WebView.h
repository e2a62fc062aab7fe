#pragma once
// An in-app web view over the game. The desktop has none (create() answers null and the services open the
// browser instead); a platform that has one installs its factory.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class WebView {
public:
    virtual ~WebView() = default;
    // The area it covers, in native stage pixels.
    virtual void setViewport(int x, int y, int width, int height) = 0;
    virtual void loadURL(const std::string& url) = 0;
    virtual void loadString(const std::string& markup) = 0;
    // Each navigation attempt is offered here first; answering true cancels it.
    virtual void onLocationChanging(std::function<bool(const std::string& url)> handler) = 0;
    virtual void onError(std::function<void(const std::string& message)> handler) = 0;
    // Stops it, takes it off the screen and releases it; may fail.
    virtual void dispose() = 0;

    static std::unique_ptr<WebView> create();
    static void setFactory(std::function<std::unique_ptr<WebView>()> factory);
};

} // namespace platform
