#pragma once
// Native-extension contexts: the door to a device component (ads, store, consent, analytics). A context is
// opened by the component's extension id; functions are called on it by name with positional arguments and
// one answer; the component reports back later with status events (a code and a level), which are always
// delivered on the frame loop, never inside the call that caused them. A component that is not installed
// yields no context, and its callers answer their defaults.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A value passed to or answered by a native function: absent, Boolean, integer, real or text.
using NativeValue = std::variant<std::monostate, bool, std::int32_t, double, std::string>;
using NativeArgs = std::vector<NativeValue>;

// Thrown by a call when the component offers no function of that name.
class NativeFunctionMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct NativeStatus {
    std::string code;
    std::string level;
};

// The component's side of one open context. It reports statuses through the sender it was made with.
class NativeExtension {
public:
    using StatusSender = std::function<void(const std::string& code, const std::string& level)>;
    virtual ~NativeExtension() = default;
    virtual NativeValue call(const std::string& name, const NativeArgs& args) = 0;
};

// Makes the component's side for a newly opened context.
using NativeExtensionFactory = std::function<std::unique_ptr<NativeExtension>(NativeExtension::StatusSender)>;

// Installs (or replaces) the component of an extension id; later contexts of that id use it.
void registerNativeExtension(const std::string& extensionId, NativeExtensionFactory factory);
void unregisterNativeExtension(const std::string& extensionId);
bool hasNativeExtension(const std::string& extensionId);

class NativeExtensionContext : public std::enable_shared_from_this<NativeExtensionContext> {
public:
    // The context of that extension, or null when the component is not installed.
    static std::shared_ptr<NativeExtensionContext> create(const std::string& extensionId,
                                                          const std::string& contextType = "");

    // Calls a native function; throws NativeFunctionMissing when there is none of that name, and passes on
    // any other failure of the component. A disposed context answers absent.
    NativeValue call(const std::string& name, const NativeArgs& args = {});

    // The one listener of this context's statuses (replaces the earlier one).
    void setStatusListener(std::function<void(const NativeStatus&)> listener);

    // Closes the context: no more calls reach the component and queued statuses are dropped.
    void dispose();

    const std::string& extensionId() const { return extensionId_; }
    const std::string& contextType() const { return contextType_; }

    NativeExtensionContext(std::string extensionId, std::string contextType); // use create()

private:
    void deliver(const NativeStatus& status);

    std::string extensionId_;
    std::string contextType_;
    std::unique_ptr<NativeExtension> impl_;
    std::function<void(const NativeStatus&)> listener_;
};

// Reads a native answer as the type a caller expects: another type gives the fallback.
bool nativeBool(const NativeValue& value);
std::int32_t nativeInt(const NativeValue& value);
const std::string* nativeText(const NativeValue& value);
// The text form of a value, as the connectors write it in their call logs ("null" when absent).
std::string nativeToString(const NativeValue& value);

} // namespace platform
