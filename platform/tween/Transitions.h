#pragma once
// Named easing curves: a function from progress 0..1 to eased progress (which may overshoot for the
// back and elastic families). Names: "linear", "easeIn"/"easeOut"/"easeInOut"/"easeOutIn" (cubic),
// and for each family Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic, Bounce the forms
// "easeIn<F>", "easeOut<F>", "easeInOut<F>" and "easeOutIn<F>" (e.g. "easeInBack", "easeOutBounce").
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using TransitionFn = double (*)(double);

class Transitions {
public:
    // The curve of that name; "linear" for an unknown name.
    static TransitionFn get(std::string_view name);
    static bool has(std::string_view name);
    static std::vector<std::string> names();
};

} // namespace platform
