#include "platform/native/DesktopLumetra.h"

#include "platform/native/NativeExtension.h"
#include "platform/runtime/DebugLog.h"

#include <memory>
#include <string>
#include <utility>

namespace platform {
namespace {

const char* const kExtensionId = "co.lumetra.appconnector";

std::string argText(const NativeArgs& args, std::size_t i) {
    return i < args.size() ? nativeToString(args[i]) : std::string("null");
}

class DesktopLumetra : public NativeExtension {
public:
    DesktopLumetra(std::string version, StatusSender sender) : version_(std::move(version)), send_(std::move(sender)) {}

    NativeValue call(const std::string& name, const NativeArgs& args) override {
        if (name == "requiresDataConsentOptIn") {
            send_("onServiceOptInNotRequired", "");
        } else if (name == "showRewardedAd") {
            send_("onRewardUnavailable", "");
        } else if (name == "showServiceOptInDialogs") {
            send_("onDialogComplete", "");
        } else if (name == "attemptPurchase") {
            send_("onPurchaseFailed", "");
        } else if (name == "consumePurchase") {
            send_("onConsumeFailed", "");
        } else if (name == "manuallyRestorePurchases") {
            send_("onManualRestoreFailed", "");
        } else if (name == "logMessage") {
            // One line per message, its line breaks written as \n, so these echoes of the game's own log lines
            // stay apart from them in the debug output and its --log file.
            std::string line = "[" + argText(args, 0) + "] ";
            for (char c : argText(args, 1)) {
                line += c == '\n' ? std::string("\\n") : std::string(1, c);
            }
            debugLog(line);
        } else if (name == "logEvent") {
            // The game's value travels in the key slot; events without one show the number.
            bool hasKey = args.size() > 1 && !std::holds_alternative<std::monostate>(args[1]);
            debugLog("analytics: " + argText(args, 0) + " " + (hasKey ? argText(args, 1) : argText(args, 2)));
        } else if (name == "getAppVersionName") {
            return version_;
        } else if (name == "getPurchaseDisplayPrice" || name == "getPurchaseDisplayTitle" ||
                   name == "getPurchaseDisplayDescription") {
            return args.size() > 1 ? args[1] : NativeValue{};
        } else if (name == "getMarket") {
            return std::string("desktop");
        }
        return {}; // every query answers no (not ready, not supported, not owned)
    }

private:
    std::string version_;
    StatusSender send_;
};

} // namespace

void registerDesktopLumetra(const std::string& versionName) {
    registerNativeExtension(kExtensionId, [versionName](NativeExtension::StatusSender sender) {
        return std::make_unique<DesktopLumetra>(versionName, std::move(sender));
    });
}

} // namespace platform
