#pragma once
// A creature of the action round as numbers: a spider (pyramid 1) or a beetle (pyramid 2) that crawls
// from band to band around the screen (left, right, above, below, left, ...), crossing the card area each
// time, with its frame animation, its health and, when it is alone in its room, a health bar and a blink
// after each hit. The round's scene shows it from these values.
#include <array>
#include <cstdint>
#include <functional>

class cCreature {
public:
    using Random = std::function<double()>; // numbers in [0, 1); empty: the system's

    static constexpr double SPEED_PER_FPS = 5.6; // units a second for each frame a second, times the scale
    static constexpr double BAR_WIDTH = 96;      // the red of a full health bar
    static constexpr double BLINK_SECONDS = 1;
    static constexpr double REACHED = 10; // a waypoint this near on both axes is reached

    // Where the waypoints lie: a thin band beyond each edge of the screen.
    struct Band {
        double x = 0;
        double width = 0;
        double y = 0;
        double height = 0;
    };
    static std::array<Band, 4> bands(double displayWidth = 1024, double displayHeight = 600,
                                     double gameAreaHeight = 451);

    // A creature at `fps` frames a second and `scale`; its first band is drawn at random (0 to 3).
    cCreature(double fps, double scale, const Random& random);

    // ---- Health ------------------------------------------------------------------------------------------
    // The first value above 0 written while the health is unset becomes the full health and gives the
    // creature a bar; every write stores the value (below 0 counts as 0). A creature whose health is 0 (one
    // of a group) dies at its first hit.
    void setHealth(std::int32_t value);
    std::int32_t health() const { return health_; }
    std::int32_t maxHealth() const { return maxHealth_; }
    bool hasBar() const { return maxHealth_ > 0; }
    bool isDead() const { return health_ <= 0; }
    // The red of the bar: 96 units at full health, down to 0.
    double barWidth() const;
    // A hit: the health falls by the damage; with a bar, the blink starts and "spider_hit" plays (true).
    bool hit(std::int32_t damage);

    // ---- Moving ------------------------------------------------------------------------------------------
    // Puts the creature at a place (its start, off a corner of the screen).
    void place(double x, double y);
    // The next waypoint: a random point of the band it is bound for; the band moves on 0, 1, 2, 3, 0, ...
    void setWayPoint(const Random& random);
    // One frame: a straight run towards the waypoint, re-aimed every frame; the blink; the frames.
    void update(double dt, const Random& random);
    // The frame of an animation of `frames` pictures to show (0 to frames - 1).
    std::int32_t frame(std::int32_t frames) const;

    double x() const { return shownX_; } // where it is shown (the blink shakes it about its place)
    double y() const { return shownY_; }
    double posX() const { return posX_; }
    double posY() const { return posY_; }
    double destX() const { return destX_; }
    double destY() const { return destY_; }
    double rotation() const { return rotation_; } // degrees: its heading plus 90 (pictures face up)
    double alpha() const { return alpha_; }
    double speed() const { return speed_; }
    double fps() const { return fps_; }
    double scale() const { return scale_; }
    bool blinking() const { return blinkLeft_ > 0; }
    std::int32_t band() const { return rCount_; }

private:
    double fps_ = 24;
    double scale_ = 1;
    double speed_ = 0;
    std::int32_t rCount_ = 0;
    std::int32_t health_ = -1; // unset
    std::int32_t maxHealth_ = 0;
    double posX_ = 0;
    double posY_ = 0;
    double shownX_ = 0;
    double shownY_ = 0;
    double destX_ = 0;
    double destY_ = 0;
    double rotation_ = 0;
    double alpha_ = 1;
    double blinkPhase_ = 0;
    double blinkLeft_ = 0;
    double frameTime_ = 0;
};
