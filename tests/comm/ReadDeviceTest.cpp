// The reading device against the simulated device on a scripted line, on the
// virtual clock: its list, data sets into measurement files, deletes, waits and cancel.

#include "ScriptedLine.h"

#include "comm/clsReadDevice.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/SerialControl.h"
#include "platform/Clock.h"
#include "sim/LineRate.h"
#include "sim/SimReadDevice.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <set>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Entry = comm::readdevice::ReadDeviceEntry;

constexpr int32_t kDevice = 0; // the reading device's record
constexpr auto kAnswerDelay = 20ms;

std::string Bytes(std::size_t count, int seed) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += static_cast<char>((i * 7 + static_cast<std::size_t>(seed)) & 0xFF);
    return bytes;
}

sim::SimDataSet Set(std::string id, std::size_t length, float type = 4.1f, int seed = 0) {
    return {std::move(id), type, 0xFF, Bytes(length, seed)};
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ReadDevice : public ::testing::Test {
protected:
    void SetUp() override {
        modGlobal = GlobalState{};
        modGlobal.AppTitle = QStringLiteral("Morvale");
        modGlobal.AppMVLPath = folder.path();
        AddLogger(QStringLiteral("F00001"));
        modGlobal.Loggers[0].State = LoggerState::StateFound;
    }
    void TearDown() override { modGlobal = GlobalState{}; }

    // The device on the line holds DataSets and answers after Delay.
    sim::SimReadDevice& Play(std::vector<sim::SimDataSet> DataSets,
                             std::chrono::milliseconds Delay = kAnswerDelay) {
        device = std::make_unique<sim::SimReadDevice>(std::move(DataSets));
        line.OnWrite([this, Delay](ScriptedLine& l, const ScriptedLine::Write& w) {
            l.Deliver(device->Feed(w.Bytes), Delay);
        });
        return *device;
    }
    // The device at its own pace on a line of Bps bits per second: each
    // answer arrives from its start on, a piece at a time.
    sim::SimReadDevice& PlayPaced(std::vector<sim::SimDataSet> DataSets, sim::SimReadDevicePace Pace,
                                  uint32_t Bps) {
        device = std::make_unique<sim::SimReadDevice>(std::move(DataSets), Bps);
        device->SetPace(Pace);
        line.OnWrite([this, Bps](ScriptedLine& l, const ScriptedLine::Write& w) {
            const sim::LineRate rate(Bps);
            constexpr std::size_t kPiece = 64;
            for (const sim::TimedAnswer& answer : device->Hear(w.Bytes, w.At))
                for (std::size_t at = 0; at < answer.Bytes.size(); at += kPiece) {
                    const std::string piece = answer.Bytes.substr(at, kPiece);
                    const auto arrives = answer.At + rate.TimeFor(at + piece.size());
                    l.Deliver(piece, std::chrono::ceil<std::chrono::milliseconds>(arrives) - w.At);
                }
        });
        return *device;
    }
    LoggerRecord& Device() { return modGlobal.Loggers[0]; }
    QStringList DataFiles() {
        return Device().DataFile.isEmpty() ? QStringList() : Device().DataFile.split(u'\t');
    }
    std::vector<std::string> Requests(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const std::string& r : device->Requests())
            if (r.starts_with(prefix))
                found.push_back(r);
        return found;
    }
    bool Read() { return reader.GetLoggerList(kDevice) && reader.ReadLoggerData(kDevice); }

    // A whole second, so that the reads of a test share it.
    platform::VirtualClock clock{QDateTime(QDate(2024, 5, 14), QTime(10, 0, 0))};
    platform::ScopedClock useClock{clock};
    testing_support::RecordingMessageBoxes boxes;
    QTemporaryDir folder;
    ScriptedLine line{clock};
    std::unique_ptr<sim::SimReadDevice> device;
    clsReadDevice reader{line};
};

// Slots such a list does not show may hold data sets: it is no list of "no data".
TEST_F(ReadDevice, AListOfAnotherNumberOfLinesFailsWithAMessageAndChangesNothing) {
    sim::SimReadDevice& d = Play({Set("7A0041", 300), Set("7A0042", 600)});
    ASSERT_TRUE(reader.GetLoggerList(kDevice));
    const auto before = reader.Entries();
    for (std::size_t lines : {6u, 8u}) {
        d.SetListLineCount(lines);
        Device().State = LoggerState::StateRead;
        const std::size_t shown = boxes.Shown().size();
        EXPECT_FALSE(reader.GetLoggerList(kDevice)) << lines;
        EXPECT_EQ(Device().State, LoggerState::StateRead) << lines;
        EXPECT_EQ(boxes.Shown().size(), shown + 1) << lines;
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(reader.Entries()[i].ID, before[i].ID) << lines << " lines, entry " << i;
            EXPECT_EQ(reader.Entries()[i].Empty, before[i].Empty) << lines << " lines, entry " << i;
        }
    }
}

TEST_F(ReadDevice, SlotsThatNoWholeListHasNamedAreNeitherReadNorDeleted) {
    sim::SimReadDevice& d = Play({Set("7A0041", 300)});
    d.SetListLineCount(6);
    EXPECT_FALSE(reader.GetLoggerList(kDevice));
    reader.ReadLoggerData(kDevice);
    reader.DeleteData(kDevice);
    EXPECT_TRUE(Requests("GETDATEN").empty());
    EXPECT_TRUE(Requests("DELETEDATEN").empty());
    EXPECT_TRUE(d.Holds(0));
}

TEST_F(ReadDevice, SevenEmptySlotsAreAWholeListWithoutData) {
    Play({});
    EXPECT_TRUE(reader.GetLoggerList(kDevice));
    EXPECT_EQ(Device().State, LoggerState::StateNoData);
    for (const Entry& e : reader.Entries())
        EXPECT_TRUE(e.Empty);
    EXPECT_TRUE(reader.DeleteData(kDevice));
    EXPECT_TRUE(Requests("DELETEDATEN").empty());
}

TEST_F(ReadDevice, ADataSetOf300BytesIsOneRequestAndAFileWithZeroTimes) {
    sim::SimDataSet set = Set("7A0041", 300);
    set.EndMarkerByte = 0xEE;
    Play({set});
    ASSERT_TRUE(Read());
    EXPECT_EQ(Requests("GETDATEN"), std::vector<std::string>{"GETDATEN 0,0,A"});
    ASSERT_EQ(DataFiles().size(), 1);
    EXPECT_EQ(DataFiles()[0], QDir(folder.path()).filePath(QStringLiteral("7A0041(140524100000).mv2")));
    EXPECT_EQ(reader.Entries()[0].FileName, DataFiles()[0]);
    const QByteArray file = FileBytes(DataFiles()[0]);
    ASSERT_EQ(file.size(), 20 + 300);
    EXPECT_EQ(file.left(6), QByteArray("\x7A\x00\x41\x41\xEE\xEE", 6));
    EXPECT_EQ(file.mid(6, 14), QByteArray(14, '\0'));
    EXPECT_EQ(file.mid(20).toStdString(), set.Data);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ReadDevice, ADataSetOf2560BytesIs11BlocksInTwoRequests) {
    const sim::SimDataSet set = Set("7A0041", 2560);
    Play({set});
    std::vector<uint8_t> percents;
    reader.ChangeWorkStatus = [&](const QString& text, int32_t status, uint8_t percent) {
        EXPECT_EQ(text, QStringLiteral("7A0041"));
        EXPECT_EQ(status, 6);
        percents.push_back(percent);
    };
    ASSERT_TRUE(Read());
    EXPECT_EQ(Requests("GETDATEN"), (std::vector<std::string>{"GETDATEN 0,0,A", "GETDATEN 0,A,A"}));
    EXPECT_EQ(FileBytes(DataFiles().value(0)).mid(20).toStdString(), set.Data);
    // 0 of 11, 10 of 11 before and after the second request, then all.
    EXPECT_EQ(percents, (std::vector<uint8_t>{0, 91, 91, 100}));
}

TEST_F(ReadDevice, ABadBlockFailsTheReadNamingItsLoggerAndTheOthersAreWritten) {
    sim::SimReadDevice& d = Play({Set("7A0041", 700), Set("7A0042", 700), Set("7A0043", 700)});
    d.CorruptBlock(1, 1);
    ASSERT_TRUE(reader.GetLoggerList(kDevice));
    EXPECT_FALSE(reader.ReadLoggerData(kDevice));
    const QStringList files = DataFiles();
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].contains(QStringLiteral("7A0041(")));
    EXPECT_TRUE(files[1].contains(QStringLiteral("7A0043(")));
    EXPECT_TRUE(reader.Entries()[1].FileName.isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("7A0042")));
    EXPECT_FALSE(boxes.Shown()[0].text.contains(QStringLiteral("7A0041")));
    EXPECT_FALSE(boxes.Shown()[0].text.contains(QStringLiteral("7A0043")));

    // The start of a later run deletes what was read and keeps the rest.
    clsReadDevice laterRun{line};
    ASSERT_TRUE(laterRun.GetLoggerList(kDevice));
    EXPECT_FALSE(laterRun.DeleteData(kDevice));
    EXPECT_EQ(Requests("DELETEDATEN"), (std::vector<std::string>{"DELETEDATEN 0", "DELETEDATEN 2"}));
    EXPECT_FALSE(d.Holds(0));
    EXPECT_TRUE(d.Holds(1));
    EXPECT_FALSE(d.Holds(2));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_TRUE(boxes.Shown()[1].text.contains(QStringLiteral("7A0042")));
    EXPECT_FALSE(laterRun.Entries()[1].Empty);
}

// Only what this program read into a file is deleted, and only while the
// device lists it as it was read: same slot, logger ID and length.
TEST_F(ReadDevice, ADeleteSparesWhatWasNotReadAsItIsListedNow) {
    Play({Set("7A0041", 300), Set("7A0042", 300), Set("7A0043", 300)});
    ASSERT_TRUE(Read());
    const struct {
        const char* Case;
        std::vector<sim::SimDataSet> Now;
        std::vector<std::string> Deleted;
    } cases[] = {
        {"another length",
         {Set("7A0041", 301), Set("7A0042", 300), Set("7A0043", 300)},
         {"DELETEDATEN 1", "DELETEDATEN 2"}},
        {"another logger",
         {Set("7A0041", 300), Set("7A0049", 300), Set("7A0043", 300)},
         {"DELETEDATEN 0", "DELETEDATEN 2"}},
        {"another slot", {Set("7A0043", 300), Set("7A0042", 300), Set("7A0041", 300)}, {"DELETEDATEN 1"}},
    };
    const std::vector<DeviceDataSetRead> read = modGlobal.DeviceDataSetsRead;
    for (const auto& [name, now, deleted] : cases) {
        modGlobal.DeviceDataSetsRead = read;
        Play(now);
        clsReadDevice start{line};
        ASSERT_TRUE(start.GetLoggerList(kDevice)) << name;
        EXPECT_FALSE(start.DeleteData(kDevice)) << name;
        EXPECT_EQ(Requests("DELETEDATEN"), deleted) << name;
    }
    // A device listed before anything was read keeps everything.
    modGlobal.DeviceDataSetsRead.clear();
    sim::SimReadDevice& d = Play({Set("7A0041", 300)});
    clsReadDevice start{line};
    ASSERT_TRUE(start.GetLoggerList(kDevice));
    EXPECT_FALSE(start.DeleteData(kDevice));
    EXPECT_TRUE(Requests("DELETEDATEN").empty());
    EXPECT_TRUE(d.Holds(0));
    EXPECT_TRUE(boxes.Shown().back().text.contains(QStringLiteral("7A0041")));
}

TEST_F(ReadDevice, TheSameLoggerTwiceInOneSecondGetsTwoFiles) {
    const sim::SimDataSet first = Set("7A0041", 300, 4.1f, 1);
    const sim::SimDataSet second = Set("7A0041", 400, 4.1f, 2);
    Play({first, second});
    ASSERT_TRUE(Read());
    const QStringList files = DataFiles();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0], QDir(folder.path()).filePath(QStringLiteral("7A0041(140524100000).mv2")));
    EXPECT_EQ(files[1], QDir(folder.path()).filePath(QStringLiteral("7A0041(140524100001).mv2")));
    EXPECT_EQ(FileBytes(files[0]).mid(20).toStdString(), first.Data);
    EXPECT_EQ(FileBytes(files[1]).mid(20).toStdString(), second.Data);
}

// A device slow enough to be asked twice answers twice: the second answer
// belongs to the repeated request, neither to the next blocks nor to the next data set.
TEST_F(ReadDevice, ALateSecondAnswerIsTakenForNoLaterRequest) {
    sim::SimDataSet blocks = Set("7A0041", 3000); // requests 0,0,A and 0,A,A
    for (std::size_t i = 0; i < blocks.Data.size(); ++i)
        blocks.Data[i] = static_cast<char>(i / 256); // every byte tells its block
    const sim::SimDataSet next{"7A0042", 4.1f, 0xFF, std::string(700, '\x22')};
    Play({blocks, next}, 1500ms);
    ASSERT_TRUE(Read());
    EXPECT_EQ(Requests("GETDATEN 0,0,A").size(), 2u);
    ASSERT_EQ(DataFiles().size(), 2);
    EXPECT_EQ(FileBytes(DataFiles()[0]).mid(20).toStdString(), blocks.Data);
    EXPECT_EQ(FileBytes(DataFiles()[1]).mid(20).toStdString(), next.Data);
}

// A device slow enough to be asked again answers every copy: no answer to an
// earlier request, or to another data set, ends up in a file.
TEST_F(ReadDevice, ASlowDeviceAnsweringEveryCopyFillsEachFileWithItsOwnDataSet) {
    const struct {
        const char* Case;
        std::chrono::milliseconds Delay;
        uint32_t Bps;
    } cases[] = {{"2.2 s, fast line", 2200ms, 0}, {"1.1 s at 9600 bit/s", 1100ms, 9600}};
    // The same size, two requests each, different content: only the order of
    // the answers tells them apart.
    const std::vector<sim::SimDataSet> sets = {Set("7A0041", 2600, 4.1f, 1), Set("7A0042", 2600, 4.1f, 2),
                                               Set("7A0043", 2600, 4.1f, 3)};
    for (const auto& [name, delay, bps] : cases) {
        modGlobal.Loggers[0].DataFile.clear();
        sim::SimReadDevice& d = PlayPaced(sets, {delay, true}, bps);
        clsReadDevice run{line};
        ASSERT_TRUE(run.GetLoggerList(kDevice)) << name;
        ASSERT_TRUE(run.ReadLoggerData(kDevice)) << name;
        EXPECT_GT(Requests("GETDATEN 0,0,A").size(), 1u) << name << ": the device was not asked twice";
        const QStringList files = DataFiles();
        ASSERT_EQ(files.size(), 3) << name;
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(FileBytes(files[i]).mid(20).toStdString() == sets[static_cast<std::size_t>(i)].Data)
                << name << ": the file of data set " << i + 1 << " holds other bytes";
        EXPECT_TRUE(boxes.Shown().empty()) << name;
        EXPECT_TRUE(d.Holds(0));
    }
}

// An answer with fewer blocks than the request asked of the data set belongs
// to another request.
TEST_F(ReadDevice, AnAnswerOfAnotherSizeIsPassedOver) {
    const sim::SimDataSet wanted = Set("7A0041", 2600, 4.1f, 1);
    Play({wanted, Set("7A0042", 700, 4.1f, 2)});
    line.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write& w) {
        if (w.Bytes == "GETDATEN 0,0,A\r\n")
            l.Deliver(device->Feed("GETDATEN 1,0,A\r\n"), kAnswerDelay); // an earlier request's answer
        l.Deliver(device->Feed(w.Bytes), 2 * kAnswerDelay);
    });
    ASSERT_TRUE(Read());
    EXPECT_TRUE(FileBytes(DataFiles().value(0)).mid(20).toStdString() == wanted.Data);
}

// After a repeated request the line must fall quiet before the next one: a
// device that never stops talking gives no data set, and is asked no more.
TEST_F(ReadDevice, ALineThatNeverFallsQuietAfterARepeatEndsTheRead) {
    const sim::SimDataSet first = Set("7A0041", 300, 4.1f, 1);
    // Given up after a minute of talk, or at once on Cancel.
    for (const bool cancel : {false, true}) {
        modGlobal.CancelFlag = false;
        clock.Advance(10min); // the talk of the case before is over
        const std::size_t shown = boxes.Shown().size();
        Play({first, Set("7A0042", 300, 4.1f, 2)});
        bool talking = false;
        line.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write& w) {
            l.Deliver(device->Feed(w.Bytes), 1500ms); // asked twice
            if (w.Bytes == "GETDATEN 0,0,A\r\n" && !std::exchange(talking, true))
                for (std::chrono::milliseconds after = 2s; after < 5min; after += 500ms)
                    l.Deliver("?", after);
        });
        const auto start = clock.Elapsed();
        clsReadDevice run{line};
        ASSERT_TRUE(run.GetLoggerList(kDevice));
        clock.OnProcessEvents([&] {
            if (cancel && clock.Elapsed() - start > 10s)
                modGlobal.CancelFlag = true;
        });
        EXPECT_FALSE(run.ReadLoggerData(kDevice));
        clock.OnProcessEvents({});
        EXPECT_EQ(clock.Elapsed() - start < 20s, cancel);
        EXPECT_TRUE(DataFiles().isEmpty());
        EXPECT_TRUE(Requests("GETDATEN 1").empty());
        ASSERT_EQ(boxes.Shown().size(), shown + 1);
        EXPECT_TRUE(boxes.Shown().back().text.contains(QStringLiteral("7A0041")));
        EXPECT_TRUE(boxes.Shown().back().text.contains(QStringLiteral("7A0042")));
    }
}

// A copy that is never answered may still be: the next request waits until
// the line has been quiet for a request's give-up time.
TEST_F(ReadDevice, ARequestHeardOnlyWhenRepeatedIsSettledByTheGiveUpTimeOfQuiet) {
    const sim::SimDataSet set = Set("7A0041", 300);
    Play({set, Set("7A0042", 300, 4.1f, 2)});
    std::set<std::string> heard;
    std::vector<std::chrono::milliseconds> sentAt;
    line.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write& w) {
        sentAt.push_back(w.At);
        if (heard.insert(w.Bytes).second)
            return; // the first copy of each request is lost
        l.Deliver(device->Feed(w.Bytes), kAnswerDelay);
    });
    ASSERT_TRUE(Read());
    EXPECT_EQ(FileBytes(DataFiles().value(0)).mid(20).toStdString(), set.Data);
    // List, first data set, second: each the second copy of its request, 20 s
    // of quiet after the answer before the next request.
    ASSERT_EQ(sentAt.size(), 6u);
    for (std::size_t next : {2u, 4u})
        EXPECT_GE(sentAt[next] - sentAt[next - 1], 20s);
}

TEST_F(ReadDevice, AnUnconfirmedDeleteFailsAndKeepsItsEntry) {
    sim::SimReadDevice& d = Play({Set("7A0041", 300), Set("7A0042", 300)});
    d.IgnoreDeleteOf(0);
    ASSERT_TRUE(Read());
    EXPECT_FALSE(reader.DeleteData(kDevice));
    EXPECT_FALSE(reader.Entries()[0].Empty);
    EXPECT_TRUE(reader.Entries()[1].Empty);
    EXPECT_TRUE(d.Holds(0));
    EXPECT_FALSE(d.Holds(1));
    // The unconfirmed delete went out about every two seconds for some 20 s.
    EXPECT_EQ(Requests("DELETEDATEN 0").size(), 11u);
    EXPECT_EQ(Requests("DELETEDATEN 1").size(), 1u);
}

TEST_F(ReadDevice, ListLinesThatCannotNameAFileOrCarryATypeAreSkipped) {
    Play({Set("../x", 300), Set("7A0042", 300, 24.0f), Set("7A0043", 300, 4.5f), Set("7A0044", 300)});
    ASSERT_TRUE(reader.GetLoggerList(kDevice));
    EXPECT_TRUE(reader.Entries()[0].Empty);
    EXPECT_TRUE(reader.Entries()[1].Empty);
    EXPECT_FALSE(reader.Entries()[2].Empty);
    ASSERT_TRUE(reader.ReadLoggerData(kDevice));
    ASSERT_EQ(DataFiles().size(), 2);
    EXPECT_EQ(static_cast<uint8_t>(FileBytes(DataFiles()[0]).at(3)), 0x45);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(Requests("GETDATEN 0").empty());
    EXPECT_TRUE(Requests("GETDATEN 1").empty());
    // What is not read is not deleted either.
    EXPECT_TRUE(reader.DeleteData(kDevice));
    EXPECT_EQ(Requests("DELETEDATEN").size(), 2u);
}

// Such a data set is listed but never read.
TEST_F(ReadDevice, ALengthBeyondTheLargestLoggerMemoryIsNoLengthToRead) {
    std::string reply = "+GETLISTE: START\r\n1,7A0041,7FFFFFFF,41,FF,0,0\r\n";
    for (int i = 1; i < 7; ++i)
        reply += "0,000000,0,0,0,0,0\r\n";
    reply += "+GETLISTE: END\r\n";
    line.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write&) { l.Deliver(reply, kAnswerDelay); });
    ASSERT_TRUE(reader.GetLoggerList(kDevice));
    EXPECT_FALSE(reader.Entries()[0].Empty);
    EXPECT_EQ(reader.Entries()[0].Length, 0);
}

TEST_F(ReadDevice, CancelBetweenRequestsStopsWithoutAFile) {
    Play({Set("7A0041", 5000), Set("7A0042", 300)});
    ASSERT_TRUE(reader.GetLoggerList(kDevice));
    reader.ChangeWorkStatus = [](const QString&, int32_t, uint8_t percent) {
        if (percent > 0)
            modGlobal.CancelFlag = true; // Cancel once the first request came back
    };
    EXPECT_FALSE(reader.ReadLoggerData(kDevice));
    EXPECT_EQ(Requests("GETDATEN"), std::vector<std::string>{"GETDATEN 0,0,A"});
    EXPECT_TRUE(Device().DataFile.isEmpty());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ReadDevice, AFileThatCannotBeWrittenIsAFailedRead) {
    modGlobal.AppMVLPath = folder.filePath(QStringLiteral("not-a-folder"));
    QFile blocker(modGlobal.AppMVLPath);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Play({Set("7A0041", 300)});
    EXPECT_FALSE(Read());
    EXPECT_TRUE(Device().DataFile.isEmpty());
    EXPECT_TRUE(reader.Entries()[0].FileName.isEmpty());
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("7A0041(")));
    EXPECT_TRUE(boxes.Shown()[1].text.contains(QStringLiteral("7A0041"))); // left on the device
    EXPECT_TRUE(modGlobal.DeviceDataSetsRead.empty());
}

// A port closed under the device is told once, with the message of a failed
// open; one whose open failed was told then. Either way the list fails.
TEST_F(ReadDevice, AClosedPortFailsTheListWithOneMessageNamingTheDevice) {
    mscComm().SetPortOpen(false);
    mscComm().SetDevicePath(QStringLiteral("/dev/pts/gone"));
    for (const bool openFailedBefore : {true, false}) {
        const std::size_t shown = boxes.Shown().size();
        modGlobal.ComSettings.PortOpen = !openFailedBefore;
        clsReadDevice onProgramPort;
        EXPECT_FALSE(onProgramPort.GetLoggerList(kDevice));
        EXPECT_FALSE(onProgramPort.GetLoggerList(kDevice));
        ASSERT_EQ(boxes.Shown().size(), shown + (openFailedBefore ? 0 : 1));
        if (!openFailedBefore)
            EXPECT_EQ(boxes.Shown().back().text,
                      LangText(173) + QStringLiteral(" /dev/pts/gone ") + LangText(174));
        EXPECT_EQ(Device().State, LoggerState::StateFound);
    }
    mscComm().SetDevicePath(QString());
}

// Timing on the scripted line alone.

TEST_F(ReadDevice, AListRequestGoesOutEverySecondUntilTheReplyStartsAndGivesUpAfter20s) {
    EXPECT_FALSE(reader.GetLoggerList(kDevice));
    const auto& writes = line.Writes();
    ASSERT_EQ(writes.size(), 21u);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        EXPECT_EQ(writes[i].Bytes, "GETLISTE\r\n");
        EXPECT_EQ(writes[i].At, std::chrono::milliseconds(1000 * i));
    }
    EXPECT_GE(clock.Elapsed(), 20s);
    EXPECT_LE(clock.Elapsed(), 21s);
    EXPECT_EQ(Device().State, LoggerState::StateFound);
}

TEST_F(ReadDevice, AReplyThatHasStartedIsWaitedForWithoutRepeats) {
    line.OnWrite([](ScriptedLine& l, const ScriptedLine::Write& w) {
        if (w.At > 0ms)
            return;
        l.Deliver("+GETLISTE: START\r\n", 500ms);
        std::string rest;
        for (int i = 0; i < 7; ++i)
            rest += "0,000000,0,0,0,0,0\r\n";
        l.Deliver(rest + "+GETLISTE: END\r\n", 5s);
    });
    EXPECT_TRUE(reader.GetLoggerList(kDevice));
    EXPECT_EQ(line.Writes().size(), 1u);
    EXPECT_LT(clock.Elapsed(), 5200ms);
}

} // namespace
