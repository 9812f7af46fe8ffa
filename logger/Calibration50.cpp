/*
 * Moves a two-point calibration on by one step per call. A call finds the logger, reads its status
 * and settings, and lets CalStep choose: start a recording at the first point, average it, do the
 * same at the second point, then write the correction. Between calls the points, the first average
 * and the step byte stay in the logger's memory, where later steps find them. A step that fails or
 * has too few readings does not advance CalStep, so it can be called again.
 */
#include "Calibration50.h"

#include "LoggerBytes.h"
#include "LoggerSearch.h"
#include "SettingsReads.h"
#include "StartSequence.h"
#include "StatusRead.h"
#include "clsLogger.h"
#include "comm/CommandTable.h"
#include "comm/clsCRC.h"
#include "core/Conversions.h"
#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/Rounding.h"

#include <algorithm>
#include <optional>

namespace logger {
namespace {

constexpr int16_t kNoAnswer = -1;
constexpr int16_t kDone = 0;
constexpr int16_t kTooFewReadings = 1;

// The steps as the logger's step byte names them.
constexpr int32_t kStartPoint1 = 255;
constexpr int32_t kEvaluatePoint1 = 1;
constexpr int32_t kStartPoint2 = 2;
constexpr int32_t kEvaluatePoint2 = 3;
constexpr int32_t kDelete = 4;

constexpr int32_t kEnoughReadings = 2000;
constexpr uint16_t kHeaderArea = 0x0020;
constexpr uint16_t kCalibrationArea = 0x0026;
constexpr uint16_t kPointArea1 = 0x0028;
constexpr uint16_t kPointArea2 = 0x002A;
const std::string kOneSecond = "010101";

// Layout of the calibration area from 0x26: corrections, X1, Y1, X2, Y2, step, CRC.
constexpr std::size_t kCorrection0 = 0;
// Counted from 0x26, X1 lies at 0x28, X2 at 0x2A and the step byte at 0x2C; the hex strings
// written by the steps must keep to these places.
constexpr std::size_t kCorrection1 = 1;
constexpr std::size_t kX1 = 2;
constexpr std::size_t kY1 = 3;
constexpr std::size_t kAreaBytes = 7;

// The correction trim of step 3: a line through the two points shifted to the
// logger's scale.
constexpr double kTrimTarget = 244.0;
constexpr double kTrimSpan = 100.0;
constexpr double kTrimDivisor = 2.0;
constexpr double kShiftStep = 3.0;

// One calibration call on the record; every command ends it when unanswered.
class Calibration {
public:
    Calibration(clsLogger& Logger, int16_t Index, const QString& Text)
        : logger_(Logger), s_(Logger, Index), index_(Index), fields_(ParameterFields(Text.toStdString())) {}

    bool Run(int16_t& Reply);

private:
    bool StartPoint1();
    bool EvaluatePoint1(int16_t& Reply);
    bool StartPoint2();
    bool EvaluatePoint2(int16_t& Reply);
    bool Delete();

    // A recording at one-second intervals from now, started whatever
    // switch-off an earlier run left in the start record.
    bool StartRecording();
    // False with Reply 1 while the logger holds too few readings.
    bool EnoughReadings(int16_t& Reply);
    // The readings of a read-out without calibration; nullopt when it failed.
    std::optional<double> ReadingsSum();
    double Point(qsizetype Field) { return FieldNumber(fields_, Field); }
    // Twice a measuring point taken as a whole number, as the area keeps it.
    std::string PointByte(qsizetype Field) { return Hex2(CheckedByte(2 * RoundHalfToEven(Point(Field)))); }

    clsLogger& logger_;
    StartSequence s_;
    int16_t index_;
    QStringList fields_;
};

bool Calibration::Run(int16_t& Reply) {
    bool failed = false;
    if (!ScanLoggers(logger_, QStringLiteral("LgID") + s_.Record().LoggerID, failed) || failed)
        return false;
    // For a deletion the caller's CalStep of 4 must stand, so the settings read, which brings in
    // the logger's own step byte, is left out.
    if (s_.Record().CalStep != kDelete) {
        ReadStatus(s_.Commun(), index_);
        ReadSettings_50(s_.Commun(), index_);
    }
    bool done = false;
    int32_t next = 0;
    switch (s_.Record().CalStep) {
    case kStartPoint1:
        done = StartPoint1();
        next = kEvaluatePoint1;
        break;
    case kEvaluatePoint1:
        done = EvaluatePoint1(Reply);
        next = kStartPoint2;
        break;
    case kStartPoint2:
        done = StartPoint2();
        next = kEvaluatePoint2;
        break;
    case kEvaluatePoint2:
        done = EvaluatePoint2(Reply);
        next = kStartPoint1;
        break;
    case kDelete:
        done = Delete();
        next = kStartPoint1;
        break;
    default:
        break;
    }
    if (!done)
        return false;
    Reply = kDone;
    // Taken before CalStep is overwritten, since the test is about the step just done.
    const bool finished = s_.Record().CalStep == kEvaluatePoint2;
    s_.Record().CalStep = next;
    if (finished) {
        // The finished line goes into the record as the settings read takes it.
        s_.Record().State = LoggerState::StateFound;
        ReadSettings_50(s_.Commun(), index_);
    }
    return true;
}

bool Calibration::StartPoint1() {
    const std::string x1 = PointByte(1);
    // The first write sets both correction bytes, 0x26 and 0x27, to FF; the second puts X1 at 0x28
    // and step 1 at 0x2C. The recording starts only after both writes have succeeded.
    return s_.Send(comm::Cmd::Calibrate, "") && s_.WriteData("000000000000FFFF", kHeaderArea) &&
           s_.WriteData(x1 + "FFFFFF01FFFFFF", kPointArea1) && StartRecording();
}

bool Calibration::EvaluatePoint1(int16_t& Reply) {
    const std::string x1 = PointByte(1);
    if (!EnoughReadings(Reply))
        return false;
    const std::optional<double> sum = ReadingsSum();
    if (!sum)
        return false;
    // A sum below zero counts as 0. A sum of 150100 over 2000 samples gives 75.05 and is stored as
    // 75.
    const double y1 = RoundHalfAwayFromZero(Divided(std::max(*sum, 0.0), s_.Record().SampleCount), 0);
    return s_.WriteData(x1 + Hex2(CheckedByte(y1)) + "FFFF02FFFFFF", kPointArea1);
}

bool Calibration::StartPoint2() {
    return s_.WriteData(PointByte(2) + "FF03FFFFFFFFFF", kPointArea2) && StartRecording();
}

bool Calibration::EvaluatePoint2(int16_t& Reply) {
    // X2 is taken from Text again, while X1 and Y1 come from the logger's area, so Text must carry
    // the same second point as in the call that started this recording.
    const double x2 = Point(2);
    if (!EnoughReadings(Reply))
        return false;
    const std::optional<double> sum = ReadingsSum();
    if (!sum)
        return false;
    const double y2 = CheckedByte(RoundHalfAwayFromZero(Divided(*sum, s_.Record().SampleCount), 0));
    const std::string reply = ReadBlock(s_.Commun(), s_.Record().LoggerID, kCalibrationArea);
    if (reply.empty())
        return false;
    const std::string_view area = BlockData(reply);
    const double c1 = ByteAt(area, kCorrection1);
    const double x1 = ByteAt(area, kX1) / 2.0;
    const double y1 = ByteAt(area, kY1);

    const double gain = Divided(y2 - y1, x2 - x1);
    const double offset = y2 - gain * x2;
    // Here a corrects the slope and b the offset, both in steps of 3. With points 20 and 80 and
    // averages 56 and 206, gain is 2.5 and offset 6, so a = (244 - 250) / 2 / 3 = -1, b = -2 and d
    // = -3.
    const int16_t a = Checked16(
        RoundHalfToEven((kTrimTarget - ((gain * kTrimSpan + offset) - offset)) / kTrimDivisor / kShiftStep));
    const int16_t b = Checked16(-RoundHalfToEven(offset / kShiftStep));
    const int16_t d = Checked16(static_cast<double>(b) + a);

    // Both averages move along with the correction byte: in the example above it rises by 3, and
    // 56 and 206 become 47 and 197. The closing FF is the step byte, 255, which names the first
    // step again.
    std::string hex = Hex2(ByteAt(area, kCorrection0)) + Hex2(IntOf(c1 - d)) + Hex2(x1 * 2) +
                      Hex2(CheckedByte(IntOf(d * kShiftStep + y1))) + Hex2(x2 * 2) +
                      Hex2(CheckedByte(IntOf(d * kShiftStep + y2))) + "FF";
    const std::string bytes = HexToStr(hex).value_or("");
    hex += StrToHex(clsCRC().GetCRC(bytes.substr(0, kAreaBytes)));
    // Two overlapping writes put the nine bytes at 0x26 to 0x2E.
    constexpr std::size_t kWriteDigits = 16;
    // A write carries eight bytes, so bytes 0 to 7 go to 0x26 and bytes 1 to 8 to 0x27; the seven
    // shared bytes are the same in both.
    return s_.WriteData(hex.substr(0, kWriteDigits), kCalibrationArea) &&
           s_.WriteData(hex.substr(2, kWriteDigits), kCalibrationArea + 1);
}

bool Calibration::Delete() {
    // This also sets the step byte at 0x2C to FF, so the logger itself names the first step next.
    if (!s_.WriteData("FFFFFFFFFFFFFFFF", kCalibrationArea))
        return false;
    s_.Record().State = LoggerState::StateNotCalibrated;
    return true;
}

// Clears the start record's switch-off flag for its lifetime; the next start run finds it as it was.
class SwitchOffCleared {
public:
    SwitchOffCleared() : kept_(modGlobal.StartSettings.SwitchOff) {
        modGlobal.StartSettings.SwitchOff = false;
    }
    ~SwitchOffCleared() { modGlobal.StartSettings.SwitchOff = kept_; }
    SwitchOffCleared(const SwitchOffCleared&) = delete;
    SwitchOffCleared& operator=(const SwitchOffCleared&) = delete;

private:
    bool kept_;
};

bool Calibration::StartRecording() {
    StartSettingsRecord& start = s_.Settings();
    start.StartNow = true;
    start.IntervalText = kOneSecond;
    // Must be a named object: it lives until Start has returned and puts the flag back even when
    // Start throws. StartNow and the interval are not put back here.
    const SwitchOffCleared asStart;
    return s_.Start("");
}

bool Calibration::EnoughReadings(int16_t& Reply) {
    const int32_t used = s_.Record().MemoryUsed;
    // 1999 is too few and 2000 is enough; a negative value is not held back.
    if (used >= 0 && used < kEnoughReadings) {
        Reply = kTooFewReadings;
        return false;
    }
    return true;
}

std::optional<double> Calibration::ReadingsSum() {
    constexpr bool kNoFile = true;
    if (!logger_.ReadOut(index_, kNoFile))
        return std::nullopt;
    const LoggerRecord& r = s_.Record();
    // Tested before the loop, so a count beyond the stored values raises the run-time error
    // instead of reading past the end. A count of 0 gives the sum 0.
    if (r.SampleCount < 0 || static_cast<std::size_t>(r.SampleCount) > r.Series.Values.size())
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
    double sum = 0;
    for (int32_t i = 0; i < r.SampleCount; ++i)
        sum += r.Series.Values[static_cast<std::size_t>(i)];
    return sum;
}

} // namespace

bool WriteCalibration_50(clsLogger& Logger, int16_t Index, const QString& Text, ReplyResult& Reply) {
    int16_t reply = kNoAnswer;
    // Set before the work starts, so the caller finds -1 when an exception leaves Run.
    Reply = reply;
    Calibration calibration(Logger, Index, Text);
    const bool done = calibration.Run(reply);
    Reply = reply;
    return done;
}

} // namespace logger
