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
#include <vector>

namespace {

// Rotations of 0 and below are taken as 360 + r, so that 0 reads as a full turn.
double normalised(double r) {
    return r > 0 ? r : 180 + (180 - std::abs(r));
}

platform::Matrix rotation(double c, double s, double tx, double ty) {
    return platform::Matrix{c, s, -s, c, tx, ty};
}

// What the test reads of a card, worked out once per card: its centre, size, turn, and the cosine and sine
// that turn a point by minus that turn.
struct Outline {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    double r = 0;
    double backCos = 1;
    double backSin = 0;
};

Outline outlineOf(const cCard& card) {
    Outline o;
    o.x = card.x();
    o.y = card.y();
    o.w = card.width();
    o.h = card.height();
    o.r = normalised(card.rotation());
    const double radians = -o.r * std::numbers::pi / 180.0;
    o.backCos = std::cos(radians);
    o.backSin = std::sin(radians);
    return o;
}

// Whether the upper outline covers the lower one; both are in play and within reach of each other.
bool covers(const Outline& lower, const Outline& upper, int steps) {
    // Work in a frame turned about the lower card's centre so that the upper card stands upright.
    double c = 1;
    double s = 0;
    if (lower.r != upper.r) {
        const double radians = (lower.r - upper.r) * std::numbers::pi / 180.0;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    const platform::Matrix turn = rotation(c, s, lower.x, lower.y);
    const double wA = lower.w;
    const double hA = lower.h;
    const platform::Point corners[4] = {turn.transform(-wA / 2, -hA / 2), turn.transform(wA / 2, -hA / 2),
                                        turn.transform(wA / 2, hA / 2), turn.transform(-wA / 2, hA / 2)};
    const platform::Point centre =
        rotation(upper.backCos, upper.backSin, lower.x, lower.y).transform(upper.x - lower.x, upper.y - lower.y);
    // The upper card's outline, 4 units in at the left and top and 2 at the right and bottom.
    platform::Rect target{centre.x - upper.w / 2, centre.y - upper.h / 2, upper.w, upper.h};
    target.x += 4;
    target.y += 4;
    target.width -= 6;
    target.height -= 6;

    for (const auto& corner : corners) {
        if (target.contains(corner)) {
            return true;
        }
    }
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

bool withinReach(const Outline& a, const Outline& b, double reach) {
    return std::abs(b.x - a.x) <= reach && std::abs(b.y - a.y) <= reach;
}

} // namespace

bool cDeck::covers(const cCard& lower, const cCard& upper, double reach) const {
    if (!upper.dealt() || upper.bPlayed) {
        return false;
    }
    const Outline a = outlineOf(lower);
    const Outline b = outlineOf(upper);
    return withinReach(a, b, reach) && ::covers(a, b, presetStepCount > 0 ? presetStepCount : 1);
}

void cDeck::calculateCardPlayability(bool bAlterFaces, bool bLeaveCoveredFaces) {
    if (cards.empty()) {
        return; // nothing to measure the reach by
    }
    const double w = cards.front()->width();
    const double h = cards.front()->height();
    const double reach = std::sqrt(w * w + h * h); // not hypot: it can round the last bit otherwise
    const bool reveal = bonusHeld(BONUS_REVEAL);
    // The cards in drawing order, each with its centre, read once: most pairs lie too far apart to be tested
    // at all, and those are told from the centres alone.
    struct Placed {
        cCard* card;
        bool bInPlay; // dealt and not played: the only cards that cover or are covered
        Outline outline;
    };
    std::vector<Placed> placed;
    placed.reserve(children().size());
    for (const auto& child : children()) {
        if (auto* card = dynamic_cast<cCard*>(child.get())) {
            const bool bInPlay = card->dealt() && !card->bPlayed;
            placed.push_back({card, bInPlay, bInPlay ? outlineOf(*card) : Outline{}});
        }
    }
    const int steps = presetStepCount > 0 ? presetStepCount : 1;
    for (std::size_t a = 0; a < placed.size(); ++a) {
        cCard* A = placed[a].card;
        bool covered = false;
        if (placed[a].bInPlay) {
            for (std::size_t b = a + 1; b < placed.size() && !covered; ++b) {
                const Placed& B = placed[b];
                covered = B.bInPlay && withinReach(placed[a].outline, B.outline, reach) &&
                          ::covers(placed[a].outline, B.outline, steps);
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
