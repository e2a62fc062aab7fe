// Looking pictures up by name in small fixture atlases: which ending and which page win, the name cache,
// embedded images and the placeholder for a name nothing holds.
#include "framework/textures/cAtlas.h"
#include "framework/textures/zelTexture.h"
#include "framework/textures/zelTextureAtlas.h"
#include "tests/support/TempDir.h"

#include "platform/display/Bitmap.h"
#include "platform/embed/Embedded.h"
#include "platform/runtime/DebugLog.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A 128 x 64 page whose regions are given as name, x, y, width, height.
struct Region {
    const char* name;
    int x, y, w, h;
};

std::shared_ptr<zelTextureAtlas> fixturePage(std::initializer_list<Region> regions, double scale = 1) {
    auto page =
        std::make_shared<zelTexture>(platform::Texture::fromBitmap(platform::Bitmap(128, 64, 0xffffffff), scale));
    std::string xml = "<TextureAtlas imagePath=\"fixture.png\">";
    for (const Region& r : regions) {
        xml += "<SubTexture name=\"" + std::string(r.name) + "\" x=\"" + std::to_string(r.x) + "\" y=\"" +
               std::to_string(r.y) + "\" width=\"" + std::to_string(r.w) + "\" height=\"" + std::to_string(r.h) +
               "\"/>";
    }
    xml += "</TextureAtlas>";
    return std::make_shared<zelTextureAtlas>(page, xml);
}

std::vector<unsigned char> pngBytes(int w, int h) {
    test_support::TempDir dir;
    const std::string path = dir.str() + "/p.png";
    EXPECT_TRUE(platform::Bitmap(w, h, 0xff204080).savePng(path));
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AtlasLookup : public ::testing::Test {
protected:
    void SetUp() override {
        zelTexture::resetForTests();
        cAtlas::atlas.fill(nullptr);
        // Page 0 holds "back0.png" and "twice"; page 4 holds "back0", "twice" and "jpgOnly.jpg".
        cAtlas::atlas[0] = fixturePage({{"back0.png", 0, 0, 10, 10},
                                        {"twice", 10, 0, 4, 4},
                                        {"pngAndJpg.jpg", 0, 20, 3, 3},
                                        {"pngAndJpg.png", 0, 30, 5, 5}});
        cAtlas::atlas[4] =
            fixturePage({{"back0", 20, 0, 12, 12}, {"twice", 30, 0, 6, 6}, {"jpgOnly.jpg", 40, 0, 7, 7}});
    }
    static platform::Rect regionOf(const char* name) {
        auto t = zelTexture::fromLinkage(name);
        return t ? t->textureData->region() : platform::Rect{-1, -1, -1, -1};
    }
};

TEST_F(AtlasLookup, TheEndingDecidesBeforeThePageAndTheLowerPageWinsATie) {
    struct Case {
        const char* name;
        platform::Rect region;
    } cases[] = {
        {"back0", {20, 0, 12, 12}},     // page 4's bare name beats page 0's "back0.png"
        {"back0.png", {20, 0, 12, 12}}, // the ending is taken off first
        {"twice", {10, 0, 4, 4}},       // same name on two pages: page 0
        {"jpgOnly", {40, 0, 7, 7}},     // no ending finds ".jpg"
        {"jpgOnly.png", {40, 0, 7, 7}}, // ".png" taken off, then ".jpg" tried
        {"pngAndJpg", {0, 30, 5, 5}},   // ".png" before ".jpg"
    };
    for (const Case& c : cases) {
        EXPECT_EQ(regionOf(c.name), c.region) << c.name;
    }
    EXPECT_EQ(cAtlas::getAtlasForTexture("twice"), cAtlas::atlas[0]);
    EXPECT_EQ(cAtlas::getAtlasForTexture("nothing"), nullptr);
}

// One rule for every texture name: the first ".jpg" and the first ".png" go, wherever they stand; the lookup
// and the dialog files' image buttons both use it.
TEST(TextureNames, TheBareNameLosesTheFirstJpgAndTheFirstPng) {
    const std::pair<const char*, const char*> cases[] = {
        {"btnPlay", "btnPlay"}, {"btnPlay.png", "btnPlay"}, {"photo.jpg", "photo"}, {"a.png.png", "a.png"},
        {"a.jpg.png", "a"},     {"a.png.jpg", "a"},         {"x.pngy", "xy"},       {"", ""},
        {".png_over", "_over"}, {"PNG.PNG", "PNG.PNG"},
    };
    for (const auto& [name, bare] : cases) {
        EXPECT_EQ(zelTexture::bareName(name), bare) << name;
    }
}

TEST_F(AtlasLookup, PageHitsAreCachedUnderTheNameAsWrittenAndShareOneTexture) {
    auto a = zelTexture::fromLinkage("back0");
    auto b = zelTexture::fromLinkage("back0");
    auto c = zelTexture::fromLinkage("back0.png");
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b) << "every lookup makes a new handle";
    EXPECT_EQ(a->textureData, b->textureData);
    EXPECT_EQ(a->textureData, c->textureData);
    EXPECT_EQ(c->linkage, "back0.png");
    ASSERT_EQ(zelTexture::dataArray.size(), 2u);
    EXPECT_EQ(zelTexture::dataArray[0].first, "back0");
    EXPECT_EQ(zelTexture::dataArray[1].first, "back0.png");

    // The cache answers first, even once the page is gone.
    cAtlas::atlas.fill(nullptr);
    auto d = zelTexture::fromLinkage("back0");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->textureData, a->textureData);
    EXPECT_EQ(zelTexture::fromLinkage("Back0"), nullptr) << "the cache is case-sensitive";
}

TEST_F(AtlasLookup, EmbeddedImagesGiveNewHandlesOutsideTheCacheAndAreNotDecodedTwiceWhileInUse) {
    static const std::vector<unsigned char> png = pngBytes(20, 10);
    platform::embedded::add("onlyEmbedded.png", png.data(), png.size());
    auto a = zelTexture::fromLinkage("onlyEmbedded.png");
    auto b = zelTexture::fromLinkage("onlyEmbedded");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->linkage, "onlyEmbedded") << "the name without its ending after an embedded hit";
    EXPECT_TRUE(zelTexture::dataArray.empty());
    EXPECT_EQ(a->textureData, b->textureData) << "one GPU texture while the first is in use";
    EXPECT_EQ(a->width(), 20);

    // Once disposed, the next lookup builds it again instead of handing out a dead texture.
    a->dispose();
    auto c = zelTexture::fromLinkage("onlyEmbedded");
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->textureData->disposed());
}

TEST_F(AtlasLookup, ANameNothingHoldsIsNullOrAPlaceholderLoggedOnce) {
    EXPECT_EQ(zelTexture::fromLinkage("noSuchPicture"), nullptr);
    zelTexture t;
    EXPECT_FALSE(t.loadTexture("noSuchPicture"));

    int logged = 0;
    platform::setDebugLogObserver(
        [&](std::string_view line) { logged += line.find("noSuchPicture") != std::string_view::npos; });
    auto p1 = zelTexture::fromLinkageOrPlaceholder("noSuchPicture");
    auto p2 = zelTexture::fromLinkageOrPlaceholder("noSuchPicture");
    platform::setDebugLogObserver(nullptr);
    ASSERT_TRUE(p1 && p2 && p1->textureData);
    EXPECT_EQ(p1->width(), 32);
    EXPECT_EQ(p1->textureData, p2->textureData);
    EXPECT_EQ(logged, 1);
    EXPECT_EQ(zelTexture::fromLinkageOrPlaceholder("back0")->textureData->region(), (platform::Rect{20, 0, 12, 12}));
}

TEST(TextureSize, LogicalSizeIsPixelsOverTheScaleWithTheFractionCut) {
    struct Case {
        double scale;
        int pixels, units;
    } cases[] = {{0.78125, 101, 129}, {0.78125, 100, 128}, {0.46875, 42, 89}, {1, 89, 89}};
    for (const Case& c : cases) {
        zelTexture::resetForTests();
        cAtlas::atlas.fill(nullptr);
        cAtlas::atlas[1] = fixturePage({{"r", 0, 0, c.pixels, 8}}, c.scale);
        auto t = zelTexture::fromLinkage("r");
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), c.units) << c.pixels << " px at " << c.scale;
    }
}

TEST(TextureHandles, BitmapsRegionsAndDisposal) {
    auto whole = zelTexture::fromBitmapData(platform::Bitmap(40, 30, 0xff000000));
    EXPECT_EQ(whole->width(), 40);
    EXPECT_EQ(whole->height(), 30);
    auto part = zelTexture::fromTexture(whole, {10, 5, 8, 6});
    EXPECT_EQ(part->width(), 8);
    EXPECT_EQ(part->textureData->data(), whole->textureData->data());
    EXPECT_EQ(zelTexture::fromTexture(nullptr, {0, 0, 1, 1}), nullptr);
    part->dispose();
    EXPECT_TRUE(whole->textureData->disposed());
}

} // namespace
