// Pictures of cards and of a dealt layout for a person to look at (build/test/card_shots/*.png), drawn
// with the software renderer on a sand-coloured table.
#include "tests/support/CardFixture.h"

#include "framework/textures/zelTexture.h"
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/runtime/NativeStage.h"
#include "src/rand/SeededRand.h"

#include <filesystem>

namespace {

struct CardPictures : CardTest {
    std::filesystem::path dir = std::filesystem::path(ZENDRAL_TEST_BINARY_DIR) / "card_shots";
    std::unique_ptr<platform::Engine> engine;

    void SetUp() override {
        CardTest::SetUp();
        std::filesystem::create_directories(dir);
        platform::NativeStage::instance().reset(1024, 600);
        engine = std::make_unique<platform::Engine>(platform::NativeStage::instance(),
                                                    [] { return std::make_shared<platform::Sprite>(); });
        engine->setViewPort({0, 0, 1024, 600});
        ASSERT_TRUE(engine->createSoftwareContext());
        auto table = std::make_shared<platform::Quad>(1024, 600, 0x8A6A3Fu);
        engine->stage().addChild(table);
    }
    void TearDown() override {
        engine.reset();
        CardTest::TearDown();
    }
    platform::Bitmap shoot(const char* name) {
        engine->render();
        auto pixels = engine->readPixels();
        EXPECT_TRUE(pixels.savePng((dir / name).string())) << name;
        return pixels;
    }
};

TEST_F(CardPictures, FacesBacksWebsAndMarks) {
    struct Shown {
        std::int32_t value, suit;
        double rotation;
        bool face;
        int webs;
        bool golden;
    };
    cCard::bDrawUnderLine = true;
    const Shown row1[] = {{1, cCard::HEARTS, 0, true, 0, false},    {6, cCard::CLUBS, 0, true, 0, false},
                          {9, cCard::DIAMONDS, 0, true, 0, false},  {10, cCard::SPADES, 0, true, 0, false},
                          {11, cCard::HEARTS, 0, true, 0, false},   {12, cCard::CLUBS, 0, true, 0, false},
                          {13, cCard::DIAMONDS, 0, true, 0, false}, {0, cCard::JOKER, 0, true, 0, false},
                          {0, cCard::WEAPON, 0, true, 0, false}};
    const Shown row2[] = {{7, cCard::SPADES, -12, true, 2, false}, {8, cCard::HEARTS, 20, true, 6, false},
                          {5, cCard::CLUBS, 0, true, 0, true},     {3, cCard::DIAMONDS, 45, true, 0, true},
                          {2, cCard::SPADES, 0, false, 0, false},  {4, cCard::HEARTS, 90, false, 0, true}};
    auto layer = std::make_shared<zelSprite>();
    engine->stage().addChild(layer);
    auto place = [&](const Shown& s, double x, double y, bool dealt) {
        auto card = std::make_shared<cCard>(s.value, s.suit);
        card->setX(x);
        card->setY(y);
        card->setRotation(s.rotation);
        card->setDealt(dealt);
        card->setFaceState(s.face);
        if (s.webs > 0) {
            card->setCoverage(s.webs);
        }
        card->makeGolden(s.golden);
        layer->addChild(card);
        return card;
    };
    for (int i = 0; i < 9; ++i) {
        place(row1[i], 70 + 110 * i, 90, true);
    }
    for (int i = 0; i < 6; ++i) {
        place(row2[i], 70 + 130 * i, 260, true);
    }
    // The eight backs as a stock shows them, and dealt.
    for (int b = 0; b < 8; ++b) {
        cCard::staticBackShadow = zelTexture::fromLinkage("back" + std::to_string(b));
        cCard::staticBackNoShadow = zelTexture::fromLinkage("back" + std::to_string(b) + "_noshadow");
        place({1, 0, 0, false, 0, false}, 70 + 120 * b, 450, b % 2 == 1);
    }
    const auto pixels = shoot("cards.png");
    ASSERT_FALSE(pixels.empty());
    // A face-up card's middle is not the table's colour.
    EXPECT_NE(pixels.pixel(70, 90 - 40) & 0xFFFFFFu, 0x8A6A3Fu);
}

TEST_F(CardPictures, ADealtLayoutWithItsFreeCardsTurnedUp) {
    cDeck::rand = std::make_shared<SeededRand>(1222059526u);
    auto deck = std::make_shared<cDeck>(900, 520);
    engine->stage().addChild(deck);
    deck->justShuffle(10);
    deck->stackRemainingCards(0.18, 0.18);
    // Three overlapping rows, each drawn over the one above it, a few cards of the upper two turned about.
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 9 - row; ++k) {
            const double x = 120 + 97 * k + 48 * row;
            const double y = 90 + 70 * row;
            auto card = deck->dealNext(x, y, 0.075 * (row * 9 + k), true, false, false, false, true);
            card->setRotation(row < 2 && k % 3 == 1 ? 8 * (row + 1) : 0);
        }
    }
    int ready = 0;
    deck->addEventListener(cDeck::DELAY_DEAL_COMPLETE, [&](platform::Event&) { ++ready; });
    for (int f = 0; f < 240 && ready == 0; ++f) {
        deck->update(1.0 / 60);
        platform::Juggler::instance().advanceTime(1.0 / 60);
    }
    ASSERT_EQ(ready, 1);
    deck->calculateCardPlayability(true, true);
    int free = 0;
    for (const auto& card : deck->getCards()) {
        free += card->dealt() && card->playableFlag() ? 1 : 0;
    }
    EXPECT_EQ(free, 7); // the bottom row
    auto open = deck->dealNext(600, 520, 0, true, true, true, false);
    ASSERT_NE(open, nullptr);
    shoot("deal.png");
}

} // namespace
