#pragma once
// Store purchases through the container: each member one function call into the container, the callbacks
// handed over as they are (the container calls them on the game's thread).
#include "services/connectors/KDValue.h"

#include <string>
#include <vector>

class KDGameAPI;

class InAppAPI final {
public:
    using Callback = KDValue::Function;

    void addInventoryListener(Callback success, Callback failure);
    bool areSubscriptionsSupported();
    void launchProductPage();
    void loadItemDetails(const std::vector<std::string>& itemIds, Callback success, Callback failure);
    bool isBillingServiceRunning();
    void purchaseItem(const std::string& itemId, Callback success, Callback failure);
    void consumeItem(const std::string& itemId, Callback success, Callback failure);
    void purchaseSubscriptionItem(const std::string& itemId, const std::string& payload, Callback success,
                                  Callback failure);
    void loadPlayerInventory();
    // The container's list of owned item records; none when it gives no list.
    KDValue getInventory();

private:
    friend class KDGameAPI;
    InAppAPI() = default;
};
