/*
 * Maps curve names to plain functions through one constant table that get, has and names scan.
 * Each family supplies only its ease-in curve, and the templates derive the other three forms by
 * mirroring and joining it at compile time. Nothing here keeps state between calls, so a fetched
 * function can be held and called at will.
 */
#include "platform/tween/Transitions.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {
namespace {

// Sets how far the back curves swing past their range: backIn dips to about -0.1 near r = 0.42.
constexpr double kBack = 1.70158;
constexpr double kPi = std::numbers::pi;

double linear(double r) {
    return r;
}

// Each family is given by its ease-in curve; the other forms are built from it.
double quadIn(double r) {
    return r * r;
}
double cubicIn(double r) {
    return r * r * r;
}
double quartIn(double r) {
    return r * r * r * r;
}
double quintIn(double r) {
    return r * r * r * r * r;
}
double sineIn(double r) {
    return 1 - std::cos(r * kPi / 2);
}
double expoIn(double r) {
    // The power alone gives 2^-10 at 0, so the start is set to exactly 0.
    return r == 0 ? 0 : std::pow(2, 10 * (r - 1));
}
double circIn(double r) {
    return 1 - std::sqrt(std::max(0.0, 1 - r * r));
}
double backIn(double r) {
    return r * r * ((kBack + 1) * r - kBack);
}
double elasticIn(double r) {
    if (r == 0 || r == 1) {
        return r;
    }
    constexpr double p = 0.3;
    constexpr double s = p / 4;
    double inv = r - 1;
    return -1.0 * std::pow(2, 10 * inv) * std::sin((inv - s) * (2 * kPi) / p);
}
// Four parabolas that meet at 1. For r = 0.5 the second applies: r becomes about -0.045, and the
// result is 0.015625 + 0.75 = 0.765625.
double bounceOutCurve(double r) {
    constexpr double s = 7.5625;
    constexpr double p = 2.75;
    if (r < 1 / p) {
        return s * r * r;
    }
    if (r < 2 / p) {
        r -= 1.5 / p;
        return s * r * r + 0.75;
    }
    if (r < 2.5 / p) {
        r -= 2.25 / p;
        return s * r * r + 0.9375;
    }
    r -= 2.625 / p;
    return s * r * r + 0.984375;
}
// This family is defined by its ease-out, so it is mirrored here to fit the templates.
double bounceIn(double r) {
    return 1 - bounceOutCurve(1 - r);
}

template <TransitionFn In> double outOf(double r) {
    return 1 - In(1 - r);
}
// Both halves meet at 0.5. With cubicIn, 0.25 gives 0.5 * 0.125 = 0.0625 and 0.75 gives 0.5 *
// 0.875 + 0.5 = 0.9375.
template <TransitionFn In> double inOutOf(double r) {
    return r < 0.5 ? 0.5 * In(r * 2) : 0.5 * outOf<In>((r - 0.5) * 2) + 0.5;
}
template <TransitionFn In> double outInOf(double r) {
    return r < 0.5 ? 0.5 * outOf<In>(r * 2) : 0.5 * In((r - 0.5) * 2) + 0.5;
}

#define ZENDRAL_FAMILY(Name, fn)                                                                                       \
    {"easeIn" Name, &fn}, {"easeOut" Name, &outOf<fn>}, {"easeInOut" Name, &inOutOf<fn>}, {                            \
        "easeOutIn" Name, &outInOf<fn>                                                                                 \
    }

// The size is 5 + 10 families * 4 forms. Too small a number does not compile; too large a one
// leaves entries with a null function.
const std::array<std::pair<std::string_view, TransitionFn>, 45> kTable{{
    {"linear", &linear},
    {"easeIn", &cubicIn},
    {"easeOut", &outOf<cubicIn>},
    {"easeInOut", &inOutOf<cubicIn>},
    {"easeOutIn", &outInOf<cubicIn>},
    ZENDRAL_FAMILY("Quad", quadIn),
    ZENDRAL_FAMILY("Cubic", cubicIn),
    ZENDRAL_FAMILY("Quart", quartIn),
    ZENDRAL_FAMILY("Quint", quintIn),
    ZENDRAL_FAMILY("Sine", sineIn),
    ZENDRAL_FAMILY("Expo", expoIn),
    ZENDRAL_FAMILY("Circ", circIn),
    ZENDRAL_FAMILY("Back", backIn),
    ZENDRAL_FAMILY("Elastic", elasticIn),
    ZENDRAL_FAMILY("Bounce", bounceIn),
}};

#undef ZENDRAL_FAMILY

} // namespace

TransitionFn Transitions::get(std::string_view name) {
    for (const auto& [n, fn] : kTable) {
        if (n == name) {
            return fn;
        }
    }
    // Never null, so a caller can use the result unchecked.
    return &linear;
}

bool Transitions::has(std::string_view name) {
    for (const auto& [n, fn] : kTable) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> Transitions::names() {
    std::vector<std::string> out;
    for (const auto& [n, fn] : kTable) {
        out.emplace_back(n);
    }
    return out;
}

} // namespace platform
