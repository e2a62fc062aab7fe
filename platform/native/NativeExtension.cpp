/*
 * Maps extension ids to factories and opens contexts that own the component a factory builds.
 * Calls go straight from the context to its component, while statuses travel back through the
 * sender, a queue and deliver to the one listener. dispose drops both component and listener,
 * after which calls answer absent and late statuses end in deliver.
 */
#include "platform/native/NativeExtension.h"

#include "platform/runtime/Services.h"

#include <charconv>
#include <map>
#include <utility>

namespace platform {
namespace {

std::map<std::string, NativeExtensionFactory>& registry() {
    static std::map<std::string, NativeExtensionFactory> r;
    return r;
}

} // namespace

void registerNativeExtension(const std::string& extensionId, NativeExtensionFactory factory) {
    registry()[extensionId] = std::move(factory);
}

void unregisterNativeExtension(const std::string& extensionId) {
    registry().erase(extensionId);
}

bool hasNativeExtension(const std::string& extensionId) {
    return registry().count(extensionId) != 0;
}

NativeExtensionContext::NativeExtensionContext(std::string extensionId, std::string contextType)
    : extensionId_(std::move(extensionId)), contextType_(std::move(contextType)) {}

std::shared_ptr<NativeExtensionContext> NativeExtensionContext::create(const std::string& extensionId,
                                                                       const std::string& contextType) {
    auto it = registry().find(extensionId);
    // Also covers an id registered with an empty factory, which would throw when called.
    if (it == registry().end() || !it->second) {
        return nullptr;
    }
    auto ctx = std::make_shared<NativeExtensionContext>(extensionId, contextType);
    // The context owns the component, which may keep the sender; a strong pointer here would close
    // a cycle and the context would never be freed.
    std::weak_ptr<NativeExtensionContext> weak = ctx;
    // Statuses are queued for the next frame and dropped when the context is gone by then.
    NativeExtension::StatusSender sender = [weak](const std::string& code, const std::string& level) {
        post([weak, status = NativeStatus{code, level}] {
            if (auto self = weak.lock()) {
                self->deliver(status);
            }
        });
    };
    // The context exists before its component because the sender needs it. A status sent while the
    // factory runs is only queued, so it is not delivered to a half-built context.
    ctx->impl_ = it->second(std::move(sender));
    if (!ctx->impl_) {
        return nullptr;
    }
    return ctx;
}

NativeValue NativeExtensionContext::call(const std::string& name, const NativeArgs& args) {
    if (!impl_) {
        return {};
    }
    return impl_->call(name, args);
}

void NativeExtensionContext::setStatusListener(std::function<void(const NativeStatus&)> listener) {
    listener_ = std::move(listener);
}

void NativeExtensionContext::dispose() {
    impl_.reset();
    listener_ = nullptr;
}

void NativeExtensionContext::deliver(const NativeStatus& status) {
    if (!impl_ || !listener_) {
        return;
    }
    auto keep = shared_from_this(); // the listener may drop the last outside reference
    // Runs a copy, since the listener may dispose the context or set another listener and so
    // destroy the stored function during its own call.
    auto listener = listener_;
    listener(status);
}

bool nativeBool(const NativeValue& value) {
    const bool* b = std::get_if<bool>(&value);
    return b != nullptr && *b;
}

// No conversion takes place: a real 3.0 or the text "3" gives 0.
std::int32_t nativeInt(const NativeValue& value) {
    const std::int32_t* i = std::get_if<std::int32_t>(&value);
    return i != nullptr ? *i : 0;
}

const std::string* nativeText(const NativeValue& value) {
    return std::get_if<std::string>(&value);
}

std::string nativeToString(const NativeValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            char buf[64];
            // Writes the shortest digits that read back as the same number, so 0.1 gives 0.1 and
            // 2.0 gives 2; these fit well within the buffer.
            auto res = std::to_chars(buf, buf + sizeof buf, d);
            return std::string(buf, res.ptr);
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

} // namespace platform
