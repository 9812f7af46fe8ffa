// Starts and switch-offs end to end: a search, a start run of two temperature
// loggers under one start record and one of a sensor logger under its own,
// the recordings read out ten simulated minutes later, then a switch-off run;
// over the serial transport (a pseudo-terminal to the simulator) and over the
// IrDA library transport (the simulator's infrared medium).

#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"
#include "core/Mv2Header.h"
#include "core/SerialControl.h"
#include "core/ZoomTable.h"
#include "logger/clsLogger.h"
#include "platform/Clock.h"
#include "sim/LoggerSimulator.h"
#include "sim/SettingsAreas.h"
#include "sim/TemperaturePattern.h"
#include "tests/platform/IrMediumFixture.h"

#include "FastClock.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

using std::chrono::minutes;

constexpr int kSpeed = 5;
constexpr std::size_t kFirstSample = 48;
const char* const kTanks[] = {"7A0141", "7A0241"};
const char* const kSensor = "7A0381";
constexpr uint32_t kIntervalSeconds = 2;

// Real time made faster, whose wall clock can also be moved on at once: the
// simulated loggers record on it.
class SkippingClock final : public platform::Clock {
public:
    std::chrono::milliseconds Elapsed() override { return fast_.Elapsed(); }
    QDateTime Now() override { return fast_.Now().addMSecs(skipped_.load()); }
    void Sleep(std::chrono::milliseconds duration) override { fast_.Sleep(duration); }
    void ProcessEvents() override {}
    void Skip(std::chrono::milliseconds duration) { skipped_ += duration.count(); }

private:
    testing_support::FastClock fast_{kSpeed};
    std::atomic<qint64> skipped_{0};
};

class StartE2E : public ::testing::Test {
protected:
    void SetUp() override {
        modGlobal = GlobalState{};
        modGlobal.AppTitle = QStringLiteral("Morvale");
        modGlobal.WaitCount = 10;
        modGlobal.ZoomTable = DefaultZoomTable();
        modGlobal.AppTempPath = temp.path();
        modGlobal.AppMVLPath = data.path();
    }
    void TearDown() override { modGlobal = GlobalState{}; }

    std::vector<sim::SimLoggerSetup> Loggers() const {
        std::vector<sim::SimLoggerSetup> setups;
        for (const char* id : kTanks)
            setups.push_back(sim::PatternLogger(id, 4.1f));
        setups.push_back(sim::SettingsLogger(kSensor, 8.1f, "Sensor"));
        return setups;
    }
    LoggerRecord& Found(const char* id) {
        const int16_t index = FindLogger(QString::fromLatin1(id), 0, 0);
        EXPECT_GE(index, 0) << id;
        return modGlobal.Loggers.at(static_cast<std::size_t>(std::max<int16_t>(index, 0)));
    }
    LoggerReply Act(int32_t Action, const QString& Option = {}) {
        LoggerReply reply;
        logger->ActionLogger(Option, reply, Action);
        return reply;
    }
    // One start run of the marked loggers under the start record as the start dialog fills it.
    LoggerReply StartRun(std::vector<const char*> ids, const char* name, const char* limits,
                         bool off = false) {
        StartSettingsRecord& s = modGlobal.StartSettings;
        s.NewName = QString::fromLatin1(name);
        s.TypeParameters = limits;
        s.IntervalText = StrToHex(sim::StoredCount(kIntervalSeconds));
        s.StartNow = true;
        s.SwitchOff = off;
        s.OptionBits = 0; // resolution 0.5 °C: one-byte samples
        for (const char* id : ids)
            Found(id).Job = LoggerJob::JobStart;
        return Act(LoggerActionCode::RunJobs);
    }
    LoggerReply ReadTanks() {
        for (const char* id : kTanks)
            Found(id).Job = LoggerJob::JobReadOut;
        return Act(LoggerActionCode::RunJobs);
    }
    QStringList DataFiles() const { return QDir(data.path()).entryList(QDir::Files); }

    // The walk of the issue, on the loggers in Simulated.
    void StartReadAndSwitchOff() {
        ASSERT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo3")).Result, ReplyResult(true));
        EXPECT_FALSE(StartRun({kTanks[0], kTanks[1]}, "Tank 1", "5A50").Failed);
        const OleDate lastStart = modGlobal.StartSettings.StartAt;
        EXPECT_FALSE(StartRun({kSensor}, "Pump 3", "80\t20").Failed);
        for (const char* id : kTanks)
            EXPECT_EQ(Found(id).State, LoggerState::StateRunning) << id;

        clock.Skip(minutes(10));
        EXPECT_FALSE(ReadTanks().Failed);
        ASSERT_EQ(DataFiles().size(), 2);
        for (const char* id : kTanks) {
            SCOPED_TRACE(id);
            const LoggerRecord& r = Found(id);
            const sim::SimLogger& logger = *simulated.at(id);
            EXPECT_EQ(r.LoggerName, QStringLiteral("Tank 1"));
            EXPECT_EQ(r.State, LoggerState::StateRead);
            // One-byte samples from the start time, as many as ten minutes and the time of the
            // read-out hold; the file's image is the logger's memory.
            const std::size_t recorded = logger.EndOfData() - kFirstSample;
            EXPECT_GE(recorded, 10u * 60 / kIntervalSeconds);
            EXPECT_LE(recorded, 12u * 60 / kIntervalSeconds);
            EXPECT_EQ(r.SampleCount, static_cast<int32_t>(recorded));
            ASSERT_GE(r.Series.Times.size(), 2u);
            EXPECT_NEAR((r.Series.Times[1].Value() - r.Series.Times[0].Value()) * 86400.0, kIntervalSeconds,
                        1e-3);
            QFile file(r.DataFile);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const std::string image = file.readAll().toStdString().substr(MeasurementFile::Mv2HeaderLength);
            EXPECT_EQ(image.substr(0, kFirstSample + recorded),
                      logger.Memory().substr(0, kFirstSample + recorded));
        }
        // The start time that the last start frame wrote back is its logger's first sample.
        EXPECT_NEAR(Found(kTanks[1]).Series.Times[0].Value(), lastStart.Value(), 1e-6);

        // The sensor logger took its name, thresholds and supply mode.
        ASSERT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo3")).Result, ReplyResult(true));
        EXPECT_EQ(Found(kSensor).LoggerName, QStringLiteral("Pump 3"));
        EXPECT_EQ(Found(kSensor).SensorSupply, 256);
        EXPECT_EQ(StrToHex(simulated.at(kSensor)->Memory().substr(0x28, 8)), "0CCC033301FFFFFF");

        // Each type's switch-off under its own start record, as the start dialog makes it.
        EXPECT_FALSE(StartRun({kTanks[0], kTanks[1]}, "", "5A50", true).Failed);
        EXPECT_FALSE(StartRun({kSensor}, "", "80\t20", true).Failed);
        ASSERT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo3")).Result, ReplyResult(true));
        for (const char* id : {kTanks[0], kTanks[1], kSensor})
            EXPECT_EQ(Found(id).State, LoggerState::StateSwitchedOff) << id;
        for (const char* id : kTanks)
            QFile::remove(Found(id).DataFile);
        ReadTanks(); // a logger that holds no measurement counts as not read
        EXPECT_TRUE(DataFiles().isEmpty());
        for (const char* id : kTanks)
            EXPECT_EQ(Found(id).State, LoggerState::StateSwitchedOff) << id;
    }

    SkippingClock clock;
    platform::ScopedClock useClock{clock};
    ScopedLocale english{QLocale(QLocale::English, QLocale::UnitedStates)};
    testing_support::RecordingMessageBoxes boxes;
    QTemporaryDir temp;
    QTemporaryDir data;
    std::map<std::string, sim::SimLogger*> simulated;
    std::unique_ptr<clsLogger> logger;
};

class SerialStart : public StartE2E {
protected:
    void SetUp() override {
        StartE2E::SetUp();
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrAdapterRS232);
        for (sim::SimLoggerSetup& setup : Loggers()) {
            setup.BlocksAfterMarker = 2; // the serial read stops on silence, not at the marker
            const std::string id = setup.LoggerID;
            simulated[id] = &simulator.AddLineLogger(std::move(setup));
        }
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        mscComm().SetDevicePath(QString::fromStdString(simulator.LinePath()));
        logger = std::make_unique<clsLogger>();
    }
    void TearDown() override {
        logger.reset();
        mscComm().SetPortOpen(false);
        mscComm().SetDevicePath(QString());
        StartE2E::TearDown();
    }
    sim::LoggerSimulator simulator;
};

TEST_F(SerialStart, StartedLoggersRecordUntilTheyAreSwitchedOff) {
    StartReadAndSwitchOff();
    EXPECT_TRUE(boxes.Shown().empty());
}

class IrDAStart : public StartE2E {
protected:
    void SetUp() override {
        StartE2E::SetUp();
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
        simulator = std::make_unique<sim::LoggerSimulator>(sim::SimSettings{0, 1, medium.Folder()});
        for (sim::SimLoggerSetup& setup : Loggers()) {
            const std::string id = setup.LoggerID;
            simulated[id] = &simulator->AddInfraredLogger(std::move(setup));
        }
        ASSERT_TRUE(simulator->Start()) << simulator->Error();
        logger = std::make_unique<clsLogger>();
    }
    void TearDown() override {
        logger.reset();
        StartE2E::TearDown();
    }
    ScopedIrMedium medium;
    std::unique_ptr<sim::LoggerSimulator> simulator;
};

TEST_F(IrDAStart, StartedLoggersRecordUntilTheyAreSwitchedOff) {
    StartReadAndSwitchOff();
    EXPECT_TRUE(boxes.Shown().empty());
}

// A km logger's start: the start frame, then the name, status and
// calibration reads with the live pulse count, as the search makes them; a
// switch-off under the next start record.
class IrDAStart90 : public StartE2E {
protected:
    static constexpr const char* kId = "7A0090";
    static constexpr uint32_t kBasePulses = 1000;
    static constexpr uint32_t kBaseKm = 12000;
    static constexpr uint32_t kLivePulses = 0x80000000u;  // past 2^31: counted on
    static constexpr uint32_t kMetresPerPulseE6 = 250000; // 0.25 m

    void SetUp() override {
        StartE2E::SetUp();
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
        simulator = std::make_unique<sim::LoggerSimulator>(sim::SimSettings{0, 1, medium.Folder()});
        sim::SimLoggerSetup setup;
        setup.LoggerID = kId;
        setup.TypeCode = 9.0f;
        setup.Pulses = kLivePulses;
        setup.Image = std::string(0x40, '\xFF');
        sim::PutStartAndName(setup.Image, QDateTime(QDate(2024, 4, 2), QTime(7, 0)), "Van 7");
        sim::PlaceAreas(setup.Image, {sim::Calibration90(2, kBasePulses, kBaseKm, kMetresPerPulseE6)});
        van = &simulator->AddInfraredLogger(std::move(setup));
        ASSERT_TRUE(simulator->Start()) << simulator->Error();
        logger = std::make_unique<clsLogger>();
    }
    void TearDown() override {
        logger.reset();
        StartE2E::TearDown();
    }
    std::vector<std::string> Commands() const {
        std::vector<std::string> names;
        for (const sim::ReceivedCommand& c : van->Received())
            names.push_back(c.Name);
        return names;
    }
    // The live count and the whole km it makes at 0.25 m a pulse.
    void ExpectCalibration(uint32_t LivePulses, double KmDriven) {
        const LoggerRecord& r = Found(kId);
        EXPECT_EQ(r.LoggerName, QStringLiteral("Van 7"));
        EXPECT_EQ(r.CalStep, 2);
        // km = pulses x metres per pulse / 1000 + the km at calibration, rounded down
        EXPECT_EQ(r.CalValues, (std::vector<double>{kBasePulses, kBaseKm, static_cast<double>(LivePulses),
                                                    KmDriven + kBaseKm, 0.25}));
    }

    ScopedIrMedium medium;
    std::unique_ptr<sim::LoggerSimulator> simulator;
    sim::SimLogger* van = nullptr;
};

TEST_F(IrDAStart90, StartReadsTheNameStatusAndCalibrationBackThenSwitchesOff) {
    ASSERT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
    ExpectCalibration(kLivePulses, 536870.0);
    const std::size_t before = Commands().size();

    StartSettingsRecord& s = modGlobal.StartSettings;
    s.IntervalText = "000A00";
    s.StartNow = true;
    s.SwitchOff = false;
    Found(kId).Job = LoggerJob::JobStart;
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_FALSE(van->SwitchedOff());
    const std::vector<std::string> all = Commands();
    const std::vector<std::string> started(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    ASSERT_GE(started.size(), 2u);
    EXPECT_EQ(started[0], "CmdConnect");
    EXPECT_EQ(started[1], "CmdStart");
    EXPECT_EQ(std::count(started.begin(), started.end(), "CmdReadStatus"), 1);
    EXPECT_EQ(started.back(), "CmdReadValue");
    ExpectCalibration(0, 0.0); // the start counts from 0

    s.SwitchOff = true;
    Found(kId).Job = LoggerJob::JobStart;
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_TRUE(van->SwitchedOff());
    EXPECT_TRUE(boxes.Shown().empty());
}

// The two-point calibration of a humidity logger step by step, each step's
// readings recorded by the simulated logger and read out through its
// converter, each step byte read back by a search.
class IrDACalibration50 : public StartE2E {
protected:
    static constexpr const char* kId = "7A0050";

    void SetUp() override {
        StartE2E::SetUp();
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
        simulator = std::make_unique<sim::LoggerSimulator>(sim::SimSettings{0, 1, medium.Folder()});
        sim::SimLoggerSetup setup = sim::SettingsLogger(kId, 5.0f, "Cellar");
        sim::PlaceAreas(setup.Image, {{0x26, HexToStr("FFFF0000C864FFFFFF").value()}}); // calibrated: step FF
        humidity = &simulator->AddInfraredLogger(std::move(setup));
        ASSERT_TRUE(simulator->Start()) << simulator->Error();
        logger = std::make_unique<clsLogger>();
        modGlobal.StartSettings.IntervalText = "000A00";
    }
    void TearDown() override {
        logger.reset();
        StartE2E::TearDown();
    }
    // One step as the calibration dialog runs it: its reply's element 0.
    ReplyResult Step() {
        Found(kId).Job = LoggerJob::JobCalibrate;
        const LoggerReply reply = Act(LoggerActionCode::Calibrate, QStringLiteral("33\t76"));
        if (reply.Result == ReplyResult(int16_t{0})) // a step done
            EXPECT_FALSE(reply.Failed);
        return reply.Result;
    }
    // The step byte that the next search finds in the logger.
    int32_t SearchedStep() {
        EXPECT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
        return Found(kId).CalStep;
    }
    std::string AreaHex() const { return StrToHex(humidity->Memory().substr(0x28, 5)); }

    ScopedIrMedium medium;
    std::unique_ptr<sim::LoggerSimulator> simulator;
    sim::SimLogger* humidity = nullptr;
};

TEST_F(IrDACalibration50, TheWholeWalkEndsWithACalibratedLogger) {
    const ReplyResult done{int16_t{0}};
    const ReplyResult tooFew{int16_t{1}};
    ASSERT_EQ(SearchedStep(), 255);
    humidity->SetHumidity(100);
    EXPECT_EQ(Step(), done); // the first measuring point's recording starts
    EXPECT_EQ(SearchedStep(), 1);

    clock.Skip(minutes(20)); // too few readings yet
    EXPECT_EQ(Step(), tooFew);
    EXPECT_EQ(SearchedStep(), 1);
    clock.Skip(minutes(15));
    EXPECT_EQ(Step(), done); // read out raw and evaluated: 33 % at raw 100
    EXPECT_EQ(AreaHex(), "4264FFFF02");
    EXPECT_EQ(SearchedStep(), 2);

    humidity->SetHumidity(190);
    EXPECT_EQ(Step(), done); // the second point's recording starts
    EXPECT_EQ(SearchedStep(), 3);
    clock.Skip(minutes(35));
    EXPECT_EQ(Step(), done); // evaluated, the line written
    EXPECT_EQ(SearchedStep(), 255);
    const LoggerRecord& r = Found(kId);
    EXPECT_EQ(r.State, LoggerState::StateFound);
    EXPECT_EQ(r.StatusColor, LoggerColor::WindowText);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
