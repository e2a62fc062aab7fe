#pragma once
// The system pointer shape, one value for the whole application: "auto" (the arrow), "arrow",
// "button" (the hand), "hand" or "ibeam". The runtime shows it on the window.
#include <string>
#include <string_view>

namespace platform {

class Cursor {
public:
    static const std::string& get();
    static void set(std::string_view shape);
    // Increases every time the shape changes (the runtime applies changes once a frame).
    static unsigned serial();
};

} // namespace platform
