/*
 * Writes a single-precision value as a group of exactly Width characters and reads such a group
 * back. Text drops decimals until the group fits and otherwise fills it with asterisks, which
 * Value refuses with a type mismatch. Both sides must be given the same separator.
 */
#include "MvlSample.h"

#include "core/ErrorBox.h"
#include "core/LocaleService.h"
#include "core/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace MvlSample {

namespace {

constexpr int kMostDecimals = 2;
constexpr int kSingleDigits = 7;
constexpr char kNoNumber = '*';

// Widening alone would expose binary noise to the rounding: 1.005f is about 1.004999995 as a
// double and would round down, while its seven digits read 1.005.
double AtSingleDigits(float value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.*g", kSingleDigits, static_cast<double>(value));
    return std::strtod(text.data(), nullptr);
}

[[noreturn]] void NoNumber() {
    throw RuntimeError(ErrorNumber::TypeMismatch, "Type mismatch");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

char DecimalSeparator() {
    const QString point = LocaleService::Current().decimalPoint();
    // A group holds one byte per character, so a longer or non-ASCII separator cannot be used.
    return point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
}

std::string Text(float value, char separator) {
    const double exact = AtSingleDigits(value);
    if (std::isfinite(exact)) {
        for (int decimals = kMostDecimals; decimals >= 0; --decimals) {
            // Each attempt rounds afresh, since rounding can add a digit: 99999.96 is too long
            // with two decimals, becomes "+100000.0" with one, still too long, and ends as
            // "+0100000".
            const double rounded = RoundHalfAwayFromZero(exact, decimals) + 0.0; // no "-0000.00"
            std::array<char, 64> text{};
            const int length = std::snprintf(text.data(), text.size(), "%+0*.*f", Width, decimals, rounded);
            if (length == Width) {
                std::string group(text.data(), Width);
                std::replace(group.begin(), group.end(), '.', separator);
                return group;
            }
        }
    }
    return std::string(Width, kNoNumber);
}

// Accepts an optional sign, digits, and at most one separator with digits on both sides.
// "-0003.50" gives mantissa 350 and two decimals, so -3.5.
double Value(std::string_view group, char separator) {
    size_t i = 0;
    const bool negative = !group.empty() && group[0] == '-';
    if (!group.empty() && (group[0] == '-' || group[0] == '+'))
        ++i;
    int64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool fraction = false;
    for (; i < group.size(); ++i) {
        const char c = group[i];
        if (IsDigit(c)) {
            mantissa = mantissa * 10 + (c - '0');
            ++digits;
            decimals += fraction ? 1 : 0;
        } else if (c == separator && !fraction && digits > 0) {
            fraction = true;
        } else {
            NoNumber();
        }
    }
    if (digits == 0 || (fraction && decimals == 0) || digits > Width)
        NoNumber();
    // Dividing the whole mantissa once avoids the error that adding up decimal fractions would
    // gather.
    const double magnitude = static_cast<double>(mantissa) / std::pow(10.0, decimals);
    return negative ? -magnitude : magnitude;
}

} // namespace MvlSample
