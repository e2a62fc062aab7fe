/*
 * Gives the connectors shared helpers for converting values, guarding native calls and writing log
 * lines. They keep no state, so they can be called in any order.
 */
#include "services/connectors/ConnectorCalls.h"

#include "framework/utils/cNumbers.h"
#include "platform/runtime/DebugLog.h"

#include <cmath>
#include <stdexcept>
#include <variant>

namespace connectors {

platform::NativeValue text(const std::optional<std::string>& value) {
    // The empty native value stands for absence, whereas an empty string is still sent as text.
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

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        auto at = text.find(separator, start);
        // The part after the last separator is added before returning, even when empty: "a,,b"
        // gives "a", "", "b", and "a," gives "a" and "".
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return out;
        }
        start = at + 1;
    }
}

bool truthy(const platform::NativeValue& value) {
    struct Visitor {
        bool operator()(std::monostate) const { return false; }
        bool operator()(bool b) const { return b; }
        bool operator()(std::int32_t i) const { return i != 0; }
        // NaN needs its own test because it compares unequal to 0 and would otherwise count as
        // true.
        bool operator()(double d) const { return d != 0 && !std::isnan(d); }
        // Only the length matters, so the texts "0" and "false" are both true.
        bool operator()(const std::string& s) const { return !s.empty(); }
    };
    return std::visit(Visitor{}, value);
}

// Takes an untyped pointer so that connectors of different classes can share the check; it is
// compared, not dereferenced.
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
