// The reading device end to end: the search finds it on the serial line among
// the simulated loggers, the job run fetches its data sets into measurement
// files that open with their times completed, and deletes them in the device.

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "core/SerialControl.h"
#include "core/ZoomTable.h"
#include "data/MainWindowHooks.h"
#include "data/clsFileWork.h"
#include "logger/clsLogger.h"
#include "platform/Clock.h"
#include "sim/LoggerSimulator.h"
#include "sim/TemperaturePattern.h"

#include "FastClock.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kSpeed = 20;
const QString kDeviceID = QStringLiteral("F00001");

class QuietWindow final : public MainWindowHooks {
public:
    void SetAutoUpdate(View, bool) override {}
    void RefreshGraph() override {}
    void CreateValue(int16_t) override {}
    void CheckLegendRow(int16_t) override {}
};

// A week's pattern cut short, so the memory ends in erased bytes.
sim::TemperaturePattern Pattern(int day, std::size_t samples) {
    sim::TemperaturePattern pattern;
    pattern.Start = QDateTime(QDate(2024, 5, day), QTime(8, 0));
    pattern.Samples = samples;
    return pattern;
}

sim::SimDataSet DataSet(const char* id, float type, const sim::TemperaturePattern& pattern) {
    constexpr std::size_t kMemory = 2048;
    constexpr uint8_t kMarker = 0xFF;
    return {id, type, kMarker, sim::BuildTemperatureImage(pattern, type, kMemory, kMarker).Memory};
}

std::string Head(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(20).toStdString() : std::string();
}

class ReadingDevice : public ::testing::Test {
protected:
    void SetUp() override {
        modGlobal = GlobalState{};
        modGlobal.AppTitle = QStringLiteral("Morvale");
        modGlobal.AppMVLPath = folder.path();
        modGlobal.AppTempPath = folder.path();
        modGlobal.WaitCount = 10;
        modGlobal.ZoomTable = DefaultZoomTable();
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrAdapterRS232);
    }
    void TearDown() override {
        logger.reset();
        mscComm().SetPortOpen(false);
        mscComm().SetDevicePath(QString());
        modGlobal = GlobalState{};
    }
    sim::SimReadDevice& Serve(std::vector<sim::SimDataSet> DataSets) {
        sim::SimReadDevice& device = simulator.AddReadDevice(kDeviceID.toStdString(), std::move(DataSets));
        Start();
        return device;
    }
    // A line with a logger but no reading device on it.
    void ServeWithoutDevice() {
        simulator.AddLineLogger(sim::PatternLogger("7A0041", 4.1f));
        Start();
    }
    void Start() {
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        mscComm().SetDevicePath(QString::fromStdString(simulator.LinePath()));
        logger = std::make_unique<clsLogger>();
    }
    LoggerReply Act(int32_t Action, const QString& Option = {}) {
        LoggerReply reply;
        logger->ActionLogger(Option, reply, Action);
        return reply;
    }
    // The device's record, as a search would leave it.
    LoggerRecord& DeviceRecord(LoggerJob Job) {
        const int16_t index = AddLogger(kDeviceID);
        LoggerRecord& r = modGlobal.Loggers.at(static_cast<std::size_t>(index));
        r.LoggerVersion = LoggerType::V240;
        r.State = LoggerState::StateFound;
        r.Job = Job;
        return r;
    }
    // Job on a whole list, after a read-out whose list came garbled and so
    // named nothing: the record is left at State 7.
    LoggerReply AfterANoDataRun(sim::SimReadDevice& Device, LoggerJob Job) {
        DeviceRecord(LoggerJob::JobReadOut);
        Device.SetListLineCount(8);
        EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
        EXPECT_EQ(modGlobal.Loggers[0].State, LoggerState::StateNoData);
        Device.SetListLineCount(sim::SimReadDevice::kSlots);
        modGlobal.Loggers[0].Job = Job;
        return Act(LoggerActionCode::RunJobs);
    }

    testing_support::FastClock clock{kSpeed};
    platform::ScopedClock useClock{clock};
    testing_support::RecordingMessageBoxes boxes;
    QTemporaryDir folder;
    sim::LoggerSimulator simulator;
    std::unique_ptr<clsLogger> logger;
};

TEST_F(ReadingDevice, IsFoundReadIntoFilesThatOpenWithTheirTimesAndEmptied) {
    const sim::TemperaturePattern first = Pattern(13, 300);
    const sim::TemperaturePattern second = Pattern(20, 150);
    sim::SimReadDevice& device = Serve({DataSet("7A0041", 4.1f, first), DataSet("7A0040", 4.0f, second)});

    LoggerReply reply = Act(LoggerActionCode::Search, QStringLiteral("LgCo1"));
    ASSERT_EQ(reply.Result, ReplyResult(true));
    const int16_t index = FindLogger(kDeviceID, 0, 0);
    ASSERT_EQ(index, 0);
    EXPECT_EQ(modGlobal.Loggers[0].LoggerVersion, LoggerType::V240);
    EXPECT_EQ(modGlobal.Loggers[0].State, LoggerState::StateFound);

    std::vector<int32_t> statuses;
    logger->ChangeWorkStatus = [&](const QString&, int32_t status, uint8_t) { statuses.push_back(status); };
    modGlobal.Loggers[0].Job = LoggerJob::JobReadOut;
    reply = Act(LoggerActionCode::RunJobs);
    EXPECT_FALSE(reply.Failed);
    const LoggerRecord& read = modGlobal.Loggers[0];
    EXPECT_EQ(read.State, LoggerState::StateRead);
    EXPECT_EQ(read.StatusColor, LoggerColor::WindowText);
    EXPECT_EQ(read.Job, LoggerJob::JobNone);
    EXPECT_FALSE(statuses.empty());
    EXPECT_TRUE(std::ranges::all_of(statuses, [](int32_t s) { return s == 6; }));
    const QStringList files = read.DataFile.split(u'\t');
    ASSERT_EQ(files.size(), 2);
    for (const QString& file : files)
        EXPECT_EQ(Head(file).substr(6), std::string(14, '\0')) << file.toStdString();

    QuietWindow window;
    clsFileWork fileWork(window);
    QString opened;
    fileWork.OpenFile({files[0], files[1]}, opened);
    EXPECT_EQ(opened, QStringLiteral("True"));
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_EQ(GetLastLoggerIndex(), 2);
    const struct {
        const LoggerRecord& Record;
        const sim::TemperaturePattern& Pattern;
        float Type;
    } loaded[] = {{modGlobal.Loggers[1], first, 4.1f}, {modGlobal.Loggers[2], second, 4.0f}};
    for (const auto& [r, pattern, type] : loaded) {
        EXPECT_EQ(r.LoggerVersion, type);
        ASSERT_EQ(r.SampleCount, static_cast<int32_t>(pattern.Samples));
        EXPECT_NEAR(r.Series.Times.front().Value(), OleDate::FromDateTime(pattern.Start).Value(), 1e-6);
        // The file now carries the first and the last sample time.
        const std::string head = Head(r.DataFile);
        EXPECT_EQ(head.substr(6, 7), std::string("\x08\x00\x00", 3) +
                                         static_cast<char>(pattern.Start.date().day()) +
                                         std::string("\x05\x07\xE8", 3));
        EXPECT_NE(head.substr(13), std::string(7, '\0'));
    }

    modGlobal.Loggers[0].Job = LoggerJob::JobStart;
    reply = Act(LoggerActionCode::RunJobs);
    EXPECT_FALSE(reply.Failed);
    EXPECT_EQ(modGlobal.Loggers[0].State, LoggerState::StateNoData);
    EXPECT_EQ(modGlobal.Loggers[0].StatusColor, LoggerColor::WindowText);
    EXPECT_FALSE(device.Holds(0));
    EXPECT_FALSE(device.Holds(1));
}

TEST_F(ReadingDevice, WithoutDataSetsIsReadWithoutAFileAndKeepsNoData) {
    Serve({});
    DeviceRecord(LoggerJob::JobReadOut);
    const LoggerReply reply = Act(LoggerActionCode::RunJobs);
    EXPECT_FALSE(reply.Failed);
    EXPECT_EQ(modGlobal.Loggers[0].State, LoggerState::StateNoData);
    EXPECT_EQ(modGlobal.Loggers[0].StatusColor, LoggerColor::WindowText);
    EXPECT_TRUE(modGlobal.Loggers[0].DataFile.isEmpty());
}

TEST_F(ReadingDevice, WhoseListIsNotWholeKeepsItsDataSetsOnAStart) {
    sim::SimReadDevice& device = Serve({DataSet("7A0041", 4.1f, Pattern(13, 300))});
    DeviceRecord(LoggerJob::JobReadOut);
    ASSERT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    device.SetListLineCount(8);
    modGlobal.Loggers[0].Job = LoggerJob::JobStart;
    Act(LoggerActionCode::RunJobs);
    EXPECT_EQ(modGlobal.Loggers[0].State, LoggerState::StateNoData);
    EXPECT_TRUE(device.Holds(0));
}

TEST_F(ReadingDevice, ReadsWhatTheListNamesAfterARunThatFoundNoData) {
    sim::SimReadDevice& device = Serve({DataSet("7A0041", 4.1f, Pattern(13, 300))});
    EXPECT_FALSE(AfterANoDataRun(device, LoggerJob::JobReadOut).Failed);
    EXPECT_FALSE(modGlobal.Loggers[0].DataFile.isEmpty()) << "the listed data set was never read";
    EXPECT_EQ(modGlobal.Loggers[0].State, LoggerState::StateRead);
}

TEST_F(ReadingDevice, DeletesWhatTheListNamesOnAStartAfterARunThatFoundNoData) {
    sim::SimReadDevice& device = Serve({DataSet("7A0041", 4.1f, Pattern(13, 300))});
    EXPECT_FALSE(AfterANoDataRun(device, LoggerJob::JobStart).Failed);
    EXPECT_FALSE(device.Holds(0));
    EXPECT_EQ(modGlobal.Loggers[0].State, LoggerState::StateNoData);
}

TEST_F(ReadingDevice, ThatDoesNotAnswerFailsBothJobs) {
    ServeWithoutDevice();
    for (LoggerJob job : {LoggerJob::JobReadOut, LoggerJob::JobStart}) {
        ClearLoggers();
        DeviceRecord(job);
        const LoggerReply reply = Act(LoggerActionCode::RunJobs);
        EXPECT_TRUE(reply.Failed);
        EXPECT_EQ(modGlobal.Loggers[0].StatusColor, LoggerColor::Red);
        EXPECT_EQ(modGlobal.Loggers[0].State, LoggerState::StateFound);
        EXPECT_EQ(modGlobal.Loggers[0].Job, LoggerJob::JobNone);
    }
}

} // namespace
