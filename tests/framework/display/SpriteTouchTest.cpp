// Pointer events of the framework's sprites, driven through the engine's touch processing.
#include "framework/display/zelImage.h"
#include "framework/display/zelSprite.h"
#include "framework/events/zelEvent.h"
#include "framework/textures/zelTexture.h"
#include "platform/display/Cursor.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using platform::TouchPhase;

// A card of 100 by 100 stands at (200, 100) inside a parent at the origin, so (250, 150) is its
// middle and (700, 500) is well outside. Both nodes write their mouse events to one log, which
// lets the tests compare the order between them.
struct SpriteTouch : ::testing::Test {
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1024, 600);
    std::shared_ptr<zelSprite> parent = std::make_shared<zelSprite>();
    std::shared_ptr<zelSprite> card = std::make_shared<zelSprite>();
    platform::TouchProcessor touches{*stage};
    std::vector<std::string> log;

    void SetUp() override {
        // The cursor is shared by the whole process, so a hand left over from another test would
        // spoil the hover checks.
        platform::Cursor::set("auto");
        stage->addChild(parent);
        parent->addChild(card);
        // A sprite has no area of its own; the quad is what a touch can hit.
        card->addChild(std::make_shared<platform::Quad>(100, 100));
        card->setX(200);
        card->setY(100);
        for (const char* type : {zelEvent::MOUSE_DOWN, zelEvent::MOUSE_UP, zelEvent::MOUSE_CLICK, zelEvent::MOUSE_OVER,
                                 zelEvent::MOUSE_OUT}) {
            listen(card, "card", type);
            listen(parent, "parent", type);
        }
    }
    // The entry is "who:type", with "^" added when the target is another node: a card event that
    // reaches the parent is logged as "parent:mouse_up^". The listener holds the node as a raw
    // pointer, since a shared one stored in the node's own listener would keep the node alive for
    // good.
    void listen(const std::shared_ptr<zelSprite>& node, std::string who, const char* type) {
        node->addEventListener(type, [this, who, node = node.get()](platform::Event& e) {
            // Tell apart events of the node itself and those bubbling up from below.
            log.push_back(who + ":" + e.type() + (e.target() == node ? "" : "^"));
        });
    }
    // All three helpers use touch id 0, so a press, its moves and its release belong to one touch.
    void press(double x, double y) { touches.touch(0, TouchPhase::Began, x, y); }
    void move(double x, double y) { touches.touch(0, TouchPhase::Moved, x, y); }
    void release(double x, double y) { touches.touch(0, TouchPhase::Ended, x, y); }
};

TEST_F(SpriteTouch, NothingIsSentUntilTouchableIsSetAlthoughTheNodeIsHit) {
    EXPECT_TRUE(card->touchable());
    press(250, 150);
    release(250, 150);
    EXPECT_TRUE(log.empty());
    // The touch does land on something other than the stage, so the empty log comes from the
    // missing handler and not from a missed hit.
    EXPECT_NE(stage->hitTest({250, 150}), stage.get());
}

TEST_F(SpriteTouch, PressSlideOffAndReleaseStillClicks) {
    card->setTouchable(true);
    // There is no hover before the press, so the press itself has to send mouse_over ahead of
    // mouse_down.
    press(250, 150);
    move(700, 500);
    release(700, 500); // far away from the card
    // The ended touch no longer counts for the hand, so the pointer turns back to the arrow first.
    EXPECT_EQ(log,
              (std::vector<std::string>{"card:mouse_over", "parent:mouse_over^", "card:mouse_down", "card:mouse_out",
                                        "parent:mouse_out^", "card:mouse_up", "parent:mouse_up^", "card:mouse_click"}));
}

// Were a second handler installed, each press and click would be logged twice. Switching touchable
// off afterwards must silence the card again.
TEST_F(SpriteTouch, TouchableTwiceInstallsOneHandler) {
    card->setTouchable(true);
    card->setTouchable(true);
    press(250, 150);
    release(250, 150);
    EXPECT_EQ(std::count(log.begin(), log.end(), "card:mouse_down"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "card:mouse_click"), 1);
    log.clear();
    card->setTouchable(false);
    press(250, 150);
    release(250, 150);
    EXPECT_TRUE(log.empty()); // and untouchable it is not hit either
}

// The parent appears in two ways here. "parent:mouse_up^" is the card's event bubbling up, while
// the entries without the mark are sent by the parent's own handler. The card's mouse_down and
// mouse_click have no "^" twin, so those two do not bubble.
TEST_F(SpriteTouch, ATouchableParentAlsoSendsItsOwnEventsForItsChildren) {
    card->setTouchable(true);
    parent->setTouchable(true);
    press(250, 150);
    release(250, 150);
    // Over and out events are left out, so that the comparison covers just the order of presses,
    // releases and clicks.
    std::vector<std::string> downsAndClicks;
    for (const auto& l : log) {
        if (l.find("over") == std::string::npos && l.find("out") == std::string::npos) {
            downsAndClicks.push_back(l);
        }
    }
    EXPECT_EQ(downsAndClicks,
              (std::vector<std::string>{"card:mouse_down", "parent:mouse_down", "card:mouse_up", "parent:mouse_up^",
                                        "card:mouse_click", "parent:mouse_up", "parent:mouse_click"}));
}

TEST_F(SpriteTouch, HoverTurnsThePointerIntoAHandAndBack) {
    card->setTouchable(true);
    touches.touch(0, TouchPhase::Hover, 250, 150);
    EXPECT_EQ(platform::Cursor::get(), "button");
    // Leaving the card must both send mouse_out and give the cursor back, although no button was
    // ever pressed.
    touches.touch(0, TouchPhase::Hover, 900, 500);
    EXPECT_EQ(platform::Cursor::get(), "auto");
    EXPECT_EQ(log, (std::vector<std::string>{"card:mouse_over", "parent:mouse_over^", "card:mouse_out",
                                             "parent:mouse_out^"}));
}

TEST_F(SpriteTouch, DraggingFollowsTheFingerLessTheOffsetOfThePress) {
    card->setTouchable(true);
    parent->setX(10);
    // The drag is armed before the press; the press then fixes the offset that later moves
    // subtract.
    card->startDrag();
    press(250.7, 150.2); // offset (250.7 - 200, 150.2 - 100) cut to (50, 50)
    move(400, 300);
    // The touch is in stage coordinates and the card's x is relative to its parent, so the
    // parent's shift of 10 comes off as well: 400 - 10 - 50 = 340.
    EXPECT_DOUBLE_EQ(card->x(), 400 - 10 - 50);
    EXPECT_DOUBLE_EQ(card->y(), 300 - 0 - 50);
    card->stopDrag();
    // The finger is still down, yet the card keeps its 340 because stopDrag has ended the
    // following.
    move(500, 500);
    EXPECT_DOUBLE_EQ(card->x(), 340);
}

TEST(zelSpriteNodes, RotationIsInDegreesAndReadsBackWithinAHalfTurn) {
    auto tex = zelTexture::fromBitmapData(platform::Bitmap(40, 20, 0xffffffff));
    zelSprite s;
    zelImage img(tex);
    // Both classes are driven through the base pointer, so the degree-based rotation has to work
    // for callers that know just the platform type.
    for (platform::DisplayObject* node :
         {static_cast<platform::DisplayObject*>(&s), static_cast<platform::DisplayObject*>(&img)}) {
        node->setRotation(90);
        EXPECT_NEAR(node->rotation(), 90, 1e-9);
        EXPECT_NEAR(node->rotationRadians(), M_PI / 2, 1e-12);
        // 270 degrees is the same direction as -90, and the value read back is the one within half
        // a turn of zero. Code that compares a rotation with what it set must allow for this.
        node->setRotation(270);
        EXPECT_NEAR(node->rotation(), -90, 1e-9);
    }
}

TEST(zelSpriteNodes, AScaledImageStillReportsItsTextureSize) {
    auto tex = zelTexture::fromBitmapData(platform::Bitmap(40, 20, 0xffffffff));
    zelImage img(tex);
    img.setScale(2);
    // The reported size is that of the texture, 40 by 20, although the scale of 2 draws it twice
    // as large. Layout code that needs the drawn size has to multiply by the scale itself.
    EXPECT_DOUBLE_EQ(img.width(), 40);
    EXPECT_DOUBLE_EQ(img.height(), 20);
    auto bigger = zelTexture::fromBitmapData(platform::Bitmap(64, 8, 0xffffffff));
    // A new texture must also resize the inner quad, or the picture would be stretched into the
    // old 40 by 20 shape.
    img.setZeltexture(bigger);
    EXPECT_DOUBLE_EQ(img.width(), 64);
    EXPECT_DOUBLE_EQ(img.image()->quadWidth(), 64);
    zelImage none(nullptr); // a missing picture shows nothing instead of failing
    EXPECT_DOUBLE_EQ(none.width(), 0);
}

TEST(zelSpriteNodes, ChildSpritesAreFoundByExactNameAmongDirectChildrenOnly) {
    zelSprite s;
    auto img = std::make_shared<zelImage>(nullptr);
    img->setName("x");
    auto sprite = std::make_shared<zelSprite>();
    sprite->setName("x");
    auto deep = std::make_shared<zelSprite>();
    deep->setName("deep");
    // The image goes in before the sprite, so a search by name alone would meet it first.
    s.addChild(img);
    s.addChild(sprite);
    sprite->addChild(deep);
    EXPECT_EQ(s.getChildSpriteByName("x"), sprite); // the image of that name is skipped
    EXPECT_EQ(s.getChildSpriteByName("X"), nullptr);
    // "deep" is a grandchild of s, and the search does not go down into the children.
    EXPECT_EQ(s.getChildSpriteByName("deep"), nullptr);
}

TEST(zelSpriteNodes, DestroySpriteDetachesEverythingWithoutDisposingTheChildren) {
    auto parent = std::make_shared<zelSprite>();
    auto s = std::make_shared<zelSprite>();
    auto tex = zelTexture::fromBitmapData(platform::Bitmap(4, 4, 0xffffffff));
    auto img = std::make_shared<zelImage>(tex);
    parent->addChild(s);
    s->addChild(img);
    s->setTouchable(true);
    // One call switches touch off, empties the sprite and takes it from its parent. The texture
    // stays usable, because other pictures may share it.
    s->destroySprite();
    EXPECT_FALSE(s->touchable());
    EXPECT_EQ(s->numChildren(), 0);
    EXPECT_EQ(s->parent(), nullptr);
    EXPECT_FALSE(tex->textureData->disposed());
}

TEST(zelSpriteNodes, CenterPutsTheBoundsInTheMiddleOfTheStage) {
    zelSprite s;
    s.addChild(std::make_shared<platform::Quad>(200, 100));
    // The sprite is on no stage, so the fixed size of 1024 by 600 is used: (1024 - 200) / 2 = 412
    // and (600 - 100) / 2 = 250.
    s.center();
    EXPECT_DOUBLE_EQ(s.x(), 412);
    EXPECT_DOUBLE_EQ(s.y(), 250);
}

} // namespace
