// The text groups that carry the values of older raw data files to the converters.
#include "data/MvlSample.h"
#include "core/ErrorBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct TextCase {
    float Value;
    const char* Group;
};

TEST(MvlSample, TextIsEightCharactersWithTwoDecimalsWhereTheyFit) {
    for (const TextCase& c :
         {TextCase{12.345f, "+0012,35"}, TextCase{-3.5f, "-0003,50"}, TextCase{0.0f, "+0000,00"},
          TextCase{-0.001f, "+0000,00"}, TextCase{9999.99f, "+9999,99"}, TextCase{9999.996f, "+10000,0"},
          TextCase{12345.67f, "+12345,7"}, TextCase{-99999.0f, "-99999,0"}, TextCase{1234567.0f, "+1234567"},
          TextCase{-123456.7f, "-0123457"}})
        EXPECT_EQ(MvlSample::Text(c.Value, ','), c.Group) << c.Value;
}

// With the sign in front only seven digits fit, while these values need eight or nine or have none
// at all. Text still returns eight characters, so fixed-width groups stay aligned, and the failure
// shows when Value reads them.
TEST(MvlSample, ValuesNoGroupCanHoldBecomeNoNumber) {
    for (float value : {1.0e8f, -12345678.0f, std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()}) {
        const std::string group = MvlSample::Text(value, '.');
        EXPECT_EQ(group.size(), 8u);
        EXPECT_THROW(MvlSample::Value(group, '.'), RuntimeError) << value;
    }
}

TEST(MvlSample, ValueReadsTheGroupExactly) {
    EXPECT_EQ(MvlSample::Value("+0021,35", ','), 21.35);
    EXPECT_EQ(MvlSample::Value("-0003.50", '.'), -3.5);
    EXPECT_EQ(MvlSample::Value("+1234567", '.'), 1234567.0);
    EXPECT_THROW(MvlSample::Value("+0021,35", '.'), RuntimeError);
    EXPECT_THROW(MvlSample::Value("+0021.", '.'), RuntimeError);
    EXPECT_THROW(MvlSample::Value("", '.'), RuntimeError);
}

TEST(MvlSample, TextAndValueAgreeUnderBothSeparators) {
    for (char separator : {'.', ','})
        for (float value = -60.0f; value < 210.0f; value += 0.37f) {
            const std::string group = MvlSample::Text(value, separator);
            ASSERT_EQ(group.size(), 8u);
            // Rounding to two decimals moves a value by at most 0.005; the 1e-9 allows for the
            // error of the double arithmetic.
            EXPECT_NEAR(MvlSample::Value(group, separator), value, 0.005 + 1e-9) << group;
        }
}

} // namespace
