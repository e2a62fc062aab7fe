// The 52 pickup's stock from the tuning value and its scatter over the middle of the card area.
#include "src/deck/c52PickupDeal.h"

#include "src/deck/cLayoutString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

TEST(c52PickupDeal, StockFromTheTuningValue) {
    struct Case {
        const char* setting;
        std::int32_t stock;
    };
    // The stock is 52 divided by the setting, cut to a whole number: 52 / 1.5 = 34.67 gives 34,
    // and 52 / 3.7 = 14.05 gives 14. The setting 52.5 cuts to 0 cards and so falls back to 34. At
    // the upper end 0.052 gives 1000 and is taken, while 0.05 would give 1040 and falls back.
    const Case cases[] = {
        {"1.5", 34},
        {"1", 52},
        {"2", 26},
        {"52", 1},
        {"0.5", 104},
        {"3.7", 14},
        // Not a positive number, or no stock card, or a stock beyond any layout game's: the shipped 1.5.
        {"0", 34},
        {"-1", 34},
        {"", 34},
        {"abc", 34},
        {"52.5", 34},
        {"1000", 34},
        {"1e-9", 34},
        {"0.05", 34},
        {"0.052", 1000},
        {"Infinity", 34},
    };
    for (const auto& c : cases) {
        const auto stock = c52PickupDeal::stockSize(c.setting);
        EXPECT_EQ(stock, c.stock) << '"' << c.setting << '"';
        EXPECT_GE(stock, 1);
    }
    // 1.5 deals its 34 stock cards in decks of 10 and 24.
    EXPECT_EQ(cLayoutString::dealDeckSizes(c52PickupDeal::stockSize("1.5")), (std::vector<std::int32_t>{10, 24}));
}

TEST(c52PickupDeal, ScatterDrawsThreeNumbersACardInOrder) {
    struct Case {
        double r1, r2, r3;
        double x, y, angle;
    };
    // The draws run x from 204.8 over 614.4, y from 67.65 over 315.7 and the angle from -90 over
    // 180. In the last row x = 204.8 + 0.25 * 614.4 = 358.4. That row alone has three different
    // draws, so it is the one that fails if two of them change places.
    const Case cases[] = {
        {0, 0, 0, 204.8, 67.65, -90},
        {0.5, 0.5, 0.5, 512, 225.5, 0},
        {0.999999, 0.999999, 0.999999, 819.2, 383.35, 90},
        {0.25, 0.75, 0.1, 358.4, 304.425, -72},
    };
    for (const auto& c : cases) {
        std::vector<double> draws{c.r1, c.r2, c.r3};
        std::size_t used = 0;
        const auto place = c52PickupDeal::scatterPlace([&] { return draws[used++]; });
        EXPECT_EQ(used, 3u);
        EXPECT_NEAR(place.x, c.x, 1e-3);
        EXPECT_NEAR(place.y, c.y, 1e-3);
        EXPECT_NEAR(place.angle, c.angle, 1e-3);
    }
}

TEST(c52PickupDeal, EveryScatterStaysInTheMiddleAndDiffers) {
    std::mt19937_64 engine(52);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::size_t draws = 0;
    // Both captures are references, so the engine and the counter move on even if the callable is
    // copied. The second scatter therefore continues the first one's sequence instead of repeating
    // it.
    auto random = [&] {
        ++draws;
        return uniform(engine);
    };
    const auto first = c52PickupDeal::scatter(random);
    const auto second = c52PickupDeal::scatter(random);
    EXPECT_EQ(draws, 2u * 3u * 52u);
    ASSERT_EQ(first.size(), 52u);
    int same = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        for (const auto* place : {&first[i], &second[i]}) {
            // As the deal floors them.
            EXPECT_GE(std::floor(place->x), 204);
            EXPECT_LE(std::floor(place->x), 819.2);
            EXPECT_GE(std::floor(place->y), 67);
            EXPECT_LE(std::floor(place->y), 383.35);
            EXPECT_GE(place->angle, -90);
            EXPECT_LE(place->angle, 90);
        }
        // Compares the same card in both scatters and counts it when x and y both match; the angle
        // is left out.
        same += first[i].x == second[i].x && first[i].y == second[i].y ? 1 : 0;
    }
    EXPECT_EQ(same, 0);
}

} // namespace
