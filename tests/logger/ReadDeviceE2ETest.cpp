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
    // Job on a record left at State 7 by an earlier run that found the device empty.
    LoggerReply AfterANoDataRun(LoggerJob Job) {
        DeviceRecord(Job).State = LoggerState::StateNoData;
        return Act(LoggerActionCode::RunJobs);
    }
    std::string FileData(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().mid(20).toStdString() : std::string();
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

// Slots a list of another length does not show may hold data sets.
TEST_F(ReadingDevice, WhoseListIsNotSevenLinesFailsBothJobsAndKeepsItsState) {
    sim::SimReadDevice& device = Serve({DataSet("7A0041", 4.1f, Pattern(13, 300))});
    device.SetListLineCount(8);
    for (LoggerJob job : {LoggerJob::JobReadOut, LoggerJob::JobStart}) {
        ClearLoggers();
        DeviceRecord(job).State = LoggerState::StateRead;
        const std::size_t shown = boxes.Shown().size();
        EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
        EXPECT_EQ(modGlobal.Loggers[0].State, LoggerState::StateRead);
        EXPECT_EQ(modGlobal.Loggers[0].StatusColor, LoggerColor::Red);
        EXPECT_EQ(boxes.Shown().size(), shown + 1);
    }
    EXPECT_TRUE(modGlobal.Loggers[0].DataFile.isEmpty());
    EXPECT_TRUE(device.Holds(0));
}

TEST_F(ReadingDevice, ReadsWhatTheListNamesAfterARunThatFoundNoData) {
    Serve({DataSet("7A0041", 4.1f, Pattern(13, 300))});
    EXPECT_FALSE(AfterANoDataRun(LoggerJob::JobReadOut).Failed);
    EXPECT_FALSE(modGlobal.Loggers[0].DataFile.isEmpty()) << "the listed data set was never read";
    EXPECT_EQ(modGlobal.Loggers[0].State, LoggerState::StateRead);
}

TEST_F(ReadingDevice, DeletesNothingUnreadOnAStartAndNamesIt) {
    sim::SimReadDevice& device = Serve({DataSet("7A0041", 4.1f, Pattern(13, 300))});
    EXPECT_TRUE(AfterANoDataRun(LoggerJob::JobStart).Failed);
    EXPECT_TRUE(device.Holds(0));
    EXPECT_EQ(modGlobal.Loggers[0].StatusColor, LoggerColor::Red);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("7A0041")));
}

TEST_F(ReadingDevice, WithABadCheckFailsTheReadAndALaterStartDeletesOnlyWhatWasRead) {
    sim::SimReadDevice& device =
        Serve({DataSet("7A0041", 4.1f, Pattern(13, 300)), DataSet("7A0042", 4.1f, Pattern(14, 300)),
               DataSet("7A0043", 4.1f, Pattern(15, 300))});
    device.CorruptBlock(1, 0);
    DeviceRecord(LoggerJob::JobReadOut);
    EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
    const LoggerRecord& r = modGlobal.Loggers[0];
    EXPECT_EQ(r.StatusColor, LoggerColor::Red);
    EXPECT_EQ(r.State, LoggerState::StateFound);
    EXPECT_EQ(r.DataFile.split(u'\t').size(), 2);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("7A0042")));
    EXPECT_FALSE(boxes.Shown()[0].text.contains(QStringLiteral("7A0041")));

    logger = std::make_unique<clsLogger>(); // a later run
    modGlobal.Loggers[0].Job = LoggerJob::JobStart;
    EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_FALSE(device.Holds(0));
    EXPECT_TRUE(device.Holds(1));
    EXPECT_FALSE(device.Holds(2));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_TRUE(boxes.Shown()[1].text.contains(QStringLiteral("7A0042")));
}

// A device that answers every copy of a repeated request 2.2 s after it: each
// file holds its own data set, though all three have the same size.
TEST_F(ReadingDevice, AnsweringEveryCopyLateFillsEachFileWithItsOwnDataSet) {
    constexpr int kSlowSpeed = 10; // the device's delay is real time: 2.2 s on the program's clock
    testing_support::FastClock slowerClock{kSlowSpeed};
    platform::ScopedClock useSlowerClock{slowerClock};
    const std::vector<sim::SimDataSet> sets = {DataSet("7A0041", 4.1f, Pattern(13, 300)),
                                               DataSet("7A0042", 4.1f, Pattern(14, 300)),
                                               DataSet("7A0043", 4.1f, Pattern(15, 300))};
    sim::SimReadDevice& device = Serve(sets);
    device.SetPace({std::chrono::milliseconds(2200 / kSlowSpeed), true});
    DeviceRecord(LoggerJob::JobReadOut);
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_TRUE(boxes.Shown().empty());
    const QStringList files = modGlobal.Loggers[0].DataFile.split(u'\t');
    ASSERT_EQ(files.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(FileData(files[i]) == sets[static_cast<std::size_t>(i)].Data)
            << "the file of data set " << i + 1 << " holds other bytes";
    std::size_t copies = 0;
    for (const std::string& request : device.Requests())
        copies += request == "GETDATEN 0,0,A";
    EXPECT_GT(copies, 1u) << "the device was not asked twice";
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
