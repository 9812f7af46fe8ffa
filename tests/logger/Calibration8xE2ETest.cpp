// The two-point calibration of a sensor-input logger end to end over the
// serial transport (a pseudo-terminal to the simulator): the lower point, the
// upper point, then a search and a read-out that show the new scale.

#include "SerialJobE2EFixture.h"

#include "sim/SettingsAreas.h"

namespace {

const char* const kTank = "7A0081";

class SerialCalibration8x : public SerialJobE2E {
protected:
    void SetUp() override {
        SerialJobE2E::SetUp();
        PutOnLine(sim::SettingsLogger(kTank, 8.1f, "Pegel Nord"));
    }
    LoggerRecord& Tank() { return Record(kTank); }
    // One point as the calibration dialog takes it, at the sensor's raw reading Raw.
    LoggerReply Point(int32_t Step, uint16_t Raw) {
        simulated.at(kTank)->SetRawReading(Raw);
        Tank().CalStep = Step;
        Tank().Job = LoggerJob::JobCalibrate;
        return Act(LoggerActionCode::Calibrate);
    }
};

TEST_F(SerialCalibration8x, TwoPointsThenSearchAndReadOutShowTheNewScale) {
    ASSERT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
    Tank().CalValues = {0, 0, 100, 100, 0, 0};
    Tank().Decimals = 1;
    Tank().Unit = QStringLiteral("m");

    LoggerReply reply = Point(5, 1000);
    EXPECT_EQ(reply.Result, ReplyResult(true));
    EXPECT_FALSE(reply.Failed);
    EXPECT_EQ(Tank().CalStep, 6);
    EXPECT_EQ(Tank().State, LoggerState::StateNotCalibrated);

    Tank().CalValues[3] = 20;
    reply = Point(6, 3000);
    EXPECT_EQ(reply.Result, ReplyResult(true));
    EXPECT_FALSE(reply.Failed);
    EXPECT_EQ(Tank().CalStep, 5);

    // A new search takes the scale from the logger.
    Tank().CalValues = {};
    Tank().Unit.clear();
    ASSERT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
    EXPECT_EQ(Tank().CalValues, (std::vector<double>{1000, 0, 3000, 20, 0, 0}));
    EXPECT_EQ(Tank().Unit, QStringLiteral("m"));
    EXPECT_EQ(Tank().State, LoggerState::StateFound);

    Tank().Job = LoggerJob::JobReadOut;
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    ExpectExactFile(kTank);
    const LoggerRecord& r = Tank();
    const std::string memory = simulated.at(kTank)->Memory();
    const std::size_t first = static_cast<std::size_t>(r.DataStart) - 1;
    ASSERT_GT(r.Series.Values.size(), 10u);
    for (std::size_t k = 0; k < r.Series.Values.size(); ++k) {
        const int raw = static_cast<uint8_t>(memory[first + 2 * k]) << 8 |
                        static_cast<uint8_t>(memory[first + 2 * k + 1]);
        EXPECT_NEAR(r.Series.Values[k], (raw - 1000) * 0.01, 0.05 + 1e-9) << k;
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
