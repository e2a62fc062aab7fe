#pragma once
// A value passed between the game and the publisher's container app: none, a Boolean, a whole number, a
// real, a text, a list, a record of named values, or a function the other side may call. The container
// hands over whatever it likes, so every reader asks for the kind it expects and gets none otherwise.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class KDValue {
public:
    using List = std::vector<KDValue>;
    using Record = std::map<std::string, KDValue>;
    using Function = std::function<KDValue(const List& args)>;

    KDValue() = default;
    KDValue(bool b) : v_(b) {}                     // NOLINT: implicit on purpose
    KDValue(std::int32_t i) : v_(i) {}             // NOLINT
    KDValue(double d) : v_(d) {}                   // NOLINT
    KDValue(std::string s) : v_(std::move(s)) {}   // NOLINT
    KDValue(const char* s) : v_(std::string(s)) {} // NOLINT
    KDValue(List l) : v_(std::move(l)) {}          // NOLINT
    KDValue(Record r);                             // NOLINT
    KDValue(Function f);                           // NOLINT

    // A record, list or plain value of a JSON document (null is none).
    static KDValue fromJson(const nlohmann::json& json);

    bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
    // True only for the Boolean true: anything else the container answers reads as false.
    bool isTrue() const;
    const bool* asBool() const { return std::get_if<bool>(&v_); }
    const std::string* asText() const { return std::get_if<std::string>(&v_); }
    const List* asList() const { return std::get_if<List>(&v_); }
    const Record* asRecord() const;
    const Function* asFunction() const;
    // A whole number or a real, as a real.
    std::optional<double> asNumber() const;
    // A field of a record (none when this is no record or lacks it).
    KDValue field(const std::string& name) const;
    // The value as the container's log would show it ("null" for none).
    std::string toText() const;

    bool operator==(const KDValue& other) const;

private:
    std::variant<std::monostate, bool, std::int32_t, double, std::string, List, std::shared_ptr<const Record>,
                 std::shared_ptr<const Function>>
        v_;
};
