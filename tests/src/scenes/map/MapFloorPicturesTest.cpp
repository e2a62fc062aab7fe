// The map's floor laid as the art's notes say (assets/art/README.md, "The adventure map"): the tiles in a
// checker, the decorations of the notes' table, then the rooms, hallways and buttons of every floor of the
// shipped adventure. Every piece is in the art, the tiles cover the whole map, the rooms, hallways and
// buttons fit the room grid, and a picture of each floor is drawn for a person to look at:
// build/test/scene_shots/map_P_F.png (the whole floor, scaled to the screen) and map_P_F_room1.png (the
// player's first view of it, in the map scene's frame).
#include "src/common/cSceneData.h"
#include "src/common/cSceneManager.h"
#include "src/scenes/map/cMapGrid.h"
#include "src/scenes/map/cMapScroll.h"

#include "framework/display/zelImage.h"
#include "framework/display/zelSprite.h"
#include "framework/language/cLanguage.h"
#include "framework/text/zelQuadBatch.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "src/Settings.h"
#include "tests/support/ArtFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr double kMapLeft = -cMapGrid::MAP_WIDTH / 2;
constexpr double kMapTop = -cMapGrid::MAP_HEIGHT / 2;
// The floor tiles, as the notes lay them.
constexpr int kTileColumns = 9;
constexpr int kTileRows = 9;
constexpr double kTileLeft = -1152;
constexpr double kTileTop = -1152;
constexpr double kTileStep = 256;
// The room's walls, which a hallway must reach over.
constexpr double kRoomWall = 12;

struct Decoration {
    std::string picture;
    double x = 0;
    double y = 0;
};

// The rows "| map_deco_NAME | X | Y |" of the notes' table.
std::vector<Decoration> decorations() {
    std::ifstream in(std::string(ZENDRAL_SOURCE_DIR) + "/assets/art/README.md");
    const std::regex row(R"(^\|\s*(map_deco_[a-z_]+)\s*\|\s*(-?[0-9]+)\s*\|\s*(-?[0-9]+)\s*\|\s*$)");
    std::vector<Decoration> out;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, row)) {
            out.push_back({m[1].str(), std::stod(m[2].str()), std::stod(m[3].str())});
        }
    }
    return out;
}

std::shared_ptr<zelImage> picture(const std::string& name) {
    auto texture = zelTexture::fromLinkage(name);
    EXPECT_TRUE(texture) << name;
    return std::make_shared<zelImage>(texture ? texture : zelTexture::fromLinkageOrPlaceholder(name));
}

// An image centred on (x, y), turned by rotation degrees about its middle, at scale.
std::shared_ptr<zelSprite> centred(const std::string& name, double x, double y, double rotation = 0, double scale = 1) {
    auto holder = std::make_shared<zelSprite>();
    auto image = picture(name);
    image->setX(-image->width() / 2);
    image->setY(-image->height() / 2);
    holder->addChild(image);
    holder->setX(x);
    holder->setY(y);
    holder->setRotation(rotation);
    holder->setScaleX(scale);
    holder->setScaleY(scale);
    return holder;
}

std::shared_ptr<zelSprite> blankMap() {
    auto floor = std::make_shared<zelSprite>();
    floor->setName("blank_map");
    for (int j = 0; j < kTileRows; ++j) {
        for (int i = 0; i < kTileColumns; ++i) {
            auto tile = picture("map_tile_" + std::to_string((i + j) % 2));
            tile->setX(kTileLeft + kTileStep * i);
            tile->setY(kTileTop + kTileStep * j);
            floor->addChild(tile);
        }
    }
    for (const Decoration& d : decorations()) {
        floor->addChild(centred(d.picture, d.x, d.y));
    }
    return floor;
}

// The floor with every room's button shown, as after the floor has been passed.
std::shared_ptr<zelSprite> mapOf(int pyramid, int floorNumber) {
    auto map = std::make_shared<zelSprite>();
    map->addChild(blankMap());
    const cMapGrid::Floor floor = cMapGrid::place(cMapGrid::floorCells(pyramid, floorNumber));
    std::size_t hallway = 0;
    for (const cMapGrid::RoomSpot& room : floor.rooms) {
        map->addChild(centred("room_down", room.x, room.y));
        if (hallway < floor.hallways.size() && floor.hallways[hallway].toRoom == room.room) {
            const cMapGrid::Hallway& h = floor.hallways[hallway++];
            map->addChild(centred("hallway", h.x, h.y, h.rotation));
        }
        const std::string type = Settings::getInstance().getPyramidLocationData(
            std::to_string(pyramid), std::to_string(floorNumber), std::to_string(room.room), "type");
        const cMapGrid::Button button = cMapGrid::buttonFor(type, pyramid);
        map->addChild(centred(button.texture, std::trunc(room.x), std::trunc(room.y), 0, button.scale));
    }
    return map;
}

class MapFloorPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        loadGameArt();
        cLanguage::init("english");
        cSceneData::init();
    }
    void TearDown() override { cSceneManager::destroy(); }
};

TEST_F(MapFloorPictures, TheTilesCoverTheMapAndTheDecorationsLieOnIt) {
    const auto tile = zelTexture::fromLinkage("map_tile_0");
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->width(), kTileStep);
    EXPECT_EQ(tile->height(), kTileStep);
    EXPECT_LE(kTileLeft, kMapLeft);
    EXPECT_LE(kTileTop, kMapTop);
    EXPECT_GE(kTileLeft + kTileStep * kTileColumns, -kMapLeft);
    EXPECT_GE(kTileTop + kTileStep * kTileRows, -kMapTop);
    const auto all = decorations();
    EXPECT_GE(all.size(), 20U);
    for (const Decoration& d : all) {
        SCOPED_TRACE(d.picture + " at " + std::to_string(d.x) + ", " + std::to_string(d.y));
        auto t = zelTexture::fromLinkage(d.picture);
        ASSERT_TRUE(t);
        EXPECT_GE(d.x - t->width() / 2.0, kMapLeft);
        EXPECT_LE(d.x + t->width() / 2.0, -kMapLeft);
        EXPECT_GE(d.y - t->height() / 2.0, kMapTop);
        EXPECT_LE(d.y + t->height() / 2.0, -kMapTop);
    }
}

TEST_F(MapFloorPictures, RoomsHallwaysAndButtonsFitTheRoomGrid) {
    const auto room = zelTexture::fromLinkage("room_down");
    const auto hallway = zelTexture::fromLinkage("hallway");
    ASSERT_TRUE(room && hallway);
    EXPECT_LT(room->width(), cMapGrid::CELL);
    EXPECT_EQ(room->width(), room->height());
    // The hallway spans the gap between two rooms and reaches over both their walls.
    EXPECT_GE(hallway->width(), cMapGrid::CELL - room->width() + 2 * kRoomWall);
    EXPECT_LE(hallway->width(), cMapGrid::CELL);
    for (const char* type :
         {"standard", "speed", "action", "monte", "preset", "collect", "gate", "stairsup", "stairsdown"}) {
        for (int pyramid = 1; pyramid <= 2; ++pyramid) {
            SCOPED_TRACE(std::string(type) + " in pyramid " + std::to_string(pyramid));
            const cMapGrid::Button b = cMapGrid::buttonFor(type, pyramid);
            auto t = zelTexture::fromLinkage(b.texture);
            ASSERT_TRUE(t);
            // Every button shows the same size, inside the room's floor.
            EXPECT_EQ(t->width() * b.scale, 96);
            EXPECT_EQ(t->height() * b.scale, 96);
            EXPECT_LE(t->width() * b.scale, room->width() - 2 * kRoomWall);
        }
    }
}

TEST_F(MapFloorPictures, APictureOfEveryFloor) {
    const std::filesystem::path dir = std::filesystem::path(ZENDRAL_TEST_BINARY_DIR) / "scene_shots";
    std::filesystem::create_directories(dir);
    platform::NativeStage::instance().reset(1024, 600);
    for (int pyramid = 1; pyramid <= 2; ++pyramid) {
        for (int floor = 1; floor <= 4; ++floor) {
            const std::string name = "map_" + std::to_string(pyramid) + "_" + std::to_string(floor);
            SCOPED_TRACE(name);
            const cMapGrid::Floor rooms = cMapGrid::place(cMapGrid::floorCells(pyramid, floor));
            ASSERT_FALSE(rooms.rooms.empty());
            // The whole floor, scaled to the screen's height.
            {
                platform::Engine engine(platform::NativeStage::instance(),
                                        [] { return std::make_shared<platform::Sprite>(); });
                engine.setViewPort({0, 0, 1024, 600});
                ASSERT_TRUE(engine.createSoftwareContext());
                auto map = mapOf(pyramid, floor);
                const double scale = 600 / cMapGrid::MAP_HEIGHT;
                map->setScaleX(scale);
                map->setScaleY(scale);
                map->setX(512);
                map->setY(300);
                engine.stage().addChild(map);
                engine.render();
                EXPECT_TRUE(engine.readPixels().savePng((dir / (name + ".png")).string()));
            }
            // The first room in the middle of the screen, under the map scene's frame and buttons.
            {
                platform::Engine engine(platform::NativeStage::instance(),
                                        [] { return std::make_shared<platform::Sprite>(); });
                engine.setViewPort({0, 0, 1024, 600});
                ASSERT_TRUE(engine.createSoftwareContext());
                auto root = std::make_shared<zelSprite>();
                cSceneManager::loadScene(cSceneData::mapXML, root.get());
                auto map = mapOf(pyramid, floor);
                const auto at = cMapScroll::centreOn(rooms.rooms.front().x, rooms.rooms.front().y);
                map->setX(at.x);
                map->setY(at.y);
                cSceneManager::getSpriteLayer("MapHolder")->addChild(map);
                cSceneManager::getTextPointer("coins")->setText("12,500");
                cSceneManager::getTextPointer("diamonds")->setText("40");
                engine.stage().addChild(root);
                engine.render();
                EXPECT_TRUE(engine.readPixels().savePng((dir / (name + "_room1.png")).string()));
                cSceneManager::destroy();
            }
        }
    }
}

} // namespace
