/*
 * Plays the container's side of KDGameAPI by filling its class-wide wrapperAPI with recording
 * functions and by opening a link that notes the commands sent. Tests script answers, call
 * connect(), then send messages and read back what was recorded. As wrapperAPI is shared state,
 * the destructor clears it for the next test.
 */
#include "tests/support/FakeContainer.h"

#include <algorithm>
#include <stdexcept>

namespace test_support {

FakeContainer::FakeContainer() {
    KDGameAPI::wrapperAPI = KDGameAPI::WrapperAPI{};
}

FakeContainer::~FakeContainer() {
    KDGameAPI::wrapperAPI.reset();
}

void FakeContainer::answer(const std::string& name, KDValue value) {
    answer(name, [value](const KDValue::List&) { return value; });
}

void FakeContainer::answer(const std::string& name, std::function<KDValue(const KDValue::List&)> handler) {
    // The lambda shares ownership of the list instead of capturing this, so a function the game
    // still holds can record after the fake is gone.
    auto calls = calls_;
    (*KDGameAPI::wrapperAPI)[name] = KDValue::Function([calls, name, handler](const KDValue::List& args) {
        // Recorded before the handler runs, so calls that throw through throwOn are counted too.
        calls->push_back({name, args});
        return handler(args);
    });
}

void FakeContainer::throwOn(const std::string& name, const std::string& message, int errorId) {
    answer(name, [message, errorId](const KDValue::List&) -> KDValue { throw KDContainerError(message, errorId); });
}

void FakeContainer::connect() {
    auto commands = commands_;
    link = KDGameAPI::containerReady([commands](const std::string& c, const std::string& g, const KDValue::List& a) {
        commands->push_back({c, g, a});
    });
}

// Needs connect() first, since link is null until then; dispose() does as well.
void FakeContainer::send(const std::string& type, const KDValue& parameters) {
    link->onContainerMessage(type, parameters);
}

void FakeContainer::dispose() {
    link->dispose();
}

std::vector<std::string> FakeContainer::commandNames() const {
    std::vector<std::string> out;
    for (const auto& c : *commands_) {
        out.push_back(c.command);
    }
    return out;
}

std::vector<FakeContainer::Call> FakeContainer::callsOf(const std::string& name) const {
    std::vector<Call> out;
    std::copy_if(calls_->begin(), calls_->end(), std::back_inserter(out),
                 [&](const Call& c) { return c.name == name; });
    return out;
}

KDValue callBack(const KDValue& function, const KDValue::List& args) {
    const KDValue::Function* f = function.asFunction();
    if (f == nullptr) {
        // A clear exception here replaces a null dereference when the value holds no function.
        throw std::logic_error("the game handed over no function");
    }
    return (*f)(args);
}

} // namespace test_support
