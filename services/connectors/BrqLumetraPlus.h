/*
 * Declares a stateless set of static functions, so no object is needed to use them. The state
 * behind them, including the native context, belongs to BrqLumetra.
 */
#pragma once
#include "services/connectors/ConnectorCalls.h"

#include <cstdint>
#include <optional>
#include <string>

// Static entry points to the publisher's second-context calls.
class BrqLumetraPlus {
public:
    static void logMessage(const std::string& module, const std::string& message);
    static std::optional<std::string> getMarket();
    static std::optional<std::string> getAppVersionName();
    static std::int32_t getAppVersionCode();
    static std::optional<std::string> getConfigVariable(const std::string& varName);
    static void setSdkValue(const std::string& sdkId, const std::string& key, const std::string& value);
    static void setCurrentScreen(const std::string& name);
    // Expects a borrowed pointer that is valid only during the call.
    static void handleStatusEvent(const platform::NativeStatus* event);
};
