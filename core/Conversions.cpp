/*
 * Converts between byte strings, hex text and numbers, and holds two small text helpers. The hex
 * functions work digit by digit and keep leading zeros, so the length of a result follows from the
 * input or from the requested digit count alone.
 */
#include "Conversions.h"

#include "core/ErrorBox.h"
#include "core/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::optional<std::string> HexToStr(std::string_view Hex) {
    std::string bytes;
    bytes.reserve((Hex.size() + 1) / 2);
    for (size_t i = 0; i < Hex.size(); i += 2) {
        int value = 0;
        // The min stops the inner loop at the end of the text, which makes a last single digit a
        // byte of its own.
        for (size_t j = i; j < std::min(i + 2, Hex.size()); ++j) {
            const int digit = HexDigit(Hex[j]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + digit;
        }
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

std::string StrToHex(std::string_view Bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(Bytes.size() * 2);
    for (char c : Bytes) {
        // Without the unsigned cast a byte from 0x80 up could be negative and index outside the
        // digit table.
        const auto b = static_cast<unsigned char>(c);
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0x0F]);
    }
    return hex;
}

std::string HexN(double Value, int Digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    const double whole = RoundHalfToEven(Value);
    // Written as a negated range so that NaN, which fails every comparison, is caught as well.
    // -2^63 still fits the cast, 2^63 does not.
    if (!(whole >= -kLimit && whole < kLimit))
        throw RuntimeError(ErrorNumber::Overflow, "Overflow");
    auto bits = static_cast<uint64_t>(static_cast<int64_t>(whole));
    std::string hex(static_cast<std::size_t>(std::max(Digits, 0)), '0');
    // Fills from the right, so high digits that do not fit are dropped: HexN(300, 2) is "2C", from
    // 12C.
    for (auto it = hex.rbegin(); it != hex.rend(); ++it, bits >>= 4)
        *it = kDigits[bits & 0xF];
    return hex;
}

QString CommaToDot(QString Text) {
    return Text.replace(u',', u'.');
}

int NulPosition(std::string_view Text) {
    const size_t pos = Text.find('\0');
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}
