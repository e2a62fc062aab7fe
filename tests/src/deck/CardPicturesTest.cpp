// Pictures of cards and of a dealt layout for a person to look at (build/test/card_shots/*.png), drawn
// with the software renderer on a sand-coloured table, and checked: each card drawn in its outline, faces
// and backs where they belong, webs and golden marks only over their own card.
#include "tests/support/CardFixture.h"

#include "framework/textures/zelTexture.h"
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/runtime/NativeStage.h"
#include "src/rand/SeededRand.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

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

    static constexpr std::uint32_t kTable = 0x8A6A3Fu;
    static constexpr std::uint32_t kFace = 0xFDF6E4u; // the plain cream of every face

    // The colour under a point of the card, in the card's own units from its centre.
    static std::uint32_t under(const platform::Bitmap& b, const cCard& card, double fx, double fy) {
        const auto g = card.localToGlobal({fx * card.width() / card.scaleX(), fy * card.height() / card.scaleY()});
        return b.pixel(static_cast<int>(std::floor(g.x)), static_cast<int>(std::floor(g.y))) & 0xFFFFFFu;
    }
    // The card's outline on the stage, turned with the card, as an upright box.
    static platform::Rect boxOf(const cCard& card) {
        const double w = card.width() / card.scaleX(), h = card.height() / card.scaleY();
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const auto& [cx, cy] : {std::pair{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}}) {
            const auto g = card.localToGlobal({cx, cy});
            x0 = std::min(x0, g.x), y0 = std::min(y0, g.y), x1 = std::max(x1, g.x), y1 = std::max(y1, g.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Every card is drawn where it lies: its middle and the four points inside its corners are not the
    // table, and nothing but the table shows outside the outlines (grown by margin for the shadows and the
    // golden glow).
    static void expectDrawnInTheirOutlines(const platform::Bitmap& b, const std::vector<std::shared_ptr<cCard>>& cards,
                                           double margin) {
        std::vector<platform::Rect> boxes;
        for (const auto& card : cards) {
            for (const auto& [fx, fy] : {std::pair{0.0, 0.0}, {-0.4, -0.4}, {0.4, -0.4}, {0.4, 0.4}, {-0.4, 0.4}}) {
                EXPECT_NE(under(b, *card, fx, fy), kTable)
                    << "card " << card->faceValue << "/" << card->faceSuit << " at " << fx << ", " << fy;
            }
            auto r = boxOf(*card);
            boxes.push_back({r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin});
        }
        int stray = 0;
        for (int y = 0; y < b.height; ++y) {
            for (int x = 0; x < b.width; ++x) {
                if ((b.pixel(x, y) & 0xFFFFFFu) == kTable) {
                    continue;
                }
                const bool inOne = std::any_of(boxes.begin(), boxes.end(),
                                               [&](const platform::Rect& r) { return r.contains(x + 0.5, y + 0.5); });
                if (!inOne && stray++ == 0) {
                    ADD_FAILURE() << "drawn outside every card at " << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(stray, 0);
    }
    // A face shows its cream near the foot of the card; a back never does.
    static bool showsFace(const platform::Bitmap& b, const cCard& card) { return under(b, card, 0, 0.35) == kFace; }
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
    std::vector<std::shared_ptr<cCard>> cards;
    std::vector<bool> faceUp;
    for (int i = 0; i < 9; ++i) {
        cards.push_back(place(row1[i], 70 + 110 * i, 90, true));
        faceUp.push_back(row1[i].face);
    }
    for (int i = 0; i < 6; ++i) {
        cards.push_back(place(row2[i], 70 + 130 * i, 260, true));
        faceUp.push_back(row2[i].face);
    }
    // The eight backs as a stock shows them, and dealt.
    for (int b = 0; b < 8; ++b) {
        cCard::staticBackShadow = zelTexture::fromLinkage("back" + std::to_string(b));
        cCard::staticBackNoShadow = zelTexture::fromLinkage("back" + std::to_string(b) + "_noshadow");
        cards.push_back(place({1, 0, 0, false, 0, false}, 70 + 120 * b, 450, b % 2 == 1));
        faceUp.push_back(false);
    }
    const auto pixels = shoot("cards.png");
    ASSERT_FALSE(pixels.empty());
    expectDrawnInTheirOutlines(pixels, cards, 8);

    // Without their webs and golden marks the same cards show plain faces and backs, and what changed lies
    // over the marked cards only, on each of them.
    std::vector<platform::Rect> markedBoxes;
    std::vector<std::size_t> markedCards;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i]->getCoverageCount() > 0 || cards[i]->isGolden()) {
            const auto r = boxOf(*cards[i]);
            markedBoxes.push_back({r.x - 8, r.y - 8, r.width + 16, r.height + 16});
            markedCards.push_back(i);
            cards[i]->setCoverage(0);
            cards[i]->makeGolden(false);
        }
    }
    ASSERT_EQ(markedCards.size(), 5u);
    engine->render();
    const auto plain = engine->readPixels();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(showsFace(plain, *cards[i]), faceUp[i]) << "card " << i;
    }
    std::vector<int> changedOn(markedCards.size(), 0);
    int stray = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (pixels.pixel(x, y) == plain.pixel(x, y)) {
                continue;
            }
            bool onOne = false;
            for (std::size_t k = 0; k < markedBoxes.size(); ++k) {
                const auto& r = markedBoxes[k];
                if (r.contains(x + 0.5, y + 0.5)) {
                    ++changedOn[k];
                    onOne = true;
                }
            }
            stray += onOne ? 0 : 1;
        }
    }
    EXPECT_EQ(stray, 0) << "pixels changed away from the marked cards";
    for (std::size_t k = 0; k < markedCards.size(); ++k) {
        EXPECT_GT(changedOn[k], 200) << "the marks of card " << markedCards[k] << " hardly show";
    }
}

// Every picture of a card (face pieces, golden mark, backs, webs) lies on one page, so that a full layout of
// two decks, faces, backs and webs mixed, is one draw call over the table's.
TEST_F(CardPictures, AFullLayoutOfFacesBacksWebsAndMarksIsOneDrawCall) {
    for (int i = 0; i < 104; ++i) {
        auto card = std::make_shared<cCard>(i % 13 + 1, i / 13 % 4);
        card->setX(60 + i % 13 * 75);
        card->setY(70 + i / 13 * 45);
        card->setRotation(i * 37 % 31 - 15);
        if (i % 3 == 0) {
            card->setDealt(true);
        } else {
            card->showFace();
            card->setCoverage(i % 5 == 1 ? 1 + i % 6 : 0);
            card->makeGolden(i % 13 == 7);
        }
        engine->stage().addChild(card);
    }
    engine->render();
    EXPECT_EQ(engine->lastDrawCalls(), 2) << "the table, then every card";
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
    const auto pixels = shoot("deal.png");
    std::vector<std::shared_ptr<cCard>> dealt;
    for (const auto& card : deck->getCards()) {
        if (card->dealt()) {
            dealt.push_back(card);
        }
    }
    ASSERT_EQ(dealt.size(), 9u + 8u + 7u + 1u);
    // The free cards show their faces; a covered card shows its back along its uncovered top.
    for (const auto& card : dealt) {
        if (card == open) {
            EXPECT_TRUE(showsFace(pixels, *card));
        } else if (card->playableFlag()) {
            EXPECT_TRUE(showsFace(pixels, *card)) << card->x() << ", " << card->y();
        } else {
            const auto top = under(pixels, *card, 0, -0.4);
            EXPECT_GT(top & 0xFF, ((top >> 16) & 0xFF) + 40)
                << "not the blue back at " << card->x() << ", " << card->y();
        }
    }
    // Only the first card of the stack is seen whole: the dealt cards and the stack's top card are drawn in
    // their outlines.
    dealt.push_back(deck->getNextCardNoAlter());
    expectDrawnInTheirOutlines(pixels, dealt, 8);
}

} // namespace
