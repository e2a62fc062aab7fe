#pragma once
// One answer of the facade's purchase result function, as the store tests record them.
#include <string>

namespace test_support {

struct PurchaseAnswer {
    bool ok = false;
    std::string id;
    std::string price;
    bool operator==(const PurchaseAnswer&) const = default;
};

} // namespace test_support
