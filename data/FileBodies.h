#pragma once

#include "core/ErrorBox.h"
#include "data/ConvProgress.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The bodies of the two measurement file kinds as the converters take them:
// the memory image of a measurement file, or the header characters of a raw
// data file followed by the decimal text of its values. Progress goes out with
// Status 17 and the file's name, whenever the shown percent changes.
namespace FileBodies {

constexpr int32_t StatusReadingFile = 17;
constexpr size_t Mv2Chunk = 20000;

// A file that cannot be opened or read; the text names the file and the reason.
class ReadError : public RuntimeError {
public:
    static constexpr int32_t FileAccessError = 75;
    explicit ReadError(const std::string& text) : RuntimeError(FileAccessError, text.c_str()) {}
};

// Percent of a file covered by Covered units of UnitSize bytes; no event for
// an empty file.
class FileProgress {
public:
    FileProgress(const WorkStatusHandler& handler, const QString& filePath, int64_t total, int32_t unitSize);
    void Covered(int64_t units, bool last);

private:
    int64_t total_;
    int32_t unitSize_;
    ConvProgress progress_;
};

// The memory image: the file from its 21st byte on (empty for 20 bytes or fewer).
std::string Mv2Image(std::string_view fileBytes);

// Header followed by one value text per whole four-byte group from byte 64 on;
// stops after the current value when *cancel becomes true.
std::string MvlText(std::string_view header, std::string_view fileBytes, FileProgress& progress,
                    const bool* cancel);

// MvlText of a file's bytes with the file's progress and the program's Cancel.
std::string MvlBodyOf(std::string_view header, const QString& filePath, std::string_view fileBytes,
                      const WorkStatusHandler& handler);

// The file's bytes and its image, read in chunks with their progress.
std::string ReadMv2Body(const QString& filePath, const WorkStatusHandler& handler);
// The text of a raw data file; stops after the current value at a Cancel.
std::string ReadMvlBody(std::string_view header, const QString& filePath, const WorkStatusHandler& handler);

} // namespace FileBodies
