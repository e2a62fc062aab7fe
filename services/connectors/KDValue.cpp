/*
 * Builds, reads, prints and compares the values that cross between the game and the container.
 * Plain kinds and lists sit in the variant itself, while records and functions sit behind shared
 * pointers to const, so copies share them and cannot change them. Each reader checks the kind held
 * and gives null or none on a mismatch. Lists and records nest, so conversion from JSON, printing
 * and comparison call themselves for the inner values.
 */
#include "services/connectors/KDValue.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

KDValue::KDValue(Record r) : v_(std::make_shared<const Record>(std::move(r))) {}

// An empty function leaves the value as none, so a non-null asFunction() can be called without a
// further check.
KDValue::KDValue(Function f) {
    if (f) {
        v_ = std::make_shared<const Function>(std::move(f));
    }
}

KDValue KDValue::fromJson(const nlohmann::json& json) {
    switch (json.type()) {
    case nlohmann::json::value_t::boolean:
        return json.get<bool>();
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: {
        const double d = json.get<double>();
        // Whole numbers that fit become whole-number values: 3.0 gives 3, while 2.5 and 3000000000
        // stay real. The range test must come before the cast, which is undefined for a real
        // outside the type's range. The limit is symmetric, so -2147483648 stays real too.
        if (std::fabs(d) <= 2147483647.0 && d == std::trunc(d)) {
            return static_cast<std::int32_t>(d);
        }
        return d;
    }
    case nlohmann::json::value_t::string:
        return json.get<std::string>();
    case nlohmann::json::value_t::array: {
        List list;
        for (const auto& item : json) {
            list.push_back(fromJson(item));
        }
        return list;
    }
    case nlohmann::json::value_t::object: {
        Record record;
        for (auto it = json.begin(); it != json.end(); ++it) {
            record[it.key()] = fromJson(it.value());
        }
        return record;
    }
    default:
        return {};
    }
}

bool KDValue::isTrue() const {
    const bool* b = asBool();
    return b != nullptr && *b;
}

const KDValue::Record* KDValue::asRecord() const {
    const auto* r = std::get_if<std::shared_ptr<const Record>>(&v_);
    return r != nullptr ? r->get() : nullptr;
}

const KDValue::Function* KDValue::asFunction() const {
    const auto* f = std::get_if<std::shared_ptr<const Function>>(&v_);
    return f != nullptr ? f->get() : nullptr;
}

std::optional<double> KDValue::asNumber() const {
    if (const auto* i = std::get_if<std::int32_t>(&v_)) {
        return *i;
    }
    if (const auto* d = std::get_if<double>(&v_)) {
        return *d;
    }
    return std::nullopt;
}

// Gives a copy. A missing field and a field that holds none look the same to the caller.
KDValue KDValue::field(const std::string& name) const {
    const Record* r = asRecord();
    if (r == nullptr) {
        return {};
    }
    auto it = r->find(name);
    return it == r->end() ? KDValue{} : it->second;
}

std::string KDValue::toText() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            if (std::isnan(d)) {
                return "NaN";
            }
            char buf[64];
            auto res = std::to_chars(buf, buf + sizeof buf, d);
            return std::string(buf, res.ptr);
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const List& l) const {
            std::string out;
            for (std::size_t i = 0; i < l.size(); ++i) {
                // Inner lists are flattened in the text: a list of 1 and the list 2, 3 prints as
                // "1,2,3". An inner none prints as "null".
                out += (i > 0 ? "," : "") + l[i].toText();
            }
            return out;
        }
        std::string operator()(const std::shared_ptr<const Record>&) const { return "[object Object]"; }
        std::string operator()(const std::shared_ptr<const Function>&) const { return "function Function() {}"; }
    };
    return std::visit(Visitor{}, v_);
}

// The kinds must match first, so the whole number 3 differs from the real 3.0. That test also lets
// the record branch dereference the other side. Records are compared by content, because comparing
// the variants would only compare their pointers.
bool KDValue::operator==(const KDValue& other) const {
    if (v_.index() != other.v_.index()) {
        return false;
    }
    if (const Record* r = asRecord()) {
        return *r == *other.asRecord();
    }
    if (asFunction() != nullptr) {
        return asFunction() == other.asFunction(); // the same function object
    }
    return v_ == other.v_;
}
