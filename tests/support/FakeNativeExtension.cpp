/*
 * Registers a factory under the extension id; each context opened through it gets a FakeSide and a
 * slot in the list of senders. A call is recorded with its context number, then answered from the
 * script stored under the function's name. Calls, scripts and senders sit behind shared pointers,
 * so the fake and its contexts see the same data, and a test can change a script while contexts
 * are open.
 */
#include "tests/support/FakeNativeExtension.h"

#include "platform/runtime/Services.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace test_support {
namespace {

class FakeSide : public platform::NativeExtension {
public:
    FakeSide(int index, std::shared_ptr<std::vector<FakeNativeExtension::Call>> calls)
        : index_(index), calls_(std::move(calls)) {}

    // Set by the factory right after construction; call() relies on it being there.
    std::function<platform::NativeValue(int, const std::string&, const platform::NativeArgs&)> dispatch;

    platform::NativeValue call(const std::string& name, const platform::NativeArgs& args) override {
        // Recording comes first, so a call that goes on to throw is still listed.
        calls_->push_back({index_, name, args});
        return dispatch(index_, name, args);
    }

private:
    int index_;
    std::shared_ptr<std::vector<FakeNativeExtension::Call>> calls_;
};

} // namespace

FakeNativeExtension::FakeNativeExtension(std::string extensionId) : id_(std::move(extensionId)) {
    // Copies of the shared pointers, not this, are captured, so a context that outlives the fake
    // still has valid lists.
    auto calls = calls_;
    auto scripts = scripts_;
    auto senders = senders_;
    platform::registerNativeExtension(id_, [calls, scripts, senders](platform::NativeExtension::StatusSender sender) {
        // Taken before the push, so it equals the new sender's position: 0 for the first context,
        // 1 for the second.
        int index = static_cast<int>(senders->size());
        senders->push_back(sender);
        auto side = std::make_unique<FakeSide>(index, calls);
        side->dispatch = [scripts, senders](int ctx, const std::string& name, const platform::NativeArgs& args) {
            // Looked up on every call, so scripts added after the context was opened take effect.
            auto it = scripts->find(name);
            if (it == scripts->end()) {
                return platform::NativeValue{};
            }
            const Script& s = it->second;
            // Statuses go out before the outcome is decided, so a function scripted to fail
            // reports them as well.
            for (const auto& [code, level] : s.statuses) {
                (*senders)[static_cast<std::size_t>(ctx)](code, level);
            }
            // Missing wins over throwing, and throwing wins over a handler.
            if (s.isMissing) {
                throw platform::NativeFunctionMissing("no native function " + name);
            }
            if (s.throws) {
                throw std::runtime_error(s.throwMessage);
            }
            return s.hasHandler ? s.handler(args) : platform::NativeValue{};
        };
        return side;
    });
}

FakeNativeExtension::~FakeNativeExtension() {
    platform::unregisterNativeExtension(id_);
}

void FakeNativeExtension::answer(const std::string& name, platform::NativeValue value) {
    answer(name, [value](const platform::NativeArgs&) { return value; });
}

// Replaces an earlier handler but clears no other flag: after throwOn("f"), answer("f", value)
// leaves "f" throwing.
void FakeNativeExtension::answer(const std::string& name, Handler handler) {
    Script& s = (*scripts_)[name];
    s.handler = std::move(handler);
    s.hasHandler = true;
}

void FakeNativeExtension::throwOn(const std::string& name, const std::string& message) {
    Script& s = (*scripts_)[name];
    s.throws = true;
    s.throwMessage = message;
}

void FakeNativeExtension::missing(const std::string& name) {
    (*scripts_)[name].isMissing = true;
}

// Statuses add up: two of them set for one function are both sent, in that order, on each call.
void FakeNativeExtension::statusAfter(const std::string& name, const std::string& code, const std::string& level) {
    (*scripts_)[name].statuses.emplace_back(code, level);
}

void FakeNativeExtension::emit(const std::string& code, const std::string& level, int context) {
    // A negative context means every context opened so far; with none open, nothing is sent.
    if (context < 0) {
        for (auto& send : *senders_) {
            send(code, level);
        }
        return;
    }
    // With two contexts open, 0 and 1 are valid and 2 throws.
    if (context >= contexts()) {
        throw std::logic_error("fake extension: no context " + std::to_string(context));
    }
    (*senders_)[static_cast<std::size_t>(context)](code, level);
}

std::vector<FakeNativeExtension::Call> FakeNativeExtension::callsOf(const std::string& name) const {
    std::vector<Call> out;
    std::copy_if(calls_->begin(), calls_->end(), std::back_inserter(out),
                 [&](const Call& c) { return c.name == name; });
    return out;
}

int FakeNativeExtension::count(const std::string& name) const {
    return static_cast<int>(callsOf(name).size());
}

std::vector<std::string> FakeNativeExtension::names() const {
    std::vector<std::string> out;
    for (const auto& c : *calls_) {
        out.push_back(c.name);
    }
    return out;
}

void runFrames(int n) {
    for (int i = 0; i < n; ++i) {
        platform::runFrame();
    }
}

} // namespace test_support
