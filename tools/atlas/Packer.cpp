/*
 * Keeps the outline of what is already filled as flat segments and sets each picture down on it,
 * the largest first. Each place is written into the item itself, and the segments under it are
 * rebuilt before the next item is tried. The caller's vector is left in sorted order.
 */
#include "tools/atlas/Packer.h"

#include <algorithm>
#include <climits>

namespace {
struct Segment {
    int x, y, width;
};
} // namespace

int packSkyline(std::vector<PackItem*>& items, int pageWidth, int pageHeight) {
    // The name settles equal sizes, so the layout does not depend on the order in which the
    // pictures came.
    std::stable_sort(items.begin(), items.end(), [](const PackItem* a, const PackItem* b) {
        if (a->height != b->height) {
            return a->height > b->height;
        }
        if (a->width != b->width) {
            return a->width > b->width;
        }
        return a->name < b->name;
    });
    // The segments run left to right without gaps and together span the page width.
    std::vector<Segment> sky{{0, 0, pageWidth}};
    int used = 0;
    for (PackItem* it : items) {
        int bestY = INT_MAX, bestX = 0;
        size_t bestI = 0;
        for (size_t i = 0; i < sky.size(); ++i) {
            int x = sky[i].x;
            if (x + it->width > pageWidth) {
                break;
            }
            // The picture rests on the largest y it spans: over segments at 10 and 30 it lands at
            // 30.
            int y = 0, covered = 0;
            for (size_t j = i; j < sky.size() && covered < it->width; ++j) {
                y = std::max(y, sky[j].y);
                covered = sky[j].x + sky[j].width - x;
            }
            if (y + it->height <= pageHeight && y < bestY) {
                bestY = y;
                bestX = x;
                bestI = i;
            }
        }
        // Just this picture is skipped; a smaller one after it may still find room.
        if (bestY == INT_MAX) {
            continue;
        }
        it->x = bestX;
        it->y = bestY;
        used = std::max(used, bestY + it->height);
        // Raise the skyline under the new picture.
        Segment top{bestX, bestY + it->height, it->width};
        std::vector<Segment> next(sky.begin(), sky.begin() + static_cast<long>(bestI));
        next.push_back(top);
        int end = bestX + it->width;
        for (size_t j = bestI; j < sky.size(); ++j) {
            int sEnd = sky[j].x + sky[j].width;
            if (sEnd <= end) {
                continue;
            }
            Segment s = sky[j];
            // A partly covered segment keeps its right end: x 0, width 100 under a picture ending
            // at 30 becomes x 30, width 70.
            if (s.x < end) {
                s.width = sEnd - end;
                s.x = end;
            }
            next.push_back(s);
        }
        // Merge neighbours of one height.
        sky.clear();
        for (const Segment& s : next) {
            if (!sky.empty() && sky.back().y == s.y) {
                sky.back().width += s.width;
            } else {
                sky.push_back(s);
            }
        }
    }
    return used;
}
