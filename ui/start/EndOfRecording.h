#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <optional>

// The estimated end of a recording from the logger's memory, the bytes each
// sample takes, the interval and the start.
namespace start_rules {

constexpr double kLongestRecordingSeconds = 2000000000.0;

// What the types' sample widths depend on in the dialog.
struct SampleChoices {
    int resolutionOption = -1; // the selected resolution option, -1 for none
    bool bothChannels = false;  // both channel boxes ticked
};

// The bytes per sample of a type code; nullopt for a code outside the table.
std::optional<int> BytesPerSample(float version, const SampleChoices& choices);

struct MemoryOfLogger {
    int32_t memorySizeKb = 0;
    int32_t dataStart = 0; // 1-based position of the first sample
};

// The end of recording, or nullopt when the memory holds less than one sample.
std::optional<QDateTime> EndOfRecording(const MemoryOfLogger& memory, int bytesPerSample, const QTime& interval,
                                        const QDateTime& start);

// The end as the dialog shows it: the regional date pattern, a blank, the long time.
QString EndText(const QDateTime& end);

} // namespace start_rules
