// The puzzle gate's pieces as the gate scene shows them: every piece picture is square and of one size,
// every gate of the shipped adventure fits between the scene's title and its Skip button at its scale,
// and pictures of each gate are drawn for a person to look at: build/test/scene_shots/gate_P_F_R.png
// (scrambled, every diamond landed) and gate_P_F_R_solved.png (every piece charged). The signs on the doors
// stand clear of the title.
#include "src/common/cSceneData.h"
#include "src/common/cSceneManager.h"
#include "src/scenes/map/cGatePuzzle.h"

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

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Looks up the gate rooms in the settings, then checks each one's layout by arithmetic and by
// rendering it. The fit test works on numbers alone: layout, scale and the loaded scene's
// controls. The other scene tests draw through a software engine and read the pixels back. Art,
// language and scene data are loaded once for the suite, while the loaded scene is shared state in
// cSceneManager and must be destroyed before another is loaded.
struct Gate {
    int pyramid, floor, room;
    std::string name() const {
        return "gate_" + std::to_string(pyramid) + "_" + std::to_string(floor) + "_" + std::to_string(room);
    }
};

// Asks for the type of every id in 2 pyramids, 4 floors and 100 rooms and keeps those that answer
// "gate". A gate outside these ranges would go untested, so widen the loops when the adventure
// grows.
std::vector<Gate> shippedGates() {
    std::vector<Gate> out;
    for (int p = 1; p <= 2; ++p) {
        for (int f = 1; f <= 4; ++f) {
            for (int r = 1; r <= 100; ++r) {
                const std::string type = Settings::getInstance().getPyramidLocationData(
                    std::to_string(p), std::to_string(f), std::to_string(r), "type");
                if (type == "gate") {
                    out.push_back({p, f, r});
                }
            }
        }
    }
    return out;
}

// A cycle of turns in place of the random scramble, so that the pictures are alike on every run.
double fixedRandom() {
    static const double values[] = {0.1, 0.5, 0.9, 0.3, 0.7};
    // The position carries over between calls and is not reset for a new gate. Adding a gate, or
    // drawing more values in a scramble, therefore changes the pictures of the gates after it.
    static std::size_t n = 0;
    return values[n++ % 5];
}

class GatePictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        loadGameArt();
        cLanguage::init("english");
        cSceneData::init();
    }
    // Runs after a failed ASSERT too, so a test that stops early leaves no scene behind for the
    // next.
    void TearDown() override { cSceneManager::destroy(); }

    // The gate's pieces as the scene lays them, each showing its picture.
    static std::shared_ptr<zelSprite> piecesOf(const cGatePuzzle& puzzle, double scale) {
        const auto section = zelTexture::fromLinkage("section1");
        auto layer = std::make_shared<zelSprite>();
        // The cell size comes from section1 alone, which holds for the whole grid because
        // EveryPieceIsOneSquareSize checks the other pictures against it.
        const double cw = section->width() * scale, ch = section->height() * scale;
        for (const auto& piece : puzzle.pieces()) {
            // The list has an entry without a piece where a cell is empty.
            if (!piece) {
                continue;
            }
            auto texture = zelTexture::fromLinkage(piece->texture());
            EXPECT_TRUE(texture) << piece->texture();
            auto holder = std::make_shared<zelSprite>();
            auto image = std::make_shared<zelImage>(texture);
            // Half the unscaled size puts the picture's middle on the holder's origin, so scaling
            // the holder keeps it centred on its cell. A picture 100 wide starts at -50, and at
            // scale 0.5 it reaches 25 to either side.
            image->setX(-image->width() / 2);
            image->setY(-image->height() / 2);
            holder->addChild(image);
            const auto [x, y] = cGatePuzzle::cellCentre(piece->cell(), puzzle.width(), puzzle.height(), cw, ch);
            holder->setX(x);
            holder->setY(y);
            holder->setScaleX(scale);
            holder->setScaleY(scale);
            layer->addChild(holder);
        }
        return layer;
    }
};

TEST_F(GatePictures, EveryPieceIsOneSquareSize) {
    const auto first = zelTexture::fromLinkage("section1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), first->height());
    for (int kind = 1; kind <= cPipePiece::KINDS; ++kind) {
        for (const char* look : {"", "_din", "_charged"}) {
            // Kind 3, for example, gives section3, section3_din and section3_charged.
            const std::string name = "section" + std::to_string(kind) + look;
            const auto t = zelTexture::fromLinkage(name);
            ASSERT_TRUE(t) << name;
            EXPECT_EQ(t->width(), first->width()) << name;
            EXPECT_EQ(t->height(), first->height()) << name;
        }
    }
}

TEST_F(GatePictures, EveryShippedGateFitsBetweenTheTitleAndTheSkipButton) {
    const auto gates = shippedGates();
    ASSERT_FALSE(gates.empty());
    auto root = std::make_shared<zelSprite>();
    cSceneManager::loadScene(cSceneData::paygateXML, root.get());
    const auto title = cSceneManager::getTextPointer("instance6");
    const auto skip = cSceneManager::getButtonPointer("btnPass");
    ASSERT_TRUE(title && skip);
    // The free band runs from the lower edge of the title's box to the upper edge of the Skip
    // button, the latter measured in the root's coordinates.
    const double top = title->y() + title->height();
    const double bottom = skip->bounds(root.get()).y;
    const auto section = zelTexture::fromLinkage("section1");
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.name());
        const cGatePuzzle::Layout layout = cGatePuzzle::forRoom(g.pyramid, g.floor, g.room);
        const double cw = section->width() * layout.scale, ch = section->height() * layout.scale;
        const auto [x0, y0] = cGatePuzzle::cellCentre(0, layout.gridWidth, layout.gridHeight, cw, ch);
        // Half a cell back from the centre of cell 0 is the grid's left edge. With cells 100 wide,
        // 6 columns and that centre at 262, the grid runs from 212 to 812, within 1024. Empty
        // cells count as well.
        EXPECT_GE(x0 - cw / 2, 0);
        EXPECT_LE(x0 - cw / 2 + cw * layout.gridWidth, 1024);
        EXPECT_GE(y0 - ch / 2, top);
        EXPECT_LE(y0 - ch / 2 + ch * layout.gridHeight, bottom);
    }
}

TEST_F(GatePictures, TheDoorsSignsStandClearOfTheTitle) {
    platform::NativeStage::instance().reset(1024, 600);
    platform::Engine engine(platform::NativeStage::instance(), [] { return std::make_shared<platform::Sprite>(); });
    engine.setViewPort({0, 0, 1024, 600});
    ASSERT_TRUE(engine.createSoftwareContext());
    auto root = std::make_shared<zelSprite>();
    cSceneManager::loadScene(cSceneData::paygateXML, root.get());
    const auto title = cSceneManager::getTextPointer("instance6");
    ASSERT_TRUE(title);
    // Hidden so that its own letters cannot be counted; its position and height still mark the
    // band to search.
    title->setVisible(false);
    engine.stage().addChild(root);
    engine.render();
    const platform::Bitmap picture = engine.readPixels();
    // The ankh and the eye are drawn in lapis; none of it may lie in the title's line.
    int lapis = 0;
    for (int y = static_cast<int>(title->y()); y < static_cast<int>(title->y() + title->height()); ++y) {
        for (int x = 0; x < 1024; ++x) {
            const std::uint32_t c = picture.pixel(x, y);
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            // Adds 1 for a pixel whose blue clearly leads both other channels. Red 40, green 70,
            // blue 160 counts, since 160 is over 80 and over 90; an even grey does not.
            lapis += b > r + 40 && b > g + 20;
        }
    }
    EXPECT_EQ(lapis, 0);
}

TEST_F(GatePictures, APictureOfEveryGateScrambledAndSolved) {
    const std::filesystem::path dir = std::filesystem::path(ZENDRAL_TEST_BINARY_DIR) / "scene_shots";
    std::filesystem::create_directories(dir);
    platform::NativeStage::instance().reset(1024, 600);
    for (const Gate& g : shippedGates()) {
        SCOPED_TRACE(g.name());
        const cGatePuzzle::Layout layout = cGatePuzzle::forRoom(g.pyramid, g.floor, g.room);
        const auto solution = cGatePuzzle::solve(layout);
        ASSERT_TRUE(solution);
        for (const bool solved : {false, true}) {
            // A fresh puzzle for each pass, because the solution's turns are applied to the layout
            // as built, not to a scrambled one.
            cGatePuzzle puzzle(layout);
            for (const int cell : puzzle.pieceCells()) {
                puzzle.diamondAdded(cell);
                // The solution is indexed by cell and holds the number of turns: a 3 turns that
                // piece three times. The scrambled pass makes none of them.
                for (int n = 0; solved && n < (*solution)[static_cast<std::size_t>(cell)]; ++n) {
                    puzzle.piece(cell)->rotatePiece(true);
                }
            }
            if (!solved) {
                puzzle.scramble(fixedRandom);
            }
            // Must follow the last turn and precede piecesOf, so that the charges tested and the
            // pictures chosen belong to the final positions.
            puzzle.checkAll();
            for (const auto& piece : puzzle.pieces()) {
                // Demands a charge only in the solved pass and only where there is a piece.
                EXPECT_TRUE(!solved || !piece || piece->isCharged());
            }
            platform::Engine engine(platform::NativeStage::instance(),
                                    [] { return std::make_shared<platform::Sprite>(); });
            engine.setViewPort({0, 0, 1024, 600});
            ASSERT_TRUE(engine.createSoftwareContext());
            auto root = std::make_shared<zelSprite>();
            cSceneManager::loadScene(cSceneData::paygateXML, root.get());
            cSceneManager::getTextPointer("coins")->setText("12,500");
            cSceneManager::getTextPointer("diamonds")->setText("40");
            cSceneManager::getSpriteLayer("interfaceLayer")->addChild(piecesOf(puzzle, layout.scale));
            engine.stage().addChild(root);
            engine.render();
            const std::string file = g.name() + (solved ? "_solved" : "") + ".png";
            EXPECT_TRUE(engine.readPixels().savePng((dir / file).string()));
            // The loop loads the scene again on its next pass, and TearDown comes only once, after
            // the last.
            cSceneManager::destroy();
        }
    }
}

} // namespace
