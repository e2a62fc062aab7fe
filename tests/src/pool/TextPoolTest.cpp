/*
 * Takes a pool of ten labels through hand-out, reuse, growth and reset. Hiding a label is what
 * returns it to the pool, even while a caller still holds a pointer to it.
 */
#include "src/pool/cTextPool.h"

#include "platform/runtime/DebugLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextPool, HandsOutHiddenLabelsAndGrowsByTwentyFive) {
    std::vector<std::string> log;
    platform::setDebugLogObserver([&](std::string_view line) { log.emplace_back(line); });
    cTextPool pool;
    pool.init(10, 120, 35, nullptr, 32);
    ASSERT_EQ(pool.size(), 10u);
    std::vector<std::shared_ptr<zelQuadBatch>> shown;
    for (int i = 0; i < 10; ++i) {
        shown.push_back(pool.getFreeText());
        EXPECT_TRUE(shown.back()->visible());
    }
    shown[3]->setVisible(false); // done with it
    shown[3]->setAlpha(0.1);
    auto again = pool.getFreeText();
    EXPECT_EQ(again, shown[3]);
    EXPECT_EQ(again->alpha(), 1);
    EXPECT_TRUE(log.empty());

    auto grown = pool.getFreeText();
    // 10 labels plus 25 make 35; the 35 checked below is the height given to init.
    EXPECT_EQ(pool.size(), 35u);
    EXPECT_EQ(log, (std::vector<std::string>{"Out of texts, making more"}));
    EXPECT_EQ(grown->width(), 120);
    EXPECT_EQ(grown->height(), 35);

    pool.reset();
    for (const auto& label : shown) {
        EXPECT_FALSE(label->visible());
    }
    // The observer writes to the local log by reference, so it must be removed before the test
    // returns.
    platform::setDebugLogObserver(nullptr);
}

} // namespace
