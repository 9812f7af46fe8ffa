// The converters round every value with DecimalRounder: it must give exactly
// what RoundHalfAwayFromZero gives, only faster.
#include "core/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(DecimalRounder, RoundsHalvesOfTheDecimalValueAwayFromZero) {
    // 20.25 is exact in binary, so this is a true half; rounding to even would give 20.2.
    EXPECT_EQ(DecimalRounder(1)(20.25), 20.3);
    EXPECT_EQ(DecimalRounder(1)(-20.25), -20.3);
    EXPECT_EQ(DecimalRounder(1)(21.0625), 21.1);
    EXPECT_EQ(DecimalRounder(2)(2.675), 2.68); // 2.67499999... in binary
    EXPECT_EQ(DecimalRounder(2)(1.005), 1.01);
    EXPECT_EQ(DecimalRounder(0)(12.5), 13);
    EXPECT_EQ(DecimalRounder(0)(-12.5), -13);
}

TEST(DecimalRounder, AgreesWithRoundHalfAwayFromZero) {
    // Added to multiples of 1/256, the step of two-byte samples, as a calibration offset would be.
    const double offsets[] = {0.0, -0.3, 0.1, 2.5, -1.05, 0.005, 1e-9};
    for (int32_t decimals = 0; decimals <= 3; ++decimals) {
        const DecimalRounder round(decimals);
        for (double offset : offsets)
            for (int k = -70000; k <= 70000; k += 7) {
                const double value = k / 256.0 + offset;
                ASSERT_EQ(round(value), RoundHalfAwayFromZero(value, decimals)) << value << " " << decimals;
            }
        for (int k = -30000; k <= 30000; ++k) {
            const double value = k / 1000.0;
            ASSERT_EQ(round(value), RoundHalfAwayFromZero(value, decimals)) << value << " " << decimals;
        }
    }
    // Within a few binary steps of every half: the decimal form decides.
    for (int32_t decimals = 0; decimals <= 4; ++decimals) {
        const DecimalRounder round(decimals);
        for (int64_t k = -3000; k <= 3000; k += 7)
            for (double scale : {1.0, 1e3, 1e6, 1e9}) {
                // A half at the last kept decimal: k = 3 with scale 1 and one decimal gives 3.5 /
                // 10 = 0.35.
                double value = (static_cast<double>(k) * scale + 0.5) / std::pow(10.0, decimals);
                // Three steps down, then seven checks going up, cover the half itself and three
                // neighbours on either side.
                for (int i = 0; i < 3; ++i)
                    value = std::nextafter(value, -1e300);
                for (int step = 0; step < 7; ++step, value = std::nextafter(value, 1e300))
                    ASSERT_EQ(round(value), RoundHalfAwayFromZero(value, decimals))
                        << value << " " << decimals;
            }
    }
    // Extremes of size: 1e15 + 0.5 times 100 is beyond the whole numbers a double holds exactly,
    // and 5e-324 is the smallest positive double.
    for (double value : {1e15 + 0.5, -4.5e14, 123456789012.345, 1e300, 5e-324})
        EXPECT_EQ(DecimalRounder(2)(value), RoundHalfAwayFromZero(value, 2)) << value;
    // NaN equals nothing, itself included, so a comparison with the reference function could not
    // pass.
    EXPECT_TRUE(std::isnan(DecimalRounder(1)(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
