// The km logger's new installation and calibration end to end, through the
// IrDA library against the simulator's infrared medium: each followed by a
// search and a read-out that show the new base, factor and km readings.

#include "ReadOutE2EFixture.h"

#include "logger/clsLogger.h"
#include "sim/SettingsAreas.h"
#include "sim/TemperaturePattern.h"
#include "tests/platform/IrMediumFixture.h"

#include <memory>

namespace {

constexpr const char* kId = "7A0090";

class IrDACalibration90 : public ReadOutE2E {
protected:
    void SetUp() override {
        ReadOutE2E::SetUp();
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
        simulator = std::make_unique<sim::LoggerSimulator>(sim::SimSettings{0, 1, medium.Folder()});
        sim::SimLoggerSetup setup;
        setup.LoggerID = kId;
        setup.TypeCode = 9.0f;
        setup.Pulses = 5000;
        setup.Image = std::string(0x40, '\xFF');
        sim::PutStartAndName(setup.Image, QDateTime(QDate(2024, 4, 2), QTime(7, 0)), "Van 7");
        sim::PlaceAreas(setup.Image, {sim::Calibration90(2, 1000, 9000, 250000)}); // an earlier vehicle
        van = &simulator->AddInfraredLogger(std::move(setup));
        simulated[kId] = van;
        ASSERT_TRUE(simulator->Start()) << simulator->Error();
        logger = std::make_unique<clsLogger>();
    }
    void TearDown() override {
        logger.reset();
        ReadOutE2E::TearDown();
    }
    LoggerReply Act(int32_t Action, const QString& Option = {}) {
        LoggerReply reply;
        logger->ActionLogger(Option, reply, Action);
        return reply;
    }
    LoggerRecord& Van() { return modGlobal.Loggers.at(static_cast<std::size_t>(FindLogger(kId, 0, 0))); }
    // The dialog's values, then the calibrate job.
    void Calibrate(int32_t Step, std::vector<double> CalValues) {
        LoggerRecord& r = Van();
        r.CalStep = Step;
        r.CalValues = std::move(CalValues);
        r.LoggerName = QStringLiteral("Van 8");
        r.Job = LoggerJob::JobCalibrate;
        const LoggerReply reply = Act(LoggerActionCode::Calibrate);
        EXPECT_EQ(reply.Result, ReplyResult(true));
        EXPECT_FALSE(reply.Failed);
    }
    // A search, then a read-out into a measurement file; the record after each.
    std::pair<LoggerRecord, LoggerRecord> SearchAndReadOut() {
        EXPECT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
        const LoggerRecord searched = Van();
        Van().Job = LoggerJob::JobReadOut;
        EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
        ExpectExactFile(kId);
        return {searched, Van()};
    }

    ScopedIrMedium medium;
    std::unique_ptr<sim::LoggerSimulator> simulator;
    sim::SimLogger* van = nullptr;
    std::unique_ptr<clsLogger> logger;
};

TEST_F(IrDACalibration90, NewInstallationThenCalibrationShowInTheSearchAndTheReadOut) {
    ASSERT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
    // The start dialog fills the start record's interval; it is empty at program start.
    modGlobal.StartSettings.IntervalText = "000A00";

    Calibrate(4, {0, 12345, 0, 0, 0}); // installed at 12345 km, counting from 0
    EXPECT_EQ(Van().CalStep, 1);
    EXPECT_FALSE(van->SwitchedOff());
    van->Drive(20000); // a trip of 10 km
    auto [searched, readOut] = SearchAndReadOut();
    for (const LoggerRecord& r : {searched, readOut}) {
        EXPECT_EQ(r.LoggerName, QStringLiteral("Van 8"));
        EXPECT_EQ(r.CalStep, 1);
        EXPECT_EQ(r.CalValues, (std::vector<double>{0, 12345, 0, 12345, 0}));
    }
    EXPECT_EQ(readOut.Series.EventValues, (std::vector<double>{12345, 12345})); // no factor yet

    Calibrate(1, {0, 12345, 0, 12355, 0}); // the odometer shows 12355 km now
    std::tie(searched, readOut) = SearchAndReadOut();
    for (const LoggerRecord& r : {searched, readOut}) {
        EXPECT_EQ(r.CalStep, 2);
        EXPECT_EQ(r.CalValues, (std::vector<double>{0, 12345, 20000, 12355, 0.5}));
    }
    EXPECT_EQ(readOut.Series.EventValues, (std::vector<double>{12345, 12355}));
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
