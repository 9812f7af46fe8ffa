/*
 * Checks the conversion between Unicode text and Windows-1252 bytes in both directions, with
 * characters that the code page has, lacks or leaves undefined.
 */
#include "core/Windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, RoundTripsTheCodePageAndMarksWhatItCannotCarry) {
    // The literal with the four UTF-8 bytes is split before "b", which would otherwise be read as
    // another hex digit of the escape.
    const std::pair<QString, std::string> cases[] = {
        {QStringLiteral("Kühl €"), std::string("K\xFChl \x80")},
        {QStringLiteral("„Zoll“ ‰ Œ ÿ"), std::string("\x84Zoll\x93 \x89 \x8C \xFF")},
        {QStringLiteral("☃"), "?"},
        {QString::fromUtf8("a\xF0\x9F\x98\x80"
                           "b"),
         "a?b"}, // one character beyond the BMP: one "?"
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(ToWindows1252(text), bytes) << text.toStdString();
        // A replaced character cannot be recovered, so only rows without "?" are converted back.
        if (bytes.find('?') == std::string::npos) {
            EXPECT_EQ(FromWindows1252(bytes), text) << text.toStdString();
        }
    }
    // Windows-1252 assigns no character to 0x81 and 0x9D; they pass as the code points of the same
    // number.
    EXPECT_EQ(FromWindows1252("\x81\x9D"), QString(QChar(0x81)) + QChar(0x9D));
    EXPECT_EQ(ToWindows1252(QString(QChar(0x81))), "\x81");
}

} // namespace
