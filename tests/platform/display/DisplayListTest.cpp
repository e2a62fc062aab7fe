/*
 * Exercises the tree of display nodes without drawing anything: parenting, transforms and bounds,
 * hit tests, and events that bubble, reach a subtree or come with each frame. The tests build a
 * small tree, change it and read back positions, or record in a string or counter which listeners
 * ran. Nodes that join a tree are held by shared_ptr, so a local variable keeps a node alive after
 * it leaves its parent.
 */
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using namespace platform;

// The scale is in pixels per logical unit, so the texture measures w / scale by h / scale units.
std::shared_ptr<Texture> solid(int w, int h, std::uint32_t argb = 0xffffffff, double scale = 1) {
    return Texture::fromBitmap(Bitmap(w, h, argb), scale);
}

// The tolerance absorbs the rounding that sine and cosine bring into turned rectangles.
void expectRect(const Rect& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

TEST(DisplayList, ChildrenKeepOrderMoveBetweenParentsAndAreFoundByName) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto q1 = std::make_shared<Quad>(10, 10);
    auto q2 = std::make_shared<Quad>(10, 10);
    q1->setName("one");
    q2->setName("two");
    a->addChild(q1);
    // Inserting at 0 moves q1 up to index 1, so the order is not simply the order of the calls.
    a->addChildAt(q2, 0);
    EXPECT_EQ(a->getChildAt(0), q2);
    EXPECT_EQ(a->getChildByName("one"), q1);
    EXPECT_EQ(a->getChildByName("three"), nullptr);
    // An index past the end gives null rather than an error.
    EXPECT_EQ(a->getChildAt(5), nullptr);
    b->addChild(q1); // taken from a
    EXPECT_EQ(a->numChildren(), 1);
    EXPECT_EQ(q1->parent(), b.get());
    a->addChild(b);
    // The call is refused and a keeps no parent. A cycle here would leave a walk up the parents
    // without an end.
    b->addChild(a); // a node cannot hold its own ancestor
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(a->contains(q1.get()));
    q1->removeFromParent();
    EXPECT_EQ(q1->parent(), nullptr);
    EXPECT_FALSE(a->contains(q1.get()));
}

TEST(DisplayList, RotationIsStoredInMinusPiToPi) {
    Quad q(1, 1);
    const double pi = std::numbers::pi;
    struct Case {
        double in, out;
    } cases[] = {{pi / 2, pi / 2}, {3 * pi / 2, -pi / 2}, {-3 * pi / 2, pi / 2}, {5 * pi, pi}, {0, 0}};
    for (const auto& c : cases) {
        q.setRotation(c.in);
        // Pi and -pi are the same angle, and rounding may give either for 5 * pi, so only the size
        // is compared here. The cosine and sine below settle the direction: 3 * pi / 2 must come
        // back with a sine of -1.
        EXPECT_NEAR(std::fabs(q.rotation()), std::fabs(c.out), 1e-9) << c.in;
        EXPECT_NEAR(std::cos(q.rotation()), std::cos(c.out), 1e-9) << c.in;
        EXPECT_NEAR(std::sin(q.rotation()), std::sin(c.out), 1e-9) << c.in;
    }
}

TEST(DisplayList, BoundsFollowPositionPivotScaleAndRotation) {
    auto stage = std::make_shared<Stage>(1024, 600);
    auto holder = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(100, 50);
    stage->addChild(holder);
    holder->addChild(q);
    holder->setX(10);
    holder->setY(20);
    q->setPivotX(50);
    q->setPivotY(25);
    q->setX(100);
    q->setY(100);
    // The pivot (50, 25) lands on the position (100, 100), so the top left corner is at (50, 75).
    expectRect(q->bounds(holder.get()), 50, 75, 100, 50);
    // A null target measures in the space at the top of the tree, which adds the holder's offset
    // of (10, 20).
    expectRect(q->bounds(nullptr), 60, 95, 100, 50);
    q->setRotation(std::numbers::pi / 2); // a quarter turn about the pivot
    expectRect(q->bounds(holder.get()), 75, 50, 50, 100);
    q->setScaleX(2);
    // Scale is applied before rotation, so the doubled width of 200 shows up as height: 100 - 200
    // / 2 puts the top at 0.
    expectRect(q->bounds(holder.get()), 75, 0, 50, 200);
    EXPECT_NEAR(holder->width(), 50, 1e-9);
    // The pivot point is not moved by rotation or scale, so it lands at the position plus the
    // holder's offset, (110, 120).
    Point g = q->localToGlobal({50, 25});
    EXPECT_NEAR(g.x, 110, 1e-9);
    EXPECT_NEAR(g.y, 120, 1e-9);
    Point back = q->globalToLocal(g);
    EXPECT_NEAR(back.x, 50, 1e-9);
    EXPECT_NEAR(back.y, 25, 1e-9);
}

TEST(DisplayList, ImagesMeasureTheirTextureInLogicalUnits) {
    auto tex = solid(128, 64, 0xffffffff, 0.5); // pixels per unit 0.5: twice as large
    Image img(tex);
    EXPECT_DOUBLE_EQ(tex->width(), 256);
    EXPECT_DOUBLE_EQ(img.width(), 256);
    // The region is given in pixels and the part inherits the scale: 40 pixels at 0.5 a unit are
    // 80 units.
    auto sub = Texture::fromTexture(tex, {10, 10, 40, 20});
    EXPECT_DOUBLE_EQ(sub->width(), 80);
    EXPECT_DOUBLE_EQ(sub->height(), 40);
    // A region that runs over the edge is cut to the page: 128 - 100 = 28 pixels across and 64 -
    // 50 = 14 down.
    auto clipped = Texture::fromTexture(tex, {100, 50, 100, 100});
    EXPECT_DOUBLE_EQ(clipped->pixelWidth(), 28);
    EXPECT_DOUBLE_EQ(clipped->pixelHeight(), 14);
}

TEST(DisplayList, HitTestFindsTheTopmostAndStopsAtUntouchableOrHiddenNodes) {
    auto stage = std::make_shared<Stage>(1024, 600);
    auto under = std::make_shared<Quad>(100, 100);
    auto over = std::make_shared<Quad>(50, 50);
    auto group = std::make_shared<Sprite>();
    stage->addChild(under);
    stage->addChild(group);
    group->addChild(over);
    group->setX(25);
    group->setY(25);
    // Both quads cover this point, since the group's offset puts the smaller one at 25 to 75; the
    // one added later wins.
    EXPECT_EQ(stage->hitTest({30, 30}), over.get());
    EXPECT_EQ(stage->hitTest({10, 10}), under.get());
    // Inside its own size the stage answers when no child does; outside it the result is null.
    EXPECT_EQ(stage->hitTest({500, 500}), stage.get());
    EXPECT_EQ(stage->hitTest({2000, 10}), nullptr);
    // The flag on the group shuts out its children too, and the touch falls through to the quad
    // beneath.
    group->setTouchable(false);
    EXPECT_EQ(stage->hitTest({30, 30}), under.get());
    group->setTouchable(true);
    group->setVisible(false);
    EXPECT_EQ(stage->hitTest({30, 30}), under.get());
}

TEST(DisplayList, EventsBubbleThroughTheParentsOfTheirTime) {
    auto top = std::make_shared<Sprite>();
    auto mid = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(1, 1);
    top->addChild(mid);
    mid->addChild(leaf);
    std::string order;
    top->addEventListener("ping", [&](Event& e) {
        order += "t";
        EXPECT_EQ(e.target(), leaf.get());
        EXPECT_EQ(e.currentTarget(), top.get());
    });
    mid->addEventListener("ping", [&](Event&) {
        order += "m";
        leaf->removeFromParent(); // the chain was fixed when the dispatch began
    });
    leaf->addEventListener("ping", [&](Event&) { order += "l"; });
    leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(order, "lmt");
    order.clear();
    // The leaf goes back under mid so that the parents' silence can only come from the missing
    // bubble flag.
    mid->addChild(leaf);
    leaf->dispatchEventWith("ping", false);
    EXPECT_EQ(order, "l");
}

TEST(DisplayList, ListenersRemovedDuringDispatchStopAtOnceAndAddedOnesWait) {
    Sprite s;
    int first = 0, second = 0, late = 0;
    // Declared before the first listener because that lambda captures it by reference; the real id
    // is filled in before any dispatch.
    ListenerId secondId = 0;
    s.addEventListener("x", [&](Event&) {
        ++first;
        s.removeEventListener("x", secondId);
        s.addEventListener("x", [&](Event&) { ++late; });
    });
    secondId = s.addEventListener("x", [&](Event&) { ++second; });
    s.dispatchEventWith("x");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(late, 0);
    s.dispatchEventWith("x");
    // The second dispatch adds another late listener, but that one waits as well, so only the one
    // from the first round counts.
    EXPECT_EQ(late, 1);
}

TEST(DisplayList, AddedToStageReachesTheWholeSubtree) {
    auto stage = std::make_shared<Stage>(1024, 600);
    auto group = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(1, 1);
    group->addChild(leaf);
    int added = 0, removed = 0;
    // The listener sits on the leaf while only the group is added and removed, so the event has to
    // travel down.
    leaf->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++added; });
    leaf->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { ++removed; });
    stage->addChild(group);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(leaf->stage(), stage.get());
    group->removeFromParent();
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(leaf->stage(), nullptr);
}

// The walks keep their first entries in place and the rest on the heap: a chain of parents, or a subtree,
// longer than that still reaches every node, in order.
TEST(DisplayList, DeepChainsAndWideSubtreesReachEveryNode) {
    auto stage = std::make_shared<Stage>(1024, 600);
    std::vector<std::shared_ptr<Sprite>> chain{std::make_shared<Sprite>()};
    for (int i = 1; i < 80; ++i) {
        chain.push_back(std::make_shared<Sprite>());
        chain[static_cast<std::size_t>(i - 1)]->addChild(chain.back());
    }
    std::vector<int> heard;
    for (int i = 0; i < 80; ++i) {
        chain[static_cast<std::size_t>(i)]->addEventListener("ping", [&heard, i](Event&) { heard.push_back(i); });
    }
    chain.back()->dispatchEventWith("ping", true);
    // Fatal on a mismatch, because the loop below indexes all 80 entries.
    ASSERT_EQ(heard.size(), 80u);
    for (int i = 0; i < 80; ++i) {
        // Bubbling starts at the deepest node, so the first entry is 79 and the last is 0.
        EXPECT_EQ(heard[static_cast<std::size_t>(i)], 79 - i);
    }
    // 80 nested nodes and 50 leaves under the last one hear the stage come and go.
    for (int i = 0; i < 50; ++i) {
        chain.back()->addChild(std::make_shared<Quad>(1, 1));
    }
    int added = 0, removed = 0;
    for (const auto& s : chain) {
        s->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++added; });
        s->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event& e) {
            ++removed;
            EXPECT_EQ(e.type(), Event::REMOVED_FROM_STAGE);
        });
    }
    for (int i = 0; i < 50; ++i) {
        chain.back()->getChildAt(i)->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++added; });
    }
    stage->addChild(chain.front());
    // The 80 nodes of the chain and the 50 leaves; only the chain listens for removal, hence 80
    // below.
    EXPECT_EQ(added, 130);
    chain.front()->removeFromParent();
    EXPECT_EQ(removed, 80);
}

} // namespace

namespace {

// The frame reaches the nodes of the stage that listen for it, parents before children and children in
// their order, as listeners come and go and nodes move; nodes off the stage hear nothing.
TEST(DisplayList, EnterFrameReachesTheListenersOnTheStageInDisplayOrder) {
    auto stage = std::make_shared<Stage>(1024, 600);
    auto a = std::make_shared<Sprite>();
    auto a1 = std::make_shared<Quad>(1, 1);
    auto b = std::make_shared<Sprite>();
    auto b1 = std::make_shared<Quad>(1, 1);
    auto off = std::make_shared<Sprite>();
    stage->addChild(a);
    a->addChild(a1);
    stage->addChild(b);
    b->addChild(b1);
    std::string order;
    // Each name is the node's place in the expected order. The listeners are added in a different
    // order, so a list kept in order of registration would fail.
    auto listen = [&](DisplayObject& n, char name) {
        return n.addEventListener(Event::ENTER_FRAME, [&order, name](Event& e) {
            order += name;
            EXPECT_DOUBLE_EQ(static_cast<EnterFrameEvent&>(e).passedTime, 0.25);
        });
    };
    listen(*b1, '4');
    const ListenerId aId = listen(*a, '2');
    listen(*off, 'x');
    listen(*a1, '3');
    listen(*stage, '1');
    stage->advanceTime(0.25);
    EXPECT_EQ(order, "1234");

    order.clear();
    a->removeEventListener(Event::ENTER_FRAME, aId);
    // With b moved in front of a, its child '4' comes before '3'; a itself no longer listens.
    stage->setChildIndex(b.get(), 0);
    stage->advanceTime(0.25);
    EXPECT_EQ(order, "143");

    order.clear();
    b1->removeFromParent();
    a->addChild(off);
    // The parent has already let go, so this drops the last reference and destroys the node with
    // its listener still attached.
    b1.reset(); // a listening node that is gone is no longer reached
    stage->advanceTime(0.25);
    EXPECT_EQ(order, "13x");

    order.clear();
    off->removeEventListeners();
    stage->advanceTime(0.25);
    EXPECT_EQ(order, "13");
}

// A node's transform is worked out again whenever it moves, turns, scales or is sized.
TEST(DisplayList, TheTransformFollowsEveryChange) {
    auto q = std::make_shared<Quad>(10, 20);
    // The steps build on each other. After the half turn the origin is at x = 15; setWidth(20)
    // doubles the horizontal scale, so the pivot of 10 lies 20 units away and the origin moves to
    // 5 + 20 = 25.
    const struct {
        std::function<void()> change;
        Point origin, corner; // where (0, 0) and (10, 20) of the quad land
    } steps[] = {
        {[&] { q->setX(5); }, {5, 0}, {15, 20}},       {[&] { q->setY(7); }, {5, 7}, {15, 27}},
        {[&] { q->setScale(2); }, {5, 7}, {25, 47}},   {[&] { q->setScaleX(1); }, {5, 7}, {15, 47}},
        {[&] { q->setPivotX(10); }, {-5, 7}, {5, 47}}, {[&] { q->setRotation(std::numbers::pi); }, {15, 7}, {5, -33}},
        {[&] { q->setWidth(20); }, {25, 7}, {5, -33}}, {[&] { q->setHeight(10); }, {25, 7}, {5, -3}},
    };
    for (const auto& s : steps) {
        // Reading the matrix first means that one kept from before the change would be caught as
        // out of date.
        q->transformationMatrix(); // worked out before the change
        s.change();
        const Point o = q->transformationMatrix().transform(0, 0), c = q->transformationMatrix().transform(10, 20);
        EXPECT_NEAR(o.x, s.origin.x, 1e-9);
        EXPECT_NEAR(o.y, s.origin.y, 1e-9);
        EXPECT_NEAR(c.x, s.corner.x, 1e-9);
        EXPECT_NEAR(c.y, s.corner.y, 1e-9);
    }
}

} // namespace
