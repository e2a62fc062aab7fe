#pragma once
// The map's drag and fling: the pointer's moves of the last frames, the fling speed they give when the
// touch ends, the coasting that follows and the clamp that keeps the map picture over the whole screen.
// Plain values: the map scene feeds it the pointer and the frame interval and places the map where it says.
#include "src/scenes/map/cCustomPoint.h"

#include <array>
#include <optional>

class cMapScroll {
public:
    static constexpr int SAMPLES = 10; // the fling reads the moves of the last 10 frames
    // The map's centre stays within these bounds, so its picture always covers the screen.
    static constexpr double MIN_X = -116;
    static constexpr double MAX_X = 1140;
    static constexpr double MIN_Y = -445;
    static constexpr double MAX_Y = 1047;
    // Coasting keeps this much of its speed from one frame to the next. It is taken once a frame, whatever
    // the interval: the game runs at a fixed frame rate, so a fling slows the same on every device.
    static constexpr double COAST = 0.95;

    struct Point {
        double x = 0;
        double y = 0;
    };
    static Point clamp(double x, double y);
    // The map position (inside the clamp) that brings a spot of the map sprite to the middle of the screen.
    static Point centreOn(double spotX, double spotY);

    // A touch went down on the map at the pointer, with the map where it stands now.
    void startDrag(double pointerX, double pointerY, double mapX, double mapY);
    // The touch ended (wherever it ended): the fling speed of the last moves. Nothing when no drag runs.
    void release();
    // One frame: while dragging, the pointer's move is sampled and moves the map; otherwise a fling that
    // moves on both axes coasts and slows.
    void update(double pointerX, double pointerY, double dt);
    // The end of a frame: the scroll position, clamped, for the map to take; nothing while the map is
    // being tweened (a drag made meanwhile takes effect when the tween ends).
    std::optional<Point> endFrame(bool bTweening);
    // Puts the scroll position at once (the map centred on a room, or the end of a pan).
    void jumpTo(Point position);

    bool bDragging = false;
    Point lastDrag;    // the pointer at the previous frame of the drag
    Point mapVelocity; // units per second
    std::array<cCustomPoint, SAMPLES> velocitySteps{};
    int vStepCount = 0; // the slot of the next sample, 0 to 9
    double mapScrollX = 0;
    double mapScrollY = 0;
};
