/*
 * Converts between UTF-16 text and Windows-1252 bytes. Both directions share one table for the
 * bytes 0x80 to 0x9F: decoding indexes it, encoding searches it. Outside that row a byte equals
 * its code point. The table entries are distinct, so decoded bytes encode back to the same bytes.
 */
#include "Windows1252.h"

#include <array>

namespace {

// 0x80 to 0x9F; the five bytes the code page leaves free keep their C1 code points.
constexpr std::array<char16_t, 32> kHighRow = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
constexpr char16_t kHighRowFirst = 0x80;
constexpr char16_t kHighRowEnd = 0xA0;
constexpr char16_t kLatin1End = 0x100;

char EncodeOne(char16_t unit) {
    if (unit < kHighRowFirst || (unit >= kHighRowEnd && unit < kLatin1End))
        return static_cast<char>(unit);
    // The index found is the offset within the row: U+20AC is entry 0 and gives 0x80. U+0080 is
    // not in the table and falls through to "?".
    for (std::size_t i = 0; i < kHighRow.size(); ++i)
        if (kHighRow[i] == unit)
            return static_cast<char>(kHighRowFirst + i);
    return '?';
}

} // namespace

std::string ToWindows1252(const QString& Text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(Text.size()));
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c.isHighSurrogate() && i + 1 < Text.size() && Text.at(i + 1).isLowSurrogate())
            ++i; // one character beyond the code page: one "?"
        // A surrogate without its partner also becomes one "?".
        bytes += c.isSurrogate() ? '?' : EncodeOne(c.unicode());
    }
    return bytes;
}

QString FromWindows1252(std::string_view Bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(Bytes.size()));
    for (const char byte : Bytes) {
        // Where char is signed, a byte such as 0x80 would be negative and miss the range test
        // below.
        const auto value = static_cast<unsigned char>(byte);
        const bool high = value >= kHighRowFirst && value < kHighRowEnd;
        text += QChar(high ? kHighRow[value - kHighRowFirst] : char16_t{value});
    }
    return text;
}
