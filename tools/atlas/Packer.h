#pragma once
// Skyline packing, bottom-left: tallest pictures first, each placed where its top is lowest.
#include <string>
#include <vector>

struct PackItem {
    int width = 0, height = 0; // including the transparent margin
    int x = -1, y = -1;        // -1 when it did not fit
    std::string name;
};

// Places the items in a page of the given size; answers the height used. Items that do not fit keep -1.
int packSkyline(std::vector<PackItem*>& items, int pageWidth, int pageHeight);
