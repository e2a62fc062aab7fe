#pragma once
// A scriptable stand-in for a device component, for tests only: it records every call on every context it
// opened, answers from a script, can throw, and reports statuses that arrive on a later frame like the
// real component's. Not registering one (or destroying it) gives the "component missing" paths.
#include "platform/native/NativeExtension.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

class FakeNativeExtension {
public:
    struct Call {
        int context; // 0 for the first context opened, 1 for the second...
        std::string name;
        platform::NativeArgs args;
    };
    using Handler = std::function<platform::NativeValue(const platform::NativeArgs&)>;

    explicit FakeNativeExtension(std::string extensionId); // registers itself
    ~FakeNativeExtension();                                // unregisters
    FakeNativeExtension(const FakeNativeExtension&) = delete;
    FakeNativeExtension& operator=(const FakeNativeExtension&) = delete;

    // Scripted answers; a function without a script answers absent.
    void answer(const std::string& name, platform::NativeValue value);
    void answer(const std::string& name, Handler handler);
    // The call throws a plain failure, or the "no such function" failure.
    void throwOn(const std::string& name, const std::string& message = "native failure");
    void missing(const std::string& name);
    // Each call of that function reports this status afterwards (on the context it was called on).
    void statusAfter(const std::string& name, const std::string& code, const std::string& level = "");

    // Reports a status now, on one context or (by default) on every open one; it reaches the connectors at
    // the next frame. Each connector ignores the codes that are not its own.
    void emit(const std::string& code, const std::string& level = "", int context = -1);

    const std::vector<Call>& calls() const { return *calls_; }
    std::vector<Call> callsOf(const std::string& name) const;
    int count(const std::string& name) const;
    std::vector<std::string> names() const; // call names in order
    int contexts() const { return static_cast<int>(senders_->size()); }
    void clearCalls() { calls_->clear(); }

private:
    struct Script {
        Handler handler;
        bool hasHandler = false;
        std::string throwMessage;
        bool throws = false;
        bool isMissing = false;
        std::vector<std::pair<std::string, std::string>> statuses;
    };

    std::string id_;
    std::shared_ptr<std::vector<Call>> calls_ = std::make_shared<std::vector<Call>>();
    std::shared_ptr<std::map<std::string, Script>> scripts_ = std::make_shared<std::map<std::string, Script>>();
    std::shared_ptr<std::vector<platform::NativeExtension::StatusSender>> senders_ =
        std::make_shared<std::vector<platform::NativeExtension::StatusSender>>();
};

// Runs n native frames of the runtime services (posted work, pollers, timers).
void runFrames(int n = 1);

} // namespace test_support
