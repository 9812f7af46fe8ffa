#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <limits>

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

    // Positions rise from sample to sample.
    void Sample(int32_t current, bool last) {
        if (current >= nextChange_ || last)
            Raise(current);
    }

private:
    void Raise(int32_t current);
    // The first position after current whose percent differs from the one shown.
    int32_t NextChange(int32_t current) const;

    const WorkStatusHandler& handler_;
    QString text_;
    int32_t status_;
    int32_t total_;
    uint8_t shown_ = 0;
    int32_t nextChange_ = std::numeric_limits<int32_t>::min();
};
