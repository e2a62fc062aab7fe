#pragma once
// One drag sample of the map: the pointer's move over one frame, set once it holds a move.
struct cCustomPoint {
    double x = 0;
    double y = 0;
    bool bSet = false;
};
