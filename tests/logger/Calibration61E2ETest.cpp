// The zero calibration of an acceleration logger lying still, end to end over
// the RS232 infrared adapter: the calibrate job, then a search and a read-out
// that show its new offsets and 0 g on both axes.

#include "SerialJobE2EFixture.h"

#include "sim/SensorPatterns.h"

#include <cmath>

namespace {

const char* const kId = "7A0061";

class SerialCalibration61 : public SerialJobE2E {
protected:
    void SetUp() override {
        SerialJobE2E::SetUp();
        PutOnLine(*sim::SensorLogger(kId, 6.1f, 32));
        // With the logger's earlier offsets this rest reads -0.7 g on X and +0.9 g on Y.
        simulated[kId]->SetRestCounts({1900, 2130, 4000});
    }
    LoggerRecord& Searched() {
        EXPECT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
        return Record(kId);
    }
};

// Offsets within a count of those the rest asks for; the noise decides the last one.
void ExpectNewOffsets(const LoggerRecord& r) {
    ASSERT_EQ(r.CalValues.size(), 5u);
    EXPECT_LE(std::fabs(r.CalValues[0] - 100), 1.0) << r.CalValues[0];
    EXPECT_LE(std::fabs(r.CalValues[1] + 130), 1.0) << r.CalValues[1];
}

TEST_F(SerialCalibration61, TheZeroCalibrationMakesTheRestReadZeroG) {
    LoggerRecord& found = Searched();
    EXPECT_EQ(found.CalValues, (std::vector<double>{-12, 9, 2000, 2000, 4000}));
    found.Job = LoggerJob::JobCalibrate;
    found.State = LoggerState::StateNotCalibrated;
    const LoggerReply calibrated = Act(LoggerActionCode::Calibrate);
    EXPECT_FALSE(calibrated.Failed);
    EXPECT_EQ(calibrated.Result, ReplyResult(int16_t{0}));
    ExpectNewOffsets(modGlobal.Loggers.at(0));
    const std::vector<double> taken = modGlobal.Loggers.at(0).CalValues;

    // A new search finds the logger with what the calibration wrote.
    ClearLoggers();
    LoggerRecord& again = Searched();
    EXPECT_EQ(again.CalValues, taken);
    EXPECT_EQ(again.StatusColor, LoggerColor::WindowText);

    again.Job = LoggerJob::JobReadOut;
    ASSERT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    const LoggerRecord& r = modGlobal.Loggers.at(0);
    EXPECT_EQ(r.State, LoggerState::StateRead);
    ASSERT_EQ(r.ChannelSet, 3);
    EXPECT_GE(r.SampleCount, 20);
    ASSERT_EQ(r.Series.Values.size(), 2 * static_cast<std::size_t>(r.SampleCount));
    for (std::size_t i = 0; i < r.Series.Values.size(); ++i)
        ASSERT_EQ(r.Series.Values[i], 0.0) << i;
    EXPECT_EQ(DataFiles().size(), 1);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
