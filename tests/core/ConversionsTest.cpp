/*
 * Checks the conversions between bytes, numbers and hex text, a few text helpers and the rounding
 * functions, mostly with tables of input and expected result. The rounding functions differ in how
 * they treat a half and in whether they judge the stored binary value or its decimal form, so they
 * cannot stand in for one another. Failure is reported in two ways: HexToStr returns an empty
 * optional, while HexN and RoundToStep throw a RuntimeError with a number.
 */
#include "core/Conversions.h"
#include "core/ErrorBox.h"
#include "core/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(HexToStr, ConvertsPairsAndAnOddLastDigit) {
    // The length is given because the zero byte would otherwise end the expected text after two
    // bytes.
    EXPECT_EQ(HexToStr("A0FF00"), std::string("\xA0\xFF\x00", 3));
    // A last digit without a partner becomes a byte of its own with that value: C gives 0x0C, not
    // 0xC0.
    EXPECT_EQ(HexToStr("ABC"), std::string("\xAB\x0C", 2));
    EXPECT_EQ(HexToStr("a0ff"), std::string("\xA0\xFF", 2));
    EXPECT_EQ(HexToStr(""), std::string());
}

// Blanks, signs and a 0x prefix are refused too. The optional without a value keeps this apart
// from empty input, which converts to an empty string.
TEST(HexToStr, ReportsTextThatIsNotHexApartFromAnEmptyResult) {
    for (const char* bad : {"G0", "0G", "12 4", "-1", "0x12"})
        EXPECT_FALSE(HexToStr(bad).has_value()) << bad;
}

TEST(StrToHex, GivesTwoUpperCaseDigitsPerByteAndRoundTrips) {
    EXPECT_EQ(StrToHex(std::string("\x00\x0A", 2)), "000A");
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    // Bytes from 128 up are negative where char is signed, so the full range shows that they still
    // give two digits.
    EXPECT_EQ(HexToStr(StrToHex(all)), all);
}

// Rounding comes first, then the last digits are kept: 306 is 0x132 and gives 32, 70000 is 0x11170
// and gives 1170. A negative value wraps, so -25 in four digits is 65536 - 25 = 0xFFE7.
TEST(HexN, RoundsHalvesToEvenWritesTwosComplementAndKeepsTheLastDigits) {
    struct Case {
        double Value;
        int Digits;
        const char* Hex;
    };
    const Case cases[] = {
        {0, 2, "00"},        {10, 2, "0A"},        {255, 2, "FF"},
        {256, 2, "00"},      {306, 2, "32"},       {-1, 2, "FF"},
        {-9, 2, "F7"},       {2.5, 2, "02"},       {3.5, 2, "04"},
        {-0.5, 2, "00"},     {-1.5, 2, "FE"},      {-25, 4, "FFE7"},
        {70000, 4, "1170"},  {1501, 4, "05DD"},    {0xABCDEF, 8, "00ABCDEF"},
        {-2, 8, "FFFFFFFE"}, {12.4999, 4, "000C"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexN(c.Value, c.Digits), c.Hex) << c.Value << " " << c.Digits;
    EXPECT_EQ(Hex2(-1), "FF");
    EXPECT_EQ(Hex4(-1), "FFFF");
}

TEST(HexN, ANonNumberOrAValueBeyondSixtyFourBitsIsAnOverflow) {
    for (const double bad : {std::nan(""), HUGE_VAL, 1e19, -1e19}) {
        try {
            HexN(bad, 4);
            // Reached only when nothing was thrown; it notes the value and lets the loop go on to
            // the next.
            ADD_FAILURE() << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), ErrorNumber::Overflow);
        }
    }
}

TEST(NulPosition, IsOneBased) {
    // 0 means that there is no zero byte, which is free for this because positions start at 1.
    EXPECT_EQ(NulPosition("abc"), 0);
    EXPECT_EQ(NulPosition(std::string("\0abc", 4)), 1);
    EXPECT_EQ(NulPosition(std::string("abc\0", 4)), 4);
}

TEST(CommaToDot, ReplacesEveryComma) {
    EXPECT_EQ(CommaToDot(QStringLiteral("1,5,0")), QStringLiteral("1.5.0"));
}

// 2.25 is exact in binary, so its dropped digit is 5 and it rounds to 2.3. 2.675 is stored
// slightly below that value, its first dropped digit is 4, and the result is 2.67.
TEST(RoundHalfUp, DecidesByTheFirstDroppedDigitOfTheBinaryValue) {
    struct Case {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.25, 1, 2.3},
        {-2.25, 1, -2.3},
        {1.949, 2, 1.95},
        {0.5, 0, 1.0},
        {-0.5, 0, -1.0},
        {2.675, 2, 2.67},
        {123456789.125, 2, 123456789.13},
        {-1.04, 1, -1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundHalfUp(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

TEST(RoundHalfAwayFromZero, RoundsTheShortestDecimalForm) {
    // The same number gives 2.67 with RoundHalfUp; here the decimal form 2.675 decides.
    EXPECT_DOUBLE_EQ(RoundHalfAwayFromZero(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(RoundHalfAwayFromZero(-2.5, 0), -3.0);
    EXPECT_DOUBLE_EQ(RoundHalfAwayFromZero(49.902248, 2), 49.90);
}

TEST(RoundHalfToEven, TiesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfToEven(2.5), 2.0);
    EXPECT_EQ(RoundHalfToEven(3.5), 4.0);
    EXPECT_EQ(RoundHalfToEven(-2.5), -2.0);
    EXPECT_EQ(RoundHalfToEven(127.25), 127.0);
}

// With one decimal the value is counted in tenths and moved to the nearest multiple of 5: 20.3 is
// 203 and becomes 205, thus 20.5, while 20.17 is 201.7 and becomes 200, thus 20.0.
TEST(RoundToStep, MovesTheLastPlaceToAMultipleOfFive) {
    struct Case {
        double value;
        double expected;
    } cases[] = {
        {20.12, 20.0}, {20.17, 20.0}, {20.3, 20.5}, {20.4, 20.5}, {20.5, 20.5},    {20.6, 20.5},
        {20.7, 20.5},  {20.8, 21.0},  {20.9, 21.0}, {20.0, 20.0}, {-20.12, -20.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RoundToStep(c.value, 1, 5), c.expected, 1e-9) << c.value;
}

TEST(RoundToStep, AStepOfZeroIsADivisionByZero) {
    try {
        RoundToStep(20.1, 1, 0);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), ErrorNumber::DivisionByZero);
    }
}

} // namespace
