/*
 * Resets the map's static progress around each test, and builds from two nested loops a small
 * settings document that can stand in for the loaded one.
 */
#include "tests/support/MapFixture.h"

#include "src/Settings.h"
#include "src/cMapStatus.h"
#include "src/scenes/map/cMap.h"

#include <sstream>

namespace test_support {

namespace {

// These are statics that outlive any one test, so both the constructor and the destructor come
// here.
void freshAdventure() {
    cMapStatus::currentPyramid = 1;
    cMapStatus::currentFloor = 1;
    cMapStatus::currentRoom = 1;
    cMapStatus::freshProgress();
    cMap::bPassedLevel = false;
    cMap::unlockMapId = 0;
}

} // namespace

MapFixture::MapFixture() {
    freshAdventure();
}

// Runs before the EconomyFixture destructor, so the base parts still exist during this reset.
MapFixture::~MapFixture() {
    freshAdventure();
}

// `second` goes into the XML unescaped, so it must hold no quotes or markup; it applies to floor 1
// of both pyramids.
std::string MapFixture::smallMapDocument(bool withStairs, const std::string& second) {
    std::ostringstream xml;
    xml << "<settings><game><mapMode><maps>";
    for (int p = 1; p <= 2; ++p) {
        xml << "<pyramid id=\"" << p << "\">";
        for (int f = 1; f <= 4; ++f) {
            // Floor 4 gets stairs up too, though no floor 5 follows.
            const char* up = withStairs ? "stairsup" : "standard";
            xml << "<floor id=\"" << f << "\"><property id=\"grid\" value=\"1,2,3,0,0,0,0,0,0\"/><locationData>"
                << "<location id=\"1\"><property id=\"type\" value=\"" << (f == 1 ? "standard" : "stairsdown")
                << "\"/></location>"
                << "<location id=\"2\"><property id=\"type\" value=\"" << (f == 1 ? second : "speed")
                << "\"/></location>"
                << "<location id=\"3\"><property id=\"type\" value=\"" << up << "\"/></location>"
                << "</locationData></floor>";
        }
        xml << "</pyramid>";
    }
    xml << "</maps></mapMode></game></settings>";
    return xml.str();
}

void MapFixture::useSmallMap(bool withStairs, const std::string& second) {
    Settings::useDocumentForTests(smallMapDocument(withStairs, second));
}

} // namespace test_support
