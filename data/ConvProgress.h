#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The progress event of the converters and of those that relay it.
using WorkStatusHandler = std::function<void(const QString& Text, int32_t Status, uint8_t Percent)>;

// Current in percent of Total, limited to 0-100, halves to the even neighbour.
uint8_t ConvPercent(int32_t Total, int32_t Current);

// Raises the progress of one conversion. The work window shows whole percents,
// so an event (and one pass of the UI's pending events) is spent only when the
// percent changes and at the last sample, not once per sample.
class ConvProgress {
public:
    ConvProgress(const WorkStatusHandler& handler, QString text, int32_t status, int32_t total);

    void Sample(int32_t current, bool last) {
        const uint8_t percent = ConvPercent(total_, current);
        if (percent != shown_ || last)
            Raise(percent);
    }

private:
    void Raise(uint8_t percent);

    static constexpr int kNothingShown = -1;
    const WorkStatusHandler& handler_;
    QString text_;
    int32_t status_;
    int32_t total_;
    int shown_ = kNothingShown;
};
