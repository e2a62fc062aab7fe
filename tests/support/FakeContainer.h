#pragma once
// A stand-in for the publisher's container app, for tests only: it connects to the container bridge,
// records every command the game sends it, offers scripted named functions (recording each call), and
// sends messages through its link like the real container.
#include "services/connectors/KDGameAPI.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

class FakeContainer {
public:
    struct Command {
        std::string command;
        std::string gameId;
        KDValue::List args;
    };
    struct Call {
        std::string name;
        KDValue::List args;
    };

    // Hands the bridge an (empty) function object.
    FakeContainer();
    ~FakeContainer();
    FakeContainer(const FakeContainer&) = delete;
    FakeContainer& operator=(const FakeContainer&) = delete;

    // A named function that records its calls and answers this value (or the handler's answer).
    void answer(const std::string& name, KDValue value = {});
    void answer(const std::string& name, std::function<KDValue(const KDValue::List&)> handler);
    void throwOn(const std::string& name, const std::string& message, int errorId);

    // The container's ready call; commands are recorded from then on.
    void connect();
    void send(const std::string& type, const KDValue& parameters = KDValue::List{});
    void dispose();

    const std::vector<Command>& commands() const { return *commands_; }
    std::vector<std::string> commandNames() const;
    std::vector<Call> callsOf(const std::string& name) const;
    int count(const std::string& name) const { return static_cast<int>(callsOf(name).size()); }
    std::shared_ptr<KDGameAPI::ContainerLink> link;

private:
    std::shared_ptr<std::vector<Command>> commands_ = std::make_shared<std::vector<Command>>();
    std::shared_ptr<std::vector<Call>> calls_ = std::make_shared<std::vector<Call>>();
};

// The first argument of a call as a function the game handed over, called with these arguments.
KDValue callBack(const KDValue& function, const KDValue::List& args = {});

} // namespace test_support
