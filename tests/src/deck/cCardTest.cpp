// A card's face is composed from the art's pieces: which pictures, where, in which order.
#include "tests/support/CardFixture.h"

#include "framework/display/zelImage.h"
#include "framework/events/zelEvent.h"
#include "framework/textures/zelTexture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// One picture of a card's face as read back from the display tree, with its position in the face
// layer's own coordinates, whose origin is the card's top left corner.
struct Piece {
    std::string name;
    double x, y, scaleX, scaleY, rotation;
};

// Reads the pictures in child order, which the tests then index by position, and skips any child
// that is not an image. The card must have a face layer: one built in thumbnail mode has none, and
// the call would dereference null.
std::vector<Piece> faceOf(const cCard& card) {
    std::vector<Piece> out;
    for (const auto& child : card.faceLayer()->children()) {
        auto* image = dynamic_cast<zelImage*>(child.get());
        if (image) {
            out.push_back(
                {image->textureLinkage, image->x(), image->y(), image->scaleX(), image->scaleY(), image->rotation()});
        }
    }
    return out;
}

std::vector<std::string> namesOf(const std::vector<Piece>& pieces) {
    std::vector<std::string> names;
    for (const auto& p : pieces) {
        names.push_back(p.name);
    }
    return names;
}

// The texture's own width, before any scale on the card. Expected positions are worked out from
// it, so they follow the art instead of repeating its measurements.
double widthOf(const char* name) {
    return zelTexture::fromLinkage(name)->width();
}
double heightOf(const char* name) {
    return zelTexture::fromLinkage(name)->height();
}

using cCardTest = CardTest;

TEST_F(cCardTest, TheCardPictureSetsTheSizeAndTheFaceIsCentredOnTheOrigin) {
    auto card = std::make_shared<cCard>(5, cCard::CLUBS);
    EXPECT_EQ(card->width(), 89);
    EXPECT_EQ(card->height(), 124);
    // Half of 89 is 44.5, but the layer sits on a whole pixel, so the left offset is cut to 44.
    EXPECT_EQ(card->faceLayer()->x(), -44);
    EXPECT_EQ(card->faceLayer()->y(), -62);
    card->setScaleX(0.5);
    EXPECT_EQ(card->width(), 44.5);
    // Built face down: back without shadow shown, flags fresh.
    EXPECT_FALSE(card->showingFace());
    EXPECT_TRUE(card->backLayer()->visible());
    EXPECT_EQ(card->backImage()->zeltexture()->linkage, zelTexture::fromLinkage("back0_noshadow")->linkage);
    EXPECT_FALSE(card->dealt());
    EXPECT_FALSE(card->bPlayed);
    // A new card counts as playable before anything has been dealt; whoever lays out covered cards
    // has to clear the flag.
    EXPECT_TRUE(card->isPlayable());
    EXPECT_TRUE(card->faceLayer()->isFlattened());
}

TEST_F(cCardTest, AJackOfHeartsShowsRedValueTwoCourtsAndTwoSuits) {
    auto card = std::make_shared<cCard>(cCard::JACK, cCard::HEARTS);
    const auto face = faceOf(*card);
    EXPECT_EQ(namesOf(face), (std::vector<std::string>{"card.png", "red_jack_number", "jack.png", "jack.png",
                                                       "heart.png", "heart.png"}));
    const double W = 89, H = 124;
    const double w = widthOf("red_jack_number"), h = heightOf("red_jack_number");
    EXPECT_EQ(face[1].x, W / 2 - w / 2);
    EXPECT_EQ(face[1].y, H / 2 - h / 2);
    // The courts: top-left corner at (3, 3), and the same turned half round about (W - 3, H - 3).
    EXPECT_EQ(face[2].x, 3);
    EXPECT_EQ(face[2].y, 3);
    EXPECT_EQ(face[2].rotation, 0);
    EXPECT_EQ(face[3].x, W - 3);
    EXPECT_EQ(face[3].y, H - 3);
    // A half turn may be reported as 180 or as -180, which look the same, so the sign is dropped.
    EXPECT_NEAR(std::abs(face[3].rotation), 180, 1e-9);
    // The suits at 0.85: top right, and bottom left upside down.
    EXPECT_EQ(face[4].x, W - widthOf("heart.png") - 3);
    // The offset takes off the unscaled width although the picture is drawn at 0.85. Art 20 wide
    // would start at 89 - 20 - 3 = 66 and end at 83, leaving 6 to the card's edge and not 3.
    EXPECT_EQ(face[4].y, 3);
    EXPECT_EQ(face[4].scaleX, 0.85);
    EXPECT_EQ(face[4].scaleY, 0.85);
    EXPECT_EQ(face[5].x, 3);
    EXPECT_EQ(face[5].y, H - 3);
    EXPECT_EQ(face[5].scaleX, 0.85);
    // The negative scale mirrors the picture about its own top edge, so from y = 121 it reaches up
    // into the card instead of down past its edge.
    EXPECT_EQ(face[5].scaleY, -0.85);
}

TEST_F(cCardTest, ValueAndSuitPicturesOfEverySuit) {
    struct Case {
        std::int32_t value, suit;
        std::vector<std::string> names;
    };
    // Red suits take the value picture with the red_ prefix and black suits the plain one. A court
    // picture adds two pieces, so the king and queen have six where the ace and ten have four. The
    // joker and the scepter card have value 0 and are told apart by suit alone.
    const Case cases[] = {
        {1, cCard::DIAMONDS, {"card.png", "red_ace_number", "diamond.png", "diamond.png"}},
        {10, cCard::CLUBS, {"card.png", "ten_number", "clubs.png", "clubs.png"}},
        {13, cCard::SPADES, {"card.png", "king_number", "king.png", "king.png", "spades.png", "spades.png"}},
        {12, cCard::DIAMONDS, {"card.png", "red_queen_number", "queen.png", "queen.png", "diamond.png", "diamond.png"}},
        {0, cCard::JOKER, {"card.png", "joker", "joker_text.png", "joker_text.png"}},
        {0, cCard::WEAPON, {"card.png", "scepter", "scepter"}},
    };
    for (const auto& c : cases) {
        // Packs value and suit into one number for the failure message: the ace of diamonds, suit
        // 1, reads as 11 and the queen as 121.
        SCOPED_TRACE(c.value * 10 + c.suit);
        auto card = std::make_shared<cCard>(c.value, c.suit);
        EXPECT_EQ(namesOf(faceOf(*card)), c.names);
    }
}

TEST_F(cCardTest, AJokersSuitPicturesAreFullSizeAndScepterCardsCrossTwoScepters) {
    auto joker = std::make_shared<cCard>(0, cCard::JOKER);
    auto face = faceOf(*joker);
    // With no court pictures on a joker, the two suit pictures are at 2 and 3, not at 4 and 5 as
    // on a jack.
    EXPECT_EQ(face[2].scaleX, 1);
    EXPECT_EQ(face[3].scaleY, -1);

    auto weapon = std::make_shared<cCard>(0, cCard::WEAPON);
    face = faceOf(*weapon);
    // The scepters stand 8 to either side of the middle, at 52.5 and 36.5. Dividing by 2.0 matters
    // here: 89 / 2 in integers would give 44 and shift both by half a pixel.
    EXPECT_EQ(face[1].x, 89 / 2.0 + 8);
    EXPECT_EQ(face[1].y, 62);
    EXPECT_NEAR(face[1].rotation, 30, 1e-9);
    EXPECT_EQ(face[2].x, 89 / 2.0 - 8);
    EXPECT_NEAR(face[2].rotation, -30, 1e-9);
    EXPECT_EQ(face[2].scaleX, -1);
}

TEST_F(cCardTest, SixesAndNinesGetABarOnlyWhenAsked) {
    auto plain = std::make_shared<cCard>(6, cCard::SPADES);
    EXPECT_EQ(namesOf(faceOf(*plain)),
              (std::vector<std::string>{"card.png", "six_number", "spades.png", "spades.png"}));

    // The face is composed while the card is built, so the flag is set before the nine is made.
    cCard::bDrawUnderLine = true;
    auto nine = std::make_shared<cCard>(9, cCard::HEARTS);
    const auto face = faceOf(*nine);
    // Stops the test on a mismatch, because the checks below index into the list. The bar comes
    // before the value picture, which moves the value from place 1 to place 2.
    ASSERT_EQ(namesOf(face),
              (std::vector<std::string>{"card.png", "underline", "red_nine_number", "heart.png", "heart.png"}));
    const auto& value = face[2];
    EXPECT_EQ(face[1].x, value.x + widthOf("red_nine_number") / 2 - 20);
    EXPECT_EQ(face[1].y, value.y + heightOf("red_nine_number") + 4);
    auto eight = std::make_shared<cCard>(8, cCard::HEARTS);
    EXPECT_EQ(faceOf(*eight).size(), 4u);
}

TEST_F(cCardTest, ThumbnailModeBuildsABareBackAndIgnoresFaceCalls) {
    cCard::bDoingPreset = true;
    auto card = std::make_shared<cCard>(5, cCard::HEARTS);
    EXPECT_EQ(card->faceLayer(), nullptr);
    EXPECT_EQ(card->backImage()->textureLinkage, "back0.png");
    // Half the width is cut to a whole number before it is negated, so a back 89 wide sits at -44,
    // the same offset as a normal card's face layer.
    EXPECT_EQ(card->backImage()->x(), -std::trunc(card->backImage()->width() / 2));
    card->showFace();
    EXPECT_TRUE(card->backLayer()->visible());
    EXPECT_FALSE(card->hasEventListener(zelEvent::MOUSE_DOWN));
}

TEST_F(cCardTest, DealtCardsShowTheBackWithShadowAndFollowTheChosenBack) {
    auto card = std::make_shared<cCard>(5, cCard::HEARTS);
    card->setDealt(true);
    EXPECT_EQ(card->backImage()->zeltexture()->linkage, zelTexture::fromLinkage("back0")->linkage);
    cCard::staticBackShadow = zelTexture::fromLinkage("back3");
    cCard::staticBackNoShadow = zelTexture::fromLinkage("back3_noshadow");
    // Brings a card that is already built over to the newly chosen back, in the variant that fits
    // its dealt state. The later setDealt(false) picks from the same two statics without another
    // reset.
    card->resetBackTextures();
    EXPECT_EQ(card->backImage()->zeltexture(), cCard::staticBackShadow);
    card->setDealt(false);
    EXPECT_EQ(card->backImage()->zeltexture(), cCard::staticBackNoShadow);
    // The chosen backs are shared by all cards and outlive this test, so they are cleared again.
    cCard::staticBackShadow = nullptr;
    cCard::staticBackNoShadow = nullptr;
}

TEST_F(cCardTest, RotatedBounds) {
    struct Case {
        double x, y, rotation;
        platform::Rect expected;
    };
    // Scaled to 89 x 120 so that the numbers read as the card sizes of the table art.
    const Case cases[] = {
        {0, 0, 90, {-60, -44.5, 120, 89}},
        {0, 0, 0, {-44.5, -60, 89, 120}},
        {-300, -300, 90, {-360, -344.5, 120, 89}},
        {300, 300, 90, {240, 255.5, 120, 89}},
        {0, 0, 45, {-73.89, -73.89, 147.79, 147.79}},
    };
    // The card turns about its centre, so a quarter turn swaps 89 and 120 around the same point.
    // At 45 degrees each side is (89 + 120) * 0.7071 = 147.79, and half of that, 73.89, lies on
    // each side of the centre.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        auto card = std::make_shared<cCard>(5, cCard::HEARTS);
        card->setScaleY(120.0 / 124.0);
        card->setX(c.x);
        card->setY(c.y);
        card->setRotation(c.rotation);
        const platform::Rect& r = card->getRect();
        EXPECT_NEAR(r.x, c.expected.x, 0.1);
        EXPECT_NEAR(r.y, c.expected.y, 0.1);
        EXPECT_NEAR(r.width, c.expected.width, 0.1);
        EXPECT_NEAR(r.height, c.expected.height, 0.1);
        EXPECT_EQ(&card->getRect(), &r); // one rectangle, overwritten by each call
    }
}

TEST_F(cCardTest, WebsWearOffFreeCardsOnlyAndShowFaceUp) {
    auto card = std::make_shared<cCard>(5, cCard::HEARTS);
    card->showFace();
    card->setCoverage(9); // more than six is six, for the first picture too
    ASSERT_NE(card->coverImage(), nullptr);
    EXPECT_EQ(card->coverImage()->textureLinkage, "spiderweb6");
    EXPECT_EQ(card->getCoverageCount(), 6);
    // The playable flag was never cleared here: the web alone makes isPlayable false. It needs
    // both the flag set and a web count of zero.
    EXPECT_FALSE(card->isPlayable());

    card->setCoverage(1);
    card->setPlayable(false);
    EXPECT_FALSE(card->updateCoverage(-1)); // a covered card keeps its web
    EXPECT_EQ(card->getCoverageCount(), 1);
    card->setPlayable(true);
    EXPECT_TRUE(card->coverImage()->visible());
    // The result tells whether a web came off: false above while the card was covered, true now
    // that it is free. At zero the picture is kept but hidden.
    EXPECT_TRUE(card->updateCoverage(-1));
    EXPECT_EQ(card->getCoverageCount(), 0);
    EXPECT_FALSE(card->coverImage()->visible());
    EXPECT_TRUE(card->isPlayable());

    card->setCoverage(3);
    EXPECT_EQ(card->coverImage()->textureLinkage, "spiderweb3");
    card->hideFace();
    // A step of zero takes no web off; it serves here to bring the picture's visibility in line
    // with the hidden face.
    card->updateCoverage(0);
    EXPECT_FALSE(card->coverImage()->visible()); // webs show only face up

    auto bare = std::make_shared<cCard>(5, cCard::HEARTS);
    EXPECT_FALSE(bare->updateCoverage(-1)); // no web picture: nothing to do
}

TEST_F(cCardTest, TheGoldenMarkHidesButStaysGolden) {
    auto card = std::make_shared<cCard>(5, cCard::HEARTS);
    EXPECT_FALSE(card->isGolden());
    card->makeGolden(true);
    EXPECT_TRUE(card->isGolden());
    EXPECT_EQ(card->goldImage()->textureLinkage, "golden_card");
    // The mark is the last child, so it is drawn over the face and the back.
    EXPECT_EQ(card->getChildIndex(card->goldImage().get()), card->numChildren() - 1);
    card->makeGolden(false);
    EXPECT_TRUE(card->isGolden());
    EXPECT_FALSE(card->goldImage()->visible());
    card->makeGolden(true);
    EXPECT_TRUE(card->goldImage()->visible());
}

TEST_F(cCardTest, ATouchCallsBackOnlyWhileThePlayableFlagIsSet) {
    int calls = 0;
    std::shared_ptr<cCard> seen;
    auto card = std::make_shared<cCard>(5, cCard::HEARTS, nullptr, [&](const std::shared_ptr<cCard>& c) {
        ++calls;
        seen = c;
    });
    // The touch depends on the flag set here and not on isPlayable, which would also be false for
    // a webbed card. With the flag clear, the dispatch reaches no callback.
    card->setPlayable(false);
    zelEvent down(zelEvent::MOUSE_DOWN);
    card->dispatchEvent(down);
    EXPECT_EQ(calls, 0);
    card->setPlayable(true);
    card->setCoverage(2); // webbed: the game itself refuses it and shakes the card
    card->dispatchEvent(down);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, card);
    // The callback stored a second owning pointer to the card, which is dropped before the card is
    // destroyed. The test's own pointer keeps the object alive, so the touch after destroy is
    // still a valid call and shows that the callback is no longer reached.
    seen = nullptr;

    card->destroy();
    card->dispatchEvent(down);
    EXPECT_EQ(calls, 1);
}

TEST_F(cCardTest, RebuildingACardKeepsNoOldPictures) {
    auto card = std::make_shared<cCard>(5, cCard::HEARTS);
    card->setDealt(true);
    // Rebuilds the same object in place, so pointers held elsewhere stay good while value, suit,
    // pictures and the dealt state start afresh.
    card->initCard(0, cCard::WEAPON);
    EXPECT_EQ(card->faceValue, 0);
    EXPECT_EQ(card->faceSuit, cCard::WEAPON);
    EXPECT_EQ(card->numChildren(), 2); // face and back
    EXPECT_FALSE(card->dealt());

    // A webbed, golden card turned into a scepter keeps neither: no web count that would refuse it, no
    // mark, and a later web is a picture of its own.
    auto webbed = std::make_shared<cCard>(7, cCard::CLUBS);
    webbed->setCoverage(3);
    webbed->makeGolden(true);
    webbed->initCard(0, cCard::WEAPON);
    EXPECT_EQ(webbed->getCoverageCount(), 0);
    EXPECT_TRUE(webbed->isPlayable());
    EXPECT_FALSE(webbed->isGolden());
    EXPECT_EQ(webbed->coverImage(), nullptr);
    EXPECT_FALSE(webbed->updateCoverage(-1));
    webbed->setCoverage(2);
    ASSERT_NE(webbed->coverImage(), nullptr);
    EXPECT_EQ(webbed->coverImage()->textureLinkage, "spiderweb2");
    // A web or golden mark left from before the rebuild would raise this count to four or more.
    EXPECT_EQ(webbed->numChildren(), 3); // face, back, the new web
}

} // namespace
