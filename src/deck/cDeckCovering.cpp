// The covering test of the layout deck: which dealt cards still lie under another card in play. Cards lie
// anywhere at any angle, so it is decided from the outlines and the drawing order each time the layout
// changes; the order of the arithmetic below decides the cases where edges just touch.
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rect.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"

#include <cmath>
#include <numbers>

namespace {

// Rotations of 0 and below are taken as 360 + r, so that 0 reads as a full turn.
double normalised(double r) {
    return r > 0 ? r : 180 + (180 - std::abs(r));
}

platform::Matrix rotationBy(double degrees, double tx, double ty) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return platform::Matrix{c, s, -s, c, tx, ty};
}

} // namespace

bool cDeck::covers(const cCard& lower, const cCard& upper, double reach) const {
    if (!upper.dealt() || upper.bPlayed) {
        return false;
    }
    if (std::abs(upper.x() - lower.x()) > reach || std::abs(upper.y() - lower.y()) > reach) {
        return false;
    }
    const double rA = normalised(lower.rotation());
    const double rB = normalised(upper.rotation());
    const double wA = lower.width();
    const double hA = lower.height();
    const double wB = upper.width();
    const double hB = upper.height();

    // Work in a frame turned about the lower card's centre so that the upper card stands upright.
    const platform::Matrix turn = rotationBy(rA - rB, lower.x(), lower.y());
    const platform::Point corners[4] = {turn.transform(-wA / 2, -hA / 2), turn.transform(wA / 2, -hA / 2),
                                        turn.transform(wA / 2, hA / 2), turn.transform(-wA / 2, hA / 2)};
    const platform::Point centre =
        rotationBy(-rB, lower.x(), lower.y()).transform(upper.x() - lower.x(), upper.y() - lower.y());
    // The upper card's outline, 4 units in at the left and top and 2 at the right and bottom.
    platform::Rect target{centre.x - wB / 2, centre.y - hB / 2, wB, hB};
    target.x += 4;
    target.y += 4;
    target.width -= 6;
    target.height -= 6;

    for (const auto& corner : corners) {
        if (target.contains(corner)) {
            return true;
        }
    }
    const int steps = presetStepCount > 0 ? presetStepCount : 1;
    for (int edge = 0; edge < 4; ++edge) {
        const platform::Point& from = corners[edge];
        const platform::Point& to = corners[(edge + 1) % 4];
        const double stepX = (to.x - from.x) / steps;
        const double stepY = (to.y - from.y) / steps;
        platform::Point point = from;
        for (int k = 0; k < steps; ++k) {
            if (target.contains(point)) {
                return true;
            }
            point.x += stepX;
            point.y += stepY;
        }
    }
    return false;
}

void cDeck::calculateCardPlayability(bool bAlterFaces, bool bLeaveCoveredFaces) {
    if (cards.empty()) {
        return; // nothing to measure the reach by
    }
    const double w = cards.front()->width();
    const double h = cards.front()->height();
    const double reach = std::sqrt(w * w + h * h); // not hypot: it can round the last bit otherwise
    const bool reveal = bonusHeld(BONUS_REVEAL);
    const auto& kids = children();
    for (std::size_t a = 0; a < kids.size(); ++a) {
        auto* A = dynamic_cast<cCard*>(kids[a].get());
        if (!A) {
            continue;
        }
        bool covered = false;
        if (A->dealt() && !A->bPlayed) {
            for (std::size_t b = a + 1; b < kids.size() && !covered; ++b) {
                if (auto* B = dynamic_cast<cCard*>(kids[b].get())) {
                    covered = covers(*A, *B, reach);
                }
            }
        }
        if (A->dealt()) {
            if (!covered) {
                A->setPlayable(true);
                if (bAlterFaces || reveal) {
                    A->showFace();
                }
            } else {
                A->setPlayable(false);
                if (bAlterFaces && !bLeaveCoveredFaces) {
                    A->hideFace();
                }
                if (reveal) {
                    A->showFace();
                }
            }
        }
        A->updateCoverage(0);
    }
}
