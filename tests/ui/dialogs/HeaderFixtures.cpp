/*
 * Builds small images of both file kinds in memory, lets tests change single bytes, and writes the
 * result to disk.
 */
#include "HeaderFixtures.h"

#include "core/Mv2Header.h"

#include <QFile>

#include <gtest/gtest.h>

namespace dialogs_tests {

std::string Mvl() {
    std::string b(64, '\0');
    const unsigned char programmed[] = {0x15, 0x03, 0x24, 0x10, 0x20, 0x30, 0x01, 0x01, 0x3C, 0x01, 0x02, 0x2C};
    b.replace(0, sizeof programmed, reinterpret_cast<const char*>(programmed), sizeof programmed);
    // The padding on both sides lets tests see that names are trimmed; the "T" is at offset 18.
    b.replace(16, 15, "  Tank         ");
    const unsigned char start[] = {0x05, 0x04, 0x03, 0x02, 0x01, 0x23};
    b.replace(32, sizeof start, reinterpret_cast<const char*>(start), sizeof start);
    b[48] = '\xA1';
    b[49] = '\xB2';
    b[50] = '\xC3';
    b[52] = 0x41;
    return b;
}

std::string Mv2(const QString& id, const QDateTime& first, const QDateTime& last) {
    std::string image(60, '\0');
    image[9] = 0x01;
    image[10] = 0x02;
    image[11] = 0x2C;
    image.replace(16, 15, "Tank           ");
    // The encoded header takes 20 bytes, so image offset 9 becomes file offset 29.
    return MeasurementFile::EncodeMv2Header(id, 4.1f, "\xD5\xD5", OleDate::FromDateTime(first),
                                            OleDate::FromDateTime(last))
               .value() +
           image;
}

// Works on a copy, so the base image stays unchanged. Offsets are not checked and must lie inside
// the image.
std::string With(std::string bytes, std::initializer_list<std::pair<size_t, unsigned char>> changes) {
    for (const auto& [offset, value] : changes)
        bytes[offset] = static_cast<char>(value);
    return bytes;
}

QString WriteFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    // A failed open marks the test as failed but does not stop it; the path is returned either
    // way.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

} // namespace dialogs_tests
