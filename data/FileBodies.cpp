/*
 * Turns the two measurement file kinds into the strings that the converters take. One path reads
 * in chunks and strips the file header; the other loads the whole file and writes each stored
 * float as text behind header characters that the caller supplies. Both report through
 * FileProgress, and a failed open or read leaves as a ReadError. Only the text path looks at the
 * program's cancel flag, and it then returns the text built so far.
 */
#include "FileBodies.h"

#include "core/GlobalState.h"
#include "data/MeasurementFile.h"
#include "data/MvlSample.h"

#include <QFile>
#include <QFileInfo>

#include <bit>
#include <cstring>
#include <limits>

namespace FileBodies {

namespace {

constexpr int32_t kMvlUnit = 4;

[[noreturn]] void Fail(const QFile& file, const QString& reason) {
    throw ReadError((QStringLiteral("\"%1\": %2").arg(file.fileName(), reason)).toStdString());
}

// Progress takes 32-bit numbers, so a file beyond 2147483647 bytes is held at that limit instead
// of wrapping to a negative value.
int32_t Clamped(int64_t value) {
    return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

// Assembles the bits low byte first whatever the machine's byte order: 00 00 80 3F gives 1.0. The
// caller must pass at least four bytes, as indexing a string_view is unchecked.
float LittleEndianFloat(std::string_view bytes) {
    uint32_t bits = 0;
    for (size_t i = 0; i < MeasurementFile::MvlSampleLength; ++i)
        bits |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
    return std::bit_cast<float>(bits);
}

void OpenForReading(QFile& file) {
    if (!file.open(QIODevice::ReadOnly))
        Fail(file, file.errorString());
}

} // namespace

FileProgress::FileProgress(const WorkStatusHandler& handler, const QString& filePath, int64_t total,
                           int32_t unitSize)
    : total_(total), unitSize_(unitSize),
      progress_(handler, QFileInfo(filePath).fileName(), StatusReadingFile, Clamped(total)) {}

// The product is formed in 64 bits and clamped afterwards, so large files do not overflow on the
// way.
void FileProgress::Covered(int64_t units, bool last) {
    if (total_ < 1)
        return;
    progress_.Sample(Clamped(units * unitSize_), last);
}

std::string Mv2Image(std::string_view fileBytes) {
    return fileBytes.size() > MeasurementFile::Mv2HeaderLength
               ? std::string(fileBytes.substr(MeasurementFile::Mv2HeaderLength))
               : std::string();
}

std::string MvlText(std::string_view header, std::string_view fileBytes, FileProgress& progress,
                    const bool* cancel) {
    using MeasurementFile::MvlHeaderLength;
    using MeasurementFile::MvlSampleLength;
    // The size test comes before the subtraction because the sizes are unsigned and would wrap for
    // a short file. One to three bytes left at the end are dropped.
    const size_t count =
        fileBytes.size() > MvlHeaderLength ? (fileBytes.size() - MvlHeaderLength) / MvlSampleLength : 0;
    // Fetched once, so all values of one text use the same separator.
    const char separator = MvlSample::DecimalSeparator();
    std::string text(header);
    text.reserve(header.size() + count * MvlSample::Width);
    for (size_t k = 0; k < count; ++k) {
        progress.Covered(static_cast<int64_t>(k), false);
        text += MvlSample::Text(LittleEndianFloat(fileBytes.substr(MvlHeaderLength + k * MvlSampleLength)),
                                separator);
        // Tested after the value is appended, so the text ends on a complete value. A null pointer
        // means the call cannot be cancelled.
        if (cancel && *cancel)
            return text;
    }
    // The header is not counted, so the end stays a little below 100.
    progress.Covered(static_cast<int64_t>(count), true);
    return text;
}

std::string ReadMv2Body(const QString& filePath, const WorkStatusHandler& handler) {
    QFile file(filePath);
    OpenForReading(file);
    const int64_t total = file.size();
    FileProgress progress(handler, filePath, total, static_cast<int32_t>(Mv2Chunk));
    std::string bytes;
    std::string chunk(Mv2Chunk, '\0');
    // Counting starts at 1 because the report goes out before the read and includes the chunk
    // about to be fetched.
    for (int64_t chunks = 1; !file.atEnd(); ++chunks) {
        progress.Covered(chunks, false);
        const qint64 read = file.read(chunk.data(), static_cast<qint64>(Mv2Chunk));
        if (read < 0)
            Fail(file, file.errorString());
        // Only the bytes really read are appended; after a short read the buffer still holds the
        // tail of the previous chunk.
        bytes.append(chunk.data(), static_cast<size_t>(read));
    }
    return Mv2Image(bytes);
}

std::string ReadMvlBody(std::string_view header, const QString& filePath, const WorkStatusHandler& handler) {
    QFile file(filePath);
    OpenForReading(file);
    const QByteArray bytes = file.readAll();
    // readAll has no failure result of its own, and an empty array may simply be an empty file, so
    // the error state decides.
    if (file.error() != QFileDevice::NoError)
        Fail(file, file.errorString());
    return MvlBodyOf(header, filePath, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                     handler);
}

std::string MvlBodyOf(std::string_view header, const QString& filePath, std::string_view fileBytes,
                      const WorkStatusHandler& handler) {
    FileProgress progress(handler, filePath, static_cast<int64_t>(fileBytes.size()), kMvlUnit);
    // The flag goes in by address, so a cancel set while the loop runs is seen at the next value.
    return MvlText(header, fileBytes, progress, &modGlobal.CancelFlag);
}

} // namespace FileBodies
