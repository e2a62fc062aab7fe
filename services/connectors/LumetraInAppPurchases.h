#pragma once
// The store half of the publisher's ads connector: purchasing support, owned items, display texts, and
// purchases, consumptions and a manual restore whose answers come back as statuses. One pending request
// of each kind: a new request replaces the answer functions of the one before.
#include "services/connectors/ConnectorCalls.h"

#include <functional>
#include <optional>
#include <string>

class LumetraInAppPurchases {
public:
    using Callback = std::function<void()>;

    explicit LumetraInAppPurchases(connectors::NativeContext context);

    bool isSupported();
    void attemptPurchase(const std::string& productName, Callback onSuccess, Callback onFailed);
    void consume(const std::string& productName, Callback onSuccess, Callback onFailed);
    std::int32_t getOwnedItemCount(const std::string& productName);
    bool isItemOwned(const std::string& productName);
    // The component's text, the default when there is no component or function, none for another answer.
    std::optional<std::string> getDisplayPrice(const std::string& productName, const std::string& defaultPrice);
    std::optional<std::string> getDisplayTitle(const std::string& productName, const std::string& defaultTitle);
    std::optional<std::string> getDisplayDescription(const std::string& productName,
                                                     const std::string& defaultDescription);
    void manuallyRestorePurchases(Callback onSuccess, Callback onFailed);

    // The statuses the connector did not handle itself.
    void handleStatusEvent(const platform::NativeStatus* event);

private:
    std::optional<std::string> displayText(const std::string& native, const std::string& logged,
                                           const std::string& productName, const std::string& defaultKey,
                                           const std::string& fallback);

    connectors::NativeContext context_;
    Callback onPurchaseSuccessCallback_, onPurchaseFailedCallback_;
    Callback onConsumeSuccessCallback_, onConsumeFailedCallback_;
    Callback onManualRestoreSuccessCallback_, onManualRestoreFailedCallback_;
};
