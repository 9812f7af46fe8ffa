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

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <set>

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

// Bytes that tell the data set and the position in it.
sim::SimDataSet RawSet(const char* id, std::size_t length, int seed) {
    std::string bytes;
    for (std::size_t i = 0; i < length; ++i)
        bytes += static_cast<char>((i * 7 + static_cast<std::size_t>(seed) * 31) & 0xFF);
    return {id, 4.1f, 0xFF, bytes};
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
        sim::SimReadDevice& device = simulator->AddReadDevice(kDeviceID.toStdString(), std::move(DataSets));
        Start();
        return device;
    }
    // A line with a logger but no reading device on it.
    void ServeWithoutDevice() {
        simulator->AddLineLogger(sim::PatternLogger("7A0041", 4.1f));
        Start();
    }
    void Start() {
        ASSERT_TRUE(simulator->Start()) << simulator->Error();
        mscComm().SetDevicePath(QString::fromStdString(simulator->LinePath()));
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
    // The read job without a word, each data set in a file of its own.
    void ExpectEachSetReadIntoItsOwnFile(const std::vector<sim::SimDataSet>& Sets) {
        DeviceRecord(LoggerJob::JobReadOut);
        EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
        EXPECT_TRUE(boxes.Shown().empty());
        const QStringList files = modGlobal.Loggers[0].DataFile.split(u'\t');
        ASSERT_EQ(files.size(), static_cast<qsizetype>(Sets.size()));
        for (std::size_t i = 0; i < Sets.size(); ++i)
            EXPECT_TRUE(FileData(files[static_cast<qsizetype>(i)]) == Sets[i].Data)
                << "the file of data set " << i + 1 << " holds other bytes";
    }

    testing_support::FastClock clock{kSpeed};
    platform::ScopedClock useClock{clock};
    testing_support::RecordingMessageBoxes boxes;
    QTemporaryDir folder;
    std::unique_ptr<sim::LoggerSimulator> simulator = std::make_unique<sim::LoggerSimulator>();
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
    ExpectEachSetReadIntoItsOwnFile(sets);
    std::size_t copies = 0;
    for (const std::string& request : device.Requests())
        copies += request == "GETDATEN 0,0,A";
    EXPECT_GT(copies, 1u) << "the device was not asked twice";
}

// How a device answers late copies on a line of a rate: the sizes of its
// three data sets, whether it answers every block asked for (those past a
// data set's end filled), and how much later each copy is answered than the
// one before.
struct LateCopies {
    uint32_t Bps;
    std::size_t Sizes[3];
    bool EveryBlockAsked;
    std::chrono::milliseconds LaterPerCopy;
};

void PrintTo(const LateCopies& late, std::ostream* out) {
    *out << late.Bps << " baud";
}

// The device's delays and the line's rate are real time, the program's clock
// runs SlowSpeed times as fast: on it they are as given.
class ReadingDeviceAtRate : public ReadingDevice, public ::testing::WithParamInterface<LateCopies> {};

// Every copy of a request is answered, each later than the one before (1.2 s,
// then more per copy): each file holds its own data set, and the start
// deletes exactly what was read.
TEST_P(ReadingDeviceAtRate, AnsweringEveryCopyLaterThanTheOneBeforeLeavesEachFileExact) {
    constexpr int kSlowSpeed = 5; // slow enough that the program's repeat comes before the first answer
    testing_support::FastClock slowerClock{kSlowSpeed};
    platform::ScopedClock useSlowerClock{slowerClock};
    const LateCopies& late = GetParam();
    sim::SimSettings line;
    line.LineRateBps = late.Bps * kSlowSpeed;
    simulator = std::make_unique<sim::LoggerSimulator>(line);
    const std::vector<sim::SimDataSet> sets = {RawSet("7A0041", late.Sizes[0], 1),
                                               RawSet("7A0042", late.Sizes[1], 2),
                                               RawSet("7A0043", late.Sizes[2], 3)};
    sim::SimReadDevice& device = Serve(sets);
    device.SetPace({std::chrono::milliseconds(1200 / kSlowSpeed), true, late.LaterPerCopy / kSlowSpeed});
    if (late.EveryBlockAsked)
        device.AnswerEveryBlockAsked();
    ExpectEachSetReadIntoItsOwnFile(sets);
    const std::vector<std::string> requests = device.Requests();
    EXPECT_GT(requests.size(), std::set<std::string>(requests.begin(), requests.end()).size())
        << "no request was asked twice";

    modGlobal.Loggers[0].Job = LoggerJob::JobStart;
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    for (std::size_t slot = 0; slot < 3; ++slot)
        EXPECT_FALSE(device.Holds(slot)) << slot;
}

// Both fail where a request counts as settled after a quiet spell as long as
// the slowest answer so far: at 115,200 baud every answer is short, and padded
// to the blocks asked for each fits any request. At 9,600 baud ten blocks take
// near 3 s, a spell that outlasts a copy answered 2 s later; answers of two
// blocks and copies answered 4 s apart leave a gap longer than the spell.
INSTANTIATE_TEST_SUITE_P(
    Baud, ReadingDeviceAtRate,
    ::testing::Values(LateCopies{115200, {300, 2560, 5000}, true, std::chrono::seconds(2)},
                      LateCopies{9600, {300, 300, 300}, false, std::chrono::seconds(4)}),
    [](const ::testing::TestParamInfo<LateCopies>& info) { return std::to_string(info.param.Bps); });

// A listed length that no read can honour, or one the device does not send in
// full: that data set gets no file and a message, and the start keeps it.
TEST_F(ReadingDevice, AListedLengthTheReadCannotHonourFailsThatSetAndTheStartKeepsIt) {
    constexpr uint32_t kBeyondLargestMemory = 0x3FC01;
    sim::SimReadDevice& device = Serve({RawSet("7A0041", 2560, 1), RawSet("7A0042", 2560, 2),
                                        RawSet("7A0043", kBeyondLargestMemory, 3), RawSet("7A0044", 2560, 4),
                                        RawSet("7A0045", 300, 5)});
    device.SetListedLength(0, 0);
    device.SetListedLength(1, 0xFFFFFFFF);
    device.SetListedLength(3, 5000); // more than the device sends
    DeviceRecord(LoggerJob::JobReadOut);
    EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_EQ(modGlobal.Loggers[0].StatusColor, LoggerColor::Red);
    const QStringList files = modGlobal.Loggers[0].DataFile.split(u'\t');
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].contains(QStringLiteral("7A0045")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    for (const char* id : {"7A0041", "7A0042", "7A0043", "7A0044"})
        EXPECT_TRUE(boxes.Shown()[0].text.contains(QLatin1String(id))) << id;

    logger = std::make_unique<clsLogger>();
    modGlobal.Loggers[0].Job = LoggerJob::JobStart;
    EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
    for (std::size_t slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(device.Holds(slot)) << slot;
    EXPECT_FALSE(device.Holds(4));
}

// Lines that name no data set that can be read are skipped, and the user is
// told once, after the read, that they stay on the device.
TEST_F(ReadingDevice, ListLinesThatCannotBeReadAreToldOnceAfterTheRead) {
    sim::SimReadDevice& device =
        Serve({RawSet("7A0041", 300, 1), RawSet("7A0042", 300, 2), RawSet("7A0043", 300, 3)});
    device.SetListLine(1, "\x01garbage\x7F");
    device.SetListLine(2, "3,7A0043,12C,41,FF,0");
    DeviceRecord(LoggerJob::JobReadOut);
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_EQ(modGlobal.Loggers[0].DataFile.split(u'\t').size(), 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, LangText(9123));

    modGlobal.Loggers[0].Job = LoggerJob::JobStart;
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_EQ(boxes.Shown().size(), 1u) << "told after the read only";
    EXPECT_FALSE(device.Holds(0));
    EXPECT_TRUE(device.Holds(1));
    EXPECT_TRUE(device.Holds(2));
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
