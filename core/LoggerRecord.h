#pragma once

#include "core/OleDate.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class LoggerState : int32_t {
    StateFound = 1,
    StateRead = 2,
    StateRunning = 3,
    StateSwitchedOff = 4,
    StateFile = 5,
    StateNoProgram = 6,
    StateNoData = 7,
    StateNotCalibrated = 8,
};

// Switched off, no measuring program, no data: a memory that gives no curve.
constexpr bool ShowsNothing(LoggerState State) {
    return State == LoggerState::StateSwitchedOff || State == LoggerState::StateNoProgram ||
           State == LoggerState::StateNoData;
}

enum class LoggerJob : int32_t {
    JobNone = 0,
    JobReadOut = 1,
    JobStart = 2, // for the reading device: delete its data
    JobCalibrate = 8,
    JobWriteText = 9,
};

enum class RecordSource : int32_t {
    SourceFree = 0,
    SourceAllocated = 1,
    SourceFile = 2,
    SourceSearch = 3,
};

// Colours are Windows colour values: 0xBBGGRR, or a system colour with the high bit set.
namespace LoggerColor {
constexpr int32_t WindowText = static_cast<int32_t>(0x80000008u);
constexpr int32_t Red = 0x0000FF;
constexpr int32_t Green = 0x00FF00;
constexpr int32_t Blue = 0xFF0000;
constexpr int32_t Magenta = 0xFF00FF;
constexpr int32_t Cyan = 0xFFFF00;
constexpr int32_t Black = 0x000000;
constexpr int32_t Rgb(int red, int green, int blue) {
    return red | (green << 8) | (blue << 16);
}
} // namespace LoggerColor

struct EventRecord {
    QString Name;
    int16_t Code = 0;
    int16_t Flags = 0;
};

struct SeriesRecord {
    std::vector<OleDate> Times;
    std::vector<double> Values;
    std::vector<int32_t> IntValues;
    std::vector<EventRecord> Events;
    std::vector<double> EventValues;
    std::vector<OleDate> EventTimes;
    int32_t EventCount = 0;
};

struct SeparatorList {
    std::vector<int32_t> Indexes;
    int32_t Count = 0;
};

// One logger found by a search or one data set opened from a file. A record just
// added to the table is all zero and empty; AddLogger gives it its defaults.
struct LoggerRecord {
    int32_t ChannelSet = 0;
    int32_t SetIDX = 0;
    int32_t CurveColorX = 0;
    int32_t SetIDY = 0;
    int32_t CurveColorY = 0;
    int32_t StatusColor = 0;
    int16_t Battery = 0;
    int16_t LegendRow = 0;
    int16_t WorksRow = 0;
    int16_t TableRow = 0;
    QString LoggerName;
    QString AdditionalInfo;
    bool InfoSupported = false;
    LoggerJob Job = LoggerJob::JobNone;
    QString LoggerID;
    // The logger's data part.
    int32_t DataStart = 0;
    QString NumberFormat;
    int32_t Decimals = 0;
    QString Unit;
    int16_t SampleWidth = 0;
    SeriesRecord SeriesX;
    SeriesRecord SeriesY;
    std::array<int16_t, 3> StatusFlags{};
    SeriesRecord Series;
    SeparatorList Separators;
    int32_t SetID = 0;
    int32_t SampleCount = 0;
    int32_t CurveColor = 0;
    bool CurveBigPoints = false; // the curves' points are drawn big
    OleDate SampleInterval;
    int32_t IndexOffset = 0;
    // End of the data part.
    std::string EndMarker; // two bytes of the memory image
    float LoggerVersion = 0.0f;
    RecordSource Source = RecordSource::SourceFree;
    LoggerState State = LoggerState{0};
    int32_t MemorySize = 0;
    double MemoryLevel = 0.0;
    int32_t MemoryUsed = 0;
    bool MemoryLevelValid = false;
    int32_t MemoryLevelColor = 0;
    std::vector<double> CalValues;
    int32_t CalStep = 0;
    QString DataFile;
    int32_t ZoomPercent = 0;
    QString ChargeText;
    int32_t SensorSupply = 0;
    double CounterReading = 0.0;
    double Current = 0.0;
    QString RadioSettings;
};
