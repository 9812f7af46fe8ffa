/*
 * Checks the twip-to-pixel conversion against a table and the reverse conversion with one value.
 */
#include "platform/Twips.h"

#include <gtest/gtest.h>

namespace {

TEST(Twips, FifteenToThePixelRoundedToTheNearestPixel) {
    // 5200 / 15 is 346.67, giving 347; 7 falls below half a pixel, 8 above.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},      {15, 1}, {7, 0},   {8, 1},
                                                 {5200, 347}, {-7, 0}, {-8, -1}, {-15, -1}};
    for (const auto& [twips, pixels] : cases)
        EXPECT_EQ(platform::PixelsFromTwips(twips), pixels) << twips;
    EXPECT_EQ(platform::TwipsFromPixels(660), 9900);
}

} // namespace
