#include "services/connectors/ConnectorCalls.h"

#include "framework/utils/cNumbers.h"
#include "platform/runtime/DebugLog.h"

#include <stdexcept>

namespace connectors {

platform::NativeValue text(const std::optional<std::string>& value) {
    if (!value) {
        return {};
    }
    return *value;
}

platform::NativeValue safeCall(const NativeContext& ctx, platform::NativeValue fallback, const std::string& name,
                               const platform::NativeArgs& args) {
    if (!ctx) {
        return fallback;
    }
    try {
        return ctx->call(name, args);
    } catch (const platform::NativeFunctionMissing&) {
        return fallback;
    }
}

void logCall(const std::string& prefix, const std::string& method, const std::vector<LoggedArg>& args) {
    std::string line = prefix + " Received call to method " + method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            line += ", ";
        }
        line += args[i].first + " = " + args[i].second;
    }
    line += ")";
    platform::debugLog(line);
}

std::optional<std::string> textAnswer(const platform::NativeValue& value) {
    if (const std::string* s = platform::nativeText(value)) {
        return *s;
    }
    return std::nullopt;
}

void refuseSecondInstance(const void* existing) {
    if (existing != nullptr) {
        throw std::logic_error("This is a singleton, use getInstance(), do not call the constructor directly.");
    }
}

std::string textOrNull(const std::optional<std::string>& value) {
    return value ? *value : std::string("null");
}

std::int32_t levelAsInt(const std::string& level) {
    return cNumbers::truncWrap(cNumbers::toNumber(level));
}

} // namespace connectors
