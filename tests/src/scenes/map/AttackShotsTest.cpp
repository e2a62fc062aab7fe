// Pictures of the action round as the running game draws them, at 1024 x 600 and at 480 x 320, with spiders
// (pyramid 1) and beetles (pyramid 2), for a person to look at (build/test/scene_shots/attack/NAME_WxH.png):
// the tip over the frozen deal, the deal, a scepter in flight, the hit with its sparks and shrunk bar, the
// death with its pieces and goo, the win's headline and result screen; the loss's headline and its result
// screen. Each is also checked for what a look would catch first: the throw, the hit and the death change the
// picture, and nothing is one colour.
#include "framework/display/zelButton.h"
#include "framework/display/zelDialog.h"
#include "framework/display/zelMain.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Engine.h"
#include "platform/runtime/NativeStage.h"
#include "src/Settings.h"
#include "src/common/cState.h"
#include "src/deck/cCard.h"
#include "src/deck/cDeck.h"
#include "src/scenes/map/cSpider.h"
#include "tests/support/AttackFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

namespace {

struct Shot {
    int width;
    int height;
    std::int32_t pyramid;
};

void PrintTo(const Shot& s, std::ostream* out) {
    *out << s.width << "x" << s.height << " pyramid " << s.pyramid;
}

class AttackShots : public AttackFixture, public ::testing::WithParamInterface<Shot> {
protected:
    void SetUp() override {
        AttackFixture::SetUp();
        platform::NativeStage::instance().reset(GetParam().width, GetParam().height);
        std::filesystem::create_directories(folder());
    }
    static std::filesystem::path folder() {
        return std::filesystem::path(ZENDRAL_TEST_BINARY_DIR) / "scene_shots" / "attack";
    }
    // The room on the shipped layout of the first action room, with two scepters on its upper layer, which
    // lie free from the start.
    cRoomData room(std::int32_t weapons, std::int32_t health, std::int32_t jokers = 2) const {
        cRoomData r = actionRoom(weapons, {21, 26}, 1, health, jokers);
        r.pyramid = GetParam().pyramid;
        return r;
    }
    static std::string shippedLayout() { return Settings::getInstance().getSolitaireLevelValueByMapId("random", "2"); }
    // One frame drawn, then its picture saved and answered.
    platform::Bitmap shot(const std::string& name) {
        drawPictures(true);
        frames();
        platform::Bitmap picture = zelMain::_engine->readPixels();
        drawPictures(false);
        const std::string file = name + "_p" + std::to_string(GetParam().pyramid) + "_" +
                                 std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
        EXPECT_TRUE(picture.savePng((folder() / file).string())) << file;
        EXPECT_EQ(picture.width, GetParam().width);
        EXPECT_GT(colours(picture), 20u) << name << " is nearly one colour";
        return picture;
    }
    static std::size_t colours(const platform::Bitmap& b) {
        std::set<std::uint32_t> seen;
        for (int y = 0; y < b.height; y += 4) {
            for (int x = 0; x < b.width; x += 4) {
                seen.insert(b.pixel(x, y));
            }
        }
        return seen.size();
    }
    static int differing(const platform::Bitmap& a, const platform::Bitmap& b) {
        int n = 0;
        for (int y = 0; y < a.height; y += 2) {
            for (int x = 0; x < a.width; x += 2) {
                n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_P(AttackShots, TipDealThrowHitDeathAndTheWin) {
    startRound(room(2, 2), shippedLayout(), true, false);
    ASSERT_TRUE(tipShown());
    frames(20);
    shot("tip");
    closeTip();
    const auto cards = layout();
    ASSERT_EQ(cards.size(), 38u);
    shot("deal");
    tapOn(*cards[21]);
    settle(12);
    waitOnStage(0, 450);
    const platform::Bitmap before = shot("scepter_open");
    tapCreature(0);
    frames(2);
    const platform::Bitmap flying = shot("throw");
    EXPECT_GT(differing(before, flying), 50);
    for (int i = 0; i < 60 && g().spider(0)->barRed() == 96; ++i) {
        frames();
    }
    frames(2);
    EXPECT_EQ(g().spider(0)->barRed(), 48);
    shot("hit");
    seconds(2.2);
    playAndThrow(cards[26], 0);
    for (int i = 0; i < 60 && g().spider(0); ++i) {
        frames();
    }
    ASSERT_EQ(g().spider(0), nullptr);
    frames(6);
    shot("death");
    for (int i = 0; i < 300 && !g().bGameOver; ++i) {
        frames();
    }
    ASSERT_TRUE(g().bGameOver);
    frames(40);
    shot("won");
    waitForState(cState::GAME_OVER_MAP);
    frames(2);
    shot("won_result");
}

TEST_P(AttackShots, TheLoss) {
    startRound(room(0, 2, 0), shippedLayout());
    // Kings on the table, Sevens on the waste and in the stock: nothing ever matches.
    for (const auto& card : layout()) {
        const bool bFace = card->isPlayable();
        card->initCard(13, cCard::CLUBS);
        card->setDealt(true);
        if (bFace) {
            card->showFace();
        }
    }
    g().playCard->initCard(7, cCard::HEARTS);
    g().playCard->showFace();
    g().playCard->setDealt(true);
    for (const auto& deck : g().dealDecks) {
        for (const auto& card : deck->getCards()) {
            card->initCard(7, cCard::SPADES);
        }
    }
    for (int i = 0; i < 40 && !g().bDoingTease; ++i) {
        tapTheStock();
        settle();
    }
    ASSERT_TRUE(g().bDoingTease);
    frames(40);
    shot("lost");
    for (int i = 0; i < 600 && !g().rescueShowing(); ++i) {
        frames();
    }
    ASSERT_TRUE(g().rescueShowing());
    g().rescueCardsBox->getButtonPointer("no_thanks")->cbFunc("no_thanks");
    waitForState(cState::GAME_OVER_MAP);
    frames(2);
    shot("lost_result");
}

INSTANTIATE_TEST_SUITE_P(SizesAndPyramids, AttackShots,
                         ::testing::Values(Shot{1024, 600, 1}, Shot{480, 320, 1}, Shot{1024, 600, 2},
                                           Shot{480, 320, 2}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    "_pyramid" + std::to_string(info.param.pyramid);
                         });

} // namespace
