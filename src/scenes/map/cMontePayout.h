#pragma once
// The Monte win's payout: the room's diamonds fly one by one from the hidden diamond to the middle of the
// area and on to the diamond counter, each landing adds one diamond to the wallet, and after the last the
// room is passed and the round ends. Leaving the round while diamonds fly credits those still in flight at
// once, and nothing passes the room after it has been left; a quit asked once the win has started waits
// for the last diamond.
#include <cstdint>

class cMontePayout {
public:
    // Seconds of diamond k's flight from the win.
    struct Flight {
        double fadeInAt = 0;  // fades in over 1 s ("linear") at the hidden diamond's place and size
        double centreAt = 0;  // slides to the middle of the area at scale 1 (0.3 s, "easeOutCubic")
        double counterAt = 0; // slides to 25 units left of the diamond counter, shrinking to 0.43 (0.3 s)
        double arrivesAt = 0;
    };
    static constexpr double FADE_IN_SECONDS = 1;
    static constexpr double SLIDE_SECONDS = 0.3;
    static constexpr double APART = 0.3; // seconds between two diamonds
    static constexpr double COUNTER_SCALE = 0.43;
    static constexpr double HIDDEN_FADE_SECONDS = 1; // the hidden diamond fades out as the payout starts
    static Flight flight(std::int32_t k);

    explicit cMontePayout(std::int32_t diamonds);

    // What the game does after a step of the payout.
    struct Step {
        std::int32_t credit = 0; // diamonds to add to the wallet now
        bool bPass = false;      // the payout is over: pass the room, then end the round as won
        bool bQuit = false;      // and then leave as the player asked during the payout
    };
    // The win: the diamonds start to fly. A room that pays none is passed at once. A second call does
    // nothing.
    Step start();
    // The next diamond has landed.
    Step arrive();
    // The round is left: the diamonds still in flight, to be credited at once. Later arrivals credit and
    // pass nothing.
    std::int32_t leave();
    // A quit asked now: true when the round may be left at once (no win yet, or the payout is over);
    // false while the diamonds fly, and the quit waits for the last one (Step::bQuit).
    bool quitNow();

    bool started() const { return bStarted_; }
    bool finished() const { return bStarted_ && landed_ >= diamonds_; }
    std::int32_t inFlight() const { return bStarted_ && !bLeft_ ? diamonds_ - landed_ : 0; }
    std::int32_t diamonds() const { return diamonds_; }
    // The last diamond lands this long after the win.
    double duration() const;

private:
    std::int32_t diamonds_ = 0;
    std::int32_t landed_ = 0;
    bool bStarted_ = false;
    bool bLeft_ = false;
    bool bQuitAsked_ = false;
};
