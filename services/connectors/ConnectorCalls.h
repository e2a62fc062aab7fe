#pragma once
// What the device connectors share: the safe native call that answers a default when the component is
// missing or lacks the function, the call log lines, and reading a status level as a whole number.
#include "platform/native/NativeExtension.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace connectors {

using NativeContext = std::shared_ptr<platform::NativeExtensionContext>;

// An absent text is passed to the component as an absent value.
platform::NativeValue text(const std::optional<std::string>& value);

// The call, or the default when there is no context or the component has no function of that name.
// Any other failure of the component passes to the caller.
platform::NativeValue safeCall(const NativeContext& ctx, platform::NativeValue fallback, const std::string& name,
                               const platform::NativeArgs& args = {});

// One logged argument: its key and its value in text form (an absent text reads "null").
using LoggedArg = std::pair<std::string, std::string>;

// Writes "<prefix> Received call to method NAME(key = value, ...)" to the debug output.
void logCall(const std::string& prefix, const std::string& method, const std::vector<LoggedArg>& args);

std::string textOrNull(const std::optional<std::string>& value);

// A text answer, or none when the component answered another type.
std::optional<std::string> textAnswer(const platform::NativeValue& value);

// The parts of a text between the separators (one empty part for an empty text).
std::vector<std::string> split(const std::string& text, char separator);

// The truth of an answer of any type: true, a number other than 0 (and not NaN), a non-empty text.
bool truthy(const platform::NativeValue& value);

// The one instance of a connector singleton, made on first use and kept for the life of the game.
template <typename T> T& singleton(T*& slot) {
    if (slot == nullptr) {
        slot = new T();
    }
    return *slot;
}
// The error of constructing a singleton a second time.
void refuseSecondInstance(const void* existing);

// A status level read as a number, truncated toward zero and wrapped to 32 bits; 0 when it is no number.
std::int32_t levelAsInt(const std::string& level);

} // namespace connectors
