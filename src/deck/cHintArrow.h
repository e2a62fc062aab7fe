#pragma once
// The hint arrow of a card game, pointing to the jokers: it shows after more than 5 seconds in which the
// stock is used up, a joker is left and no card of the table matches, and bobs 10 units up and down; the
// next move hides it.
#include <cmath>
#include <cstdint>

struct cHintArrow {
    double hintTime = 0;
    double hintRads = 0;
    bool bCheckForMatches = true;
    bool bMatchExists = false;

    static constexpr double WAIT_SECONDS = 5;
    static constexpr double BOB = 10;

    enum class Show {
        Keep, // leave the arrow as it is
        Hide,
        At, // show it at its place plus `bob` down
    };

    // Every accepted touch, draw, joker play and undo, and every level start: look for a match again.
    void arm() {
        bCheckForMatches = true;
        bMatchExists = false;
    }
    void reset() {
        hintTime = 0;
        arm();
    }
    // One frame. findMatch () answers whether a free card of the table matches the open card; it is asked
    // once after each arm, while the arrow could show.
    template <class FindMatch>
    Show update(double dt, bool bStockUsedUp, std::int32_t jokersLeft, FindMatch&& findMatch, double& bob) {
        if (!bStockUsedUp || jokersLeft <= 0 || bMatchExists) {
            hintTime = 0;
            return Show::Hide;
        }
        if (bCheckForMatches) {
            if (findMatch()) {
                bMatchExists = true;
                return Show::Keep;
            }
            bCheckForMatches = false;
        }
        Show show = Show::Keep;
        if (hintTime > WAIT_SECONDS) {
            bob = BOB * std::sin(hintRads);
            hintRads += 5 * dt;
            show = Show::At;
        }
        hintTime += dt;
        return show;
    }
};
