#include "Calibration61.h"

#include "CalibrationWrite.h"
#include "LoggerBytes.h"
#include "SettingsReads.h"
#include "StartSequence.h"
#include "clsLogger.h"
#include "comm/CommandTable.h"
#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "core/Rounding.h"
#include "core/SeriesValues.h"
#include "platform/Clock.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace logger {
namespace {

// Start delay and interval of one second, byte 12, and the flag byte with
// both axes on in start layout A, from address 6.
const std::string kCalibrationRun = "01010101010114A0";
constexpr uint16_t kRunHeader = 0x0006;
constexpr uint16_t kReferenceArea = 0x0036;
constexpr uint16_t kCalibrationArea = 0x0026;
const std::string kFilled = "FF";
// Offsets of X and Y, then the reference: X, Y and period.
constexpr std::size_t kCalibrationValues = 5;
constexpr std::size_t kOffsetsAndLevels = 4;
constexpr bool kNoFile = true;

struct Means {
    double X = 0;
    double Y = 0;
    double Period = 0;
};

// The raw read-out's channels are X, Y and the period; a read-out of one
// axis has no third channel and raises the run-time error.
Means RawMeans(const LoggerRecord& r) {
    using SeriesValues::RawCalibrationChannels;
    Means sum;
    for (int32_t k = 0; k < r.SampleCount; ++k) {
        const auto sample = static_cast<std::size_t>(k);
        sum.X += SeriesValues::Value(r.Series, RawCalibrationChannels, sample, 0);
        sum.Y += SeriesValues::Value(r.Series, RawCalibrationChannels, sample, 1);
        sum.Period += SeriesValues::Value(r.Series, RawCalibrationChannels, sample, 2);
        platform::CurrentClock().ProcessEvents();
    }
    return {Divided(sum.X, r.SampleCount), Divided(sum.Y, r.SampleCount), Divided(sum.Period, r.SampleCount)};
}

// A value as the logger keeps it: a 16-bit word, rounded halves to even.
int16_t Word(double Value) {
    return Checked16(RoundHalfToEven(Value));
}

// Gives the record its earlier calibration values back when the run ends
// before the logger took the new ones.
class EarlierCalValues {
public:
    explicit EarlierCalValues(int16_t Index) : index_(Index), earlier_(RecordAt(Index).CalValues) {}
    ~EarlierCalValues() {
        if (!taken_ && index_ >= 0 && static_cast<std::size_t>(index_) < modGlobal.Loggers.size())
            modGlobal.Loggers[static_cast<std::size_t>(index_)].CalValues = earlier_;
    }
    EarlierCalValues(const EarlierCalValues&) = delete;
    EarlierCalValues& operator=(const EarlierCalValues&) = delete;

    void Taken() { taken_ = true; }

private:
    int16_t index_;
    std::vector<double> earlier_;
    bool taken_ = false;
};

} // namespace

bool WriteCalibration_61(clsLogger& Logger, int16_t Index, const QString&, ReplyResult& Reply) {
    Reply = int16_t{0};
    EarlierCalValues earlier(Index);
    // The calibration read-out gives the counts without any old offset.
    std::vector<double>& cal = RecordAt(Index).CalValues;
    cal.resize(std::max(cal.size(), kCalibrationValues), 0.0);
    std::fill_n(cal.begin(), kOffsetsAndLevels, 0.0);

    StartSequence s(Logger, Index);
    if (!s.Connect() || !s.WriteData(kCalibrationRun, kRunHeader) || !s.Send(comm::Cmd::Calibrate, "") ||
        !Logger.ReadOut(Index, kNoFile))
        return false;
    const Means m = RawMeans(RecordAt(Index));
    // Offsets that put each axis at half its period, which reads 0 g; then the reference.
    const int16_t values[kCalibrationValues] = {Word(m.Period / 2 - m.X), Word(m.Period / 2 - m.Y), Word(m.X),
                                                Word(m.Y), Word(m.Period)};
    const std::string offsets = WithCrc(Hex4(values[0]) + Hex4(values[1]) + kFilled) + kFilled;
    const std::string reference = Hex4(values[2]) + Hex4(values[3]) + Hex4(values[4]) + kFilled + kFilled;
    if (!s.WriteData(reference, kReferenceArea) || !s.WriteData(offsets, kCalibrationArea))
        return false;
    earlier.Taken();
    const std::vector<double> written(std::begin(values), std::end(values));
    RecordAt(Index).CalValues = written;
    if (!ConfirmedBySearch(Logger, Index))
        return false;
    // The search leaves a record under calibration as it is: the read brings the new offsets in.
    if (ReadSettings_61(Logger.Commun(), Index))
        return true;
    RecordAt(Index).CalValues = written;
    return false;
}

} // namespace logger
