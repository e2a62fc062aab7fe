/*
 * Declares login and currency calls on an object without data of its own. The private constructor
 * leaves creation to KDGameAPI.
 */
#pragma once
// The container's currency service: each member one function call into the container.
#include "services/connectors/KDValue.h"

#include <cstdint>
#include <optional>
#include <string>

class KDGameAPI;

class CoinsAPI final {
public:
    using Callback = KDValue::Function;

    void init(const std::string& appId, std::int32_t gameId);
    bool loggedIn() const;
    std::optional<std::string> username() const;
    // The outcome is reported through the two callbacks, since nothing is returned; either may be
    // left out and is then null.
    void grantCurrency(const std::string& currency, std::int32_t amount, const std::string& reason,
                       const std::string& trigger, Callback success = nullptr, Callback failure = nullptr);
    void spendCurrency(const std::string& currency, std::int32_t amount, const std::string& reason,
                       const std::string& trigger, Callback success = nullptr, Callback failure = nullptr);

private:
    friend class KDGameAPI;
    CoinsAPI() = default;
};
