// The atlas loader: the set chosen by the screen width, one page per frame, and a page that cannot be
// built ending the start-up with a message instead of hanging.
#include "framework/textures/cAtlas.h"
#include "framework/textures/zelTexture.h"

#include "platform/embed/Embedded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

struct Set {
    int width;
    double scale;
};

// Builds the five pages of the set that a screen of that width takes, as the frames of a start would.
void loadSet(const Set& s) {
    cAtlas::hasContext = [] { return true; };
    cAtlas::currentStep = 0;
    cAtlas::initLoader(s.width);
    while (!cAtlas::initNext()) {
    }
}

TEST(AtlasLoader, ThePostfixFollowsTheScreensFullWidth) {
    struct Case {
        int width;
        const char* postfix;
    } cases[] = {{320, "_2"}, {512, "_2"}, {513, "_3"}, {860, "_3"}, {861, "_4"}, {1920, "_4"}};
    for (const Case& c : cases) {
        cAtlas::initLoader(c.width);
        EXPECT_EQ(cAtlas::postfix, c.postfix) << c.width;
    }
}

TEST(AtlasLoader, WaitsForTheGpuThenBuildsOnePagePerCall) {
    bool context = false;
    cAtlas::hasContext = [&] { return context; };
    cAtlas::initLoader(1024);
    EXPECT_FALSE(cAtlas::initNext());
    EXPECT_FALSE(cAtlas::initNext());
    EXPECT_EQ(cAtlas::currentStep, 0);
    context = true;
    for (int page = 0; page < cAtlas::STEPS; ++page) {
        EXPECT_FALSE(cAtlas::initNext()) << "call " << page + 1;
        EXPECT_EQ(cAtlas::currentStep, page + 1);
        EXPECT_TRUE(cAtlas::atlas[static_cast<size_t>(page)]);
    }
    EXPECT_TRUE(cAtlas::initNext());
    EXPECT_TRUE(cAtlas::initNext());
    // The game's own art is in: a card and a font picture from the full-size set.
    auto card = zelTexture::fromLinkage("card.png");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->width(), 89);
    EXPECT_EQ(card->height(), 124);
    EXPECT_TRUE(zelTexture::fromLinkage("standardFont.png"));
}

TEST(AtlasLoader, EverySetHoldsTheSameNamesAtTheSameLogicalSize) {
    const Set sets[] = {{480, 0.46875}, {800, 0.78125}, {1024, 1}};
    std::vector<std::vector<std::string>> names;
    for (const Set& s : sets) {
        loadSet(s);
        std::vector<std::string> all;
        for (auto& page : cAtlas::atlas) {
            for (auto& n : page->names()) {
                all.push_back(n);
                auto t = page->getTexture(n);
                EXPECT_DOUBLE_EQ(t->scale(), s.scale);
            }
        }
        auto card = cAtlas::getAtlasForTexture("card")->getTexture("card");
        EXPECT_NEAR(card->width(), 89, 1.5) << s.width;
        EXPECT_NEAR(card->height(), 124, 1.5) << s.width;
        names.push_back(all);
    }
    EXPECT_EQ(names[0], names[1]);
    EXPECT_EQ(names[1], names[2]);
}

// A picture measures its pixels over the scale with the fraction cut; whenever some whole number of
// pixels gives the full-size measure in a smaller set, the picture has it there.
TEST(AtlasLoader, EveryPictureMeasuresAsAtFullSizeWhereWholePixelsAllow) {
    const Set sets[] = {{1024, 1}, {800, 0.78125}, {480, 0.46875}};
    std::map<std::string, std::pair<int, int>> fullSize;
    for (const Set& s : sets) {
        loadSet(s);
        for (auto& page : cAtlas::atlas) {
            for (auto& n : page->names()) {
                auto t = page->getTexture(n);
                const int w = static_cast<int>(t->width()), h = static_cast<int>(t->height());
                if (s.scale == 1) {
                    fullSize[n] = {w, h};
                    continue;
                }
                for (auto [measured, full] : {std::pair{w, fullSize[n].first}, {h, fullSize[n].second}}) {
                    const double fewest = std::ceil(full * s.scale - 1e-9);
                    if (static_cast<int>(fewest / s.scale + 1e-9) == full) {
                        EXPECT_EQ(measured, full) << n << " at " << s.scale;
                    } else {
                        EXPECT_NEAR(measured, full, 2) << n << " at " << s.scale;
                    }
                }
            }
        }
    }
}

TEST(AtlasLoader, APageThatCannotBeBuiltStopsTheGameAfterBoundedTries) {
    static const char broken[] = "not a png";
    platform::embedded::add("Zendral2_3.png", reinterpret_cast<const unsigned char*>(broken), sizeof broken - 1);
    cAtlas::hasContext = [] { return true; };
    std::string fatal;
    int fatalCalls = 0;
    cAtlas::onFatal = [&](const std::string& m) {
        fatal = m;
        ++fatalCalls;
    };
    cAtlas::initLoader(800);
    int calls = 0;
    while (fatalCalls == 0 && calls < 1000) {
        EXPECT_FALSE(cAtlas::initNext());
        ++calls;
    }
    EXPECT_EQ(cAtlas::currentStep, 2);
    EXPECT_EQ(calls, 2 + cAtlas::MAX_PAGE_TRIES);
    EXPECT_NE(fatal.find("Zendral2_3"), std::string::npos) << fatal;
}

} // namespace
