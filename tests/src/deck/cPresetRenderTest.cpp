// The layout's picture on a chooser button: plain backs where the game deals the cards, scaled down, the
// cards that wait above the area left out.
#include "src/deck/cPresetRender.h"

#include "framework/display/zelImage.h"
#include "src/deck/cLayoutString.h"
#include "tests/support/CardFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

struct PresetRender : CardTest {
    std::shared_ptr<zelSprite> dest = std::make_shared<zelSprite>();

    // The picture's cards, in drawing order.
    std::vector<std::shared_ptr<cCard>> drawn() const {
        std::vector<std::shared_ptr<cCard>> out;
        if (dest->numChildren() != 1) {
            return out;
        }
        auto deck = std::dynamic_pointer_cast<cDeck>(dest->getChildAt(0));
        for (int i = 0; deck && i < deck->numChildren(); ++i) {
            if (auto card = std::dynamic_pointer_cast<cCard>(deck->getChildAt(i))) {
                out.push_back(card);
            }
        }
        return out;
    }
};

TEST_F(PresetRender, PlacesScaledBacksWhereTheGameDealsThem) {
    cPresetRender::renderLevel("100,200,135,true,512.9,389,-20,false,300,0,0,false,400,-80,0,false,7,1,0,false,", 0.2,
                               *dest, 0, 40, 3);
    const auto cards = drawn();
    ASSERT_EQ(cards.size(), 3u);
    struct Expect {
        double x, y, rotation;
    };
    // Whole units, as the deal floors them; 135 is drawn as -45.
    const Expect expect[] = {{20, 80, -45}, {102, 117, -20}, {1, 40, 0}};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(cards[i]->x(), expect[i].x);
        EXPECT_DOUBLE_EQ(cards[i]->y(), expect[i].y);
        EXPECT_NEAR(cards[i]->rotation(), expect[i].rotation, 1e-9);
        EXPECT_DOUBLE_EQ(cards[i]->scaleX(), 0.2);
        EXPECT_DOUBLE_EQ(cards[i]->scaleY(), 0.2);
        // A bare back, no face.
        EXPECT_EQ(cards[i]->faceLayer(), nullptr);
        ASSERT_NE(cards[i]->backImage(), nullptr);
        EXPECT_EQ(cards[i]->backImage()->name(), "back0.png");
    }
    EXPECT_TRUE(dest->isFlattened());
    // Taps go past the picture to the button under it.
    EXPECT_FALSE(dest->getChildAt(0)->touchable());
    // Cards built after the picture have their faces again.
    EXPECT_FALSE(cCard::bDoingPreset);
    EXPECT_NE(std::make_shared<cCard>(1, cCard::HEARTS)->faceLayer(), nullptr);
}

TEST_F(PresetRender, BadAndOddLayoutsGiveASanePicture) {
    struct Case {
        const char* what;
        std::string layout;
        std::size_t cards;
    };
    std::vector<cLayoutCard> many;
    for (int i = 0; i < 500; ++i) {
        many.push_back({static_cast<double>(i * 2 % 1024), 10.0 + i % 400, static_cast<double>(i % 180), "false"});
    }
    const Case cases[] = {
        {"every card above the area", "100,-10,0,true,200,0,0,true,300,-400,45,true,", 0},
        {"garbage fields", "abc,def,ghi,jkl,100,,0,true,,,,,", 0},
        {"a garbage card among good ones", "100,100,0,true,x,100,0,true,200,100,0,true,", 2},
        {"a trailing partial card", "100,100,0,true,200,100", 1},
        {"empty", "", 0},
        {"500 cards", cLayoutString::write(many), 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dest = std::make_shared<zelSprite>();
        cPresetRender::renderLevel(c.layout, 0.2, *dest, 0, 40, 1);
        const auto cards = drawn();
        EXPECT_EQ(cards.size(), c.cards);
        for (const auto& card : cards) {
            EXPECT_TRUE(std::isfinite(card->x()) && std::isfinite(card->y()));
        }
        EXPECT_TRUE(dest->isFlattened());
        EXPECT_FALSE(cCard::bDoingPreset);
    }
}

} // namespace
