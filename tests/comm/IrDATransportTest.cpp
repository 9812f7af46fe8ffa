#include "SerialFixture.h"

#include "comm/WireFrame.h"
#include "comm/clsIrDA.h"
#include "comm/clsRS485.h"
#include "comm/clsRadio.h"
#include "core/LoggerTable.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <set>

using namespace comm;
using namespace std::chrono_literals;

namespace {

struct IrDATransport : SerialFixture {
    clsIrDA transport{line};
    const QString id = QString::fromLatin1(kId);
    std::string status16 = std::string(16, '\x05');
};

// The transport of an adapter by its name; RS232 for any other.
std::unique_ptr<SerialTransport> Over(std::string_view Adapter, SerialLine& Line) {
    if (Adapter == "RS485")
        return std::make_unique<clsRS485>(Line);
    if (Adapter == "USB infrared")
        return std::make_unique<clsRadio>(Line);
    return std::make_unique<clsIrDA>(Line);
}

TEST_F(IrDATransport, AReplyAfterAGarbageByteIsFound) {
    const std::string reply = replies::Reply(kId, ReplyCode::ReadStatus, status16);
    line.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write&) { l.Deliver("\x42" + reply); });
    EXPECT_EQ(transport.Command(id, Cmd::ReadStatus, 22, ""), reply);
    EXPECT_EQ(line.Writes().size(), 1u);
    EXPECT_EQ(Hex(line.Writes()[0].Bytes), Hex(*BuildFrame(kId, CommandCode::ReadStatus)));
    EXPECT_TRUE(line.Writes()[0].Rts);
}

TEST_F(IrDATransport, ADamagedCrcIsNeverTakenAndTheFrameGoesOutEveryPeriod) {
    line.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write&) {
        l.Deliver(replies::WithBadCrc(replies::Reply(kId, ReplyCode::ReadStatus, status16)));
    });
    EXPECT_EQ(transport.Command(id, Cmd::ReadStatus, 22, ""), "");
    // Counter 0 to 6000 in steps of 10, a write at every multiple of 40.
    EXPECT_EQ(line.Writes().size(), 6000u / 40 + 1);
    const std::vector<int64_t> spacing = WriteSpacing();
    EXPECT_TRUE(std::all_of(spacing.begin(), spacing.end(), [](int64_t ms) { return ms == 40; }));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(IrDATransport, AGoodFrameWithAForeignReplyCodeOrIdIsSkipped) {
    const std::string foreign = replies::Reply(kId, ReplyCode::A9, status16);
    const std::string awaited = replies::Reply(kId, ReplyCode::ReadStatus, status16);
    line.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write&) { l.Deliver(foreign); });
    EXPECT_EQ(transport.Command(id, Cmd::ReadStatus, 22, ""), "") << "never returned, also at the time-out";

    const std::string otherLogger = replies::Reply("7A0013", ReplyCode::ReadStatus, status16);
    int writes = 0;
    line.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write&) {
        ++writes;
        l.Deliver(writes == 1 ? foreign : writes == 2 ? otherLogger : awaited);
    });
    EXPECT_EQ(transport.Command(id, Cmd::ReadStatus, 22, ""), awaited);
}

// A slow logger answers every copy of a repeated block request. The answers to
// the later copies come after the accepted one, and a block reply carries no
// address: they must not pass for the next blocks.
TEST_F(IrDATransport, ALateAnswerToARepeatedFrameIsNotTakenForTheNextAddress) {
    struct Case {
        const char* Adapter;
        std::chrono::milliseconds Delay; // the request goes out every 100 (at 115200 every 50)
    };
    const Case cases[] = {
        {"RS232", 150ms},
        {"RS232", 350ms},
        {"RS485", 150ms},
        {"USB infrared", 150ms},
    };
    modGlobal.Loggers[static_cast<std::size_t>(AddLogger(id))].RadioSettings = QStringLiteral("115200,n,8,1");
    for (const Case& c : cases) {
        ScriptedLine slow(clock);
        slow.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write& w) {
            const char address = w.Bytes[5]; // low address byte of ID AD hi lo CRC
            l.Deliver(replies::Reply(kId, ReplyCode::ReadBlock, std::string(16, address)), c.Delay);
        });
        const std::unique_ptr<SerialTransport> over = Over(c.Adapter, slow);
        for (const std::string address : {"0000", "0010", "0020"}) {
            const std::string block = over->Command(id, Cmd::ReadBlock, 22, address);
            ASSERT_EQ(block.size(), 22u) << c.Adapter;
            EXPECT_EQ(Hex(block.substr(4, 1)), address.substr(2)) << c.Adapter << " " << c.Delay.count();
        }
        EXPECT_GE(slow.Writes().size(), 6u) << "every request went out again";
    }
}

// A logger that came into range after many copies answers the last one at once:
// no wait as long as the copies went out for follows.
TEST_F(IrDATransport, ALoggerThatCameIntoRangeLateEndsTheCommandSoon) {
    line.OnWrite([](ScriptedLine& l, const ScriptedLine::Write&) {
        if (l.Writes().size() >= 100)
            l.Deliver(replies::Identity(kId), 5ms);
    });
    EXPECT_FALSE(transport.Command(id, Cmd::Connect, 9, "").empty());
    EXPECT_LT(clock.Elapsed(), line.Writes().back().At + 200ms);
}

TEST_F(IrDATransport, ConnectChecksTheIdAndReturnsTheRecordWithoutItsCrc) {
    const std::string other = replies::Identity("7A0099");
    const std::string mine = replies::Identity(kId);
    line.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write&) { l.Deliver(other + mine); });
    EXPECT_EQ(Hex(transport.Command(id, Cmd::Connect, 9, "")), Hex(mine.substr(0, 7)));
}

TEST_F(IrDATransport, CalibrateWritesOnlyInTheFirstSecondOfEveryTen) {
    EXPECT_EQ(transport.Command(id, Cmd::Calibrate, 6, "0102"), "");
    const auto& writes = line.Writes();
    ASSERT_FALSE(writes.empty());
    std::set<int64_t> cycles;
    for (const auto& write : writes) {
        const int64_t counter = (write.At - writes.front().At).count();
        EXPECT_LT(counter % 10000, 1000) << counter;
        EXPECT_EQ(counter % 40, 0) << counter;
        cycles.insert(counter / 10000);
    }
    EXPECT_EQ(cycles.size(), 31u); // every ten seconds of 300000, and the last poll
    EXPECT_EQ(writes.size(), 30u * 25 + 1);
}

TEST_F(IrDATransport, StartIsRebuiltWhenTheSecondChanges) {
    modGlobal.StartSettings.StartNow = true;
    clock.SetNow(QDateTime(QDate(2024, 5, 14), QTime(10, 0, 0, 500)));
    std::vector<std::string> times;
    line.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write& w) {
        times.push_back(Hex(w.Bytes.substr(4, 6)));
        if (times.front() != times.back())
            l.Deliver(replies::Reply(kId, ReplyCode::Start));
        else
            l.Deliver(std::string(3, '\x7A')); // a piece of an answer to the old frame
    });
    EXPECT_EQ(transport.Command(id, Cmd::Start, 6, "14"), replies::Reply(kId, ReplyCode::Start));
    ASSERT_GE(times.size(), 2u);
    EXPECT_EQ(times.front(), "140524100000");
    EXPECT_EQ(times.back(), "140524100001");
    const std::string last = line.Writes().back().Bytes;
    EXPECT_EQ(Hex(last.substr(last.size() - 3, 1)), "14") << "the caller's parameters end the block";
    EXPECT_GE(line.Discards(), 2); // at the start and at the rebuild
}

TEST_F(IrDATransport, SetNameSendsFifteenCharactersCuttingLongerNames) {
    AnswerWith(ReplyCode::SetName);
    EXPECT_FALSE(transport.Command(id, Cmd::SetName, 6, "A name far too long for a logger").empty());
    EXPECT_EQ(line.Writes().back().Bytes.substr(4, 15), "A name far too ");
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(IrDATransport, IndexesWithoutACommandSendNothing) {
    for (int32_t cmd : {1, 16, 19, 22, -1, 182, 186, 187})
        EXPECT_EQ(transport.Command(id, cmd, 6, ""), "") << cmd;
    EXPECT_TRUE(line.Writes().empty());
}

TEST_F(IrDATransport, AWriteErrorFailsTheCommandWithTheErrorBox) {
    line.OnWrite([](ScriptedLine&, const ScriptedLine::Write&) {
        throw platform::SerialPortError(platform::SerialFailure::IoError, "write failed");
    });
    EXPECT_EQ(transport.Command(id, Cmd::ReadStatus, 22, ""), "");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("27"))) << boxes.Shown()[0].text.toStdString();
}

TEST_F(IrDATransport, CancelEndsTheWaitAtOnce) {
    clock.OnProcessEvents([&] { modGlobal.CancelFlag = clock.Elapsed() >= 200ms; });
    EXPECT_EQ(transport.Command(id, Cmd::ReadStatus, 22, ""), "");
    EXPECT_LT(clock.Elapsed(), 300ms);
}

TEST_F(IrDATransport, ProgressIsTheShareOfTheTimeOutUsed) {
    std::vector<int> percents;
    transport.ChangeWorkStatus = [&](const QString& Text, int32_t Status, uint8_t Percent) {
        EXPECT_EQ(Text, id);
        EXPECT_EQ(Status, 2);
        percents.push_back(Percent);
    };
    transport.Command(id, Cmd::ReadStatus, 22, "");
    ASSERT_EQ(percents.size(), 601u);
    EXPECT_EQ(percents[29], 5); // counter 300 of 6000
    EXPECT_EQ(percents.back(), 100);
}

} // namespace

namespace {

TEST_F(IrDATransport, TheDumpEndsAfterTheSilenceAndHoldsEveryByte) {
    const std::string stream(5000, '\x33');
    line.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write&) {
        if (l.Writes().size() > 1)
            return;
        l.Deliver(stream.substr(0, 2000), std::chrono::milliseconds(100));
        l.Deliver(stream.substr(2000), std::chrono::milliseconds(900));
    });
    const std::string path = transport.Command(id, Cmd::ReadMemory, 0, "");
    EXPECT_EQ(QString::fromStdString(path), temp.filePath(QStringLiteral("7A0012.tmp")));
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().toStdString() == stream);
    EXPECT_EQ(line.Writes().size(), 2u) << "at 0 and 50 ms until the first bytes came";
}

TEST_F(IrDATransport, ACancelledDumpKeepsTheBytesAndReturnsThePath) {
    std::optional<std::chrono::milliseconds> requested;
    line.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write& written) {
        if (l.Writes().size() > 1)
            return;
        requested = written.At;
        l.Deliver(std::string(700, '\x01'), std::chrono::milliseconds(5));
        l.Deliver(std::string(700, '\x02'), std::chrono::milliseconds(5000));
    });
    clock.OnProcessEvents(
        [&] { modGlobal.CancelFlag = requested && clock.Elapsed() >= *requested + 1000ms; });
    const std::string path = transport.Command(id, Cmd::ReadMemory, 0, "");
    ASSERT_FALSE(path.empty());
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().toStdString() == std::string(700, '\x01'));
    EXPECT_LT(clock.Elapsed(), *requested + 1100ms) << "no run-out after a cancel";
}

// A logger that went on sending an earlier dump after its transfer ended (the
// read-out did not accept that dump): the request waits for the end silence,
// so the tail never starts the new dump.
TEST_F(IrDATransport, TheDumpRequestWaitsUntilAnEarlierDumpHasEnded) {
    transport.DumpChecked(false);
    for (int k = 0; k < 30; ++k)
        line.Deliver(std::string(100, '\x44'), std::chrono::milliseconds(100 * k));
    const std::string dump(300, '\x33');
    line.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write&) {
        if (l.Writes().size() == 1)
            l.Deliver(dump, 20ms);
    });
    const std::string path = transport.Command(id, Cmd::ReadMemory, 0, "");
    ASSERT_FALSE(path.empty());
    ASSERT_FALSE(line.Writes().empty());
    EXPECT_GE(line.Writes()[0].At, 2900ms + 2000ms) << "the last of the tail, then the end silence";
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().toStdString() == dump);
}

TEST_F(IrDATransport, ALineThatNeverFallsQuietGetsNoDumpRequest) {
    transport.DumpChecked(false);
    for (int k = 0; k < 110; ++k) // a byte every 1900 ms, past the dump's time-out
        line.Deliver("\x44", std::chrono::milliseconds(1900 * k));
    EXPECT_EQ(transport.Command(id, Cmd::ReadMemory, 0, ""), "");
    EXPECT_TRUE(line.Writes().empty());
    EXPECT_TRUE(boxes.Shown().empty());
}

// Only a dump that did not end cleanly can leave a tail on the line: the next
// dump request on that port, to any logger and through any transport made
// later (the port closed and reopened), waits for the quiet line; a dump the
// read-out accepted, or a drain that found the line quiet, leaves it clean.
TEST(DumpLine, OnlyADumpThatDidNotEndCleanlyMakesTheNextRequestWaitForTheQuietLine) {
    struct Case {
        const char* Adapter;
        std::chrono::milliseconds EndSilence;
    };
    enum class Before { Accepted, Rejected, NoVerdict, StatusRead, NewTransport };
    struct Step {
        Before What;
        bool Waits;
    };
    // Each step's dump follows the previous one's; the first is the port's first.
    const Step steps[] = {
        {Before::Accepted, false},    // the port's first dump
        {Before::Rejected, true},     // the check refused it
        {Before::Accepted, false},    // the drain cleared the port, the dump was accepted
        {Before::NoVerdict, true},    // cut by a cancel or a time-out: the read-out took nothing
        {Before::StatusRead, true},   // not accepted; a status read in between clears nothing
        {Before::NewTransport, true}, // not accepted; the next Read's transports on the same port
        {Before::Accepted, false},
    };
    const Case cases[] = {{"RS232", 2000ms}, {"RS485", 4000ms}, {"USB infrared", 2000ms}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Adapter);
        platform::VirtualClock clock;
        platform::ScopedClock useClock(clock);
        QTemporaryDir temp;
        modGlobal = GlobalState{};
        modGlobal.AppTempPath = temp.path();
        modGlobal.WaitCount = 10;
        AddLogger(QString::fromLatin1(SerialFixture::kId));
        const std::string dumpRequest = *BuildFrame(SerialFixture::kId, CommandCode::ReadMemory);
        ScriptedLine line(clock);
        line.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write& w) {
            if (w.Bytes == dumpRequest)
                l.Deliver(std::string(120, '\x33'), 20ms);
            else
                l.Deliver(replies::Reply(SerialFixture::kId, ReplyCode::ReadStatus, std::string(16, '\x05')));
        });
        std::unique_ptr<SerialTransport> transport = Over(c.Adapter, line);
        const QString id = QString::fromLatin1(SerialFixture::kId);
        bool first = true;
        for (const Step& step : steps) {
            SCOPED_TRACE(static_cast<int>(&step - steps));
            if (!first) {
                if (step.What == Before::Accepted || step.What == Before::Rejected)
                    transport->DumpChecked(step.What == Before::Accepted);
                if (step.What == Before::StatusRead) {
                    ASSERT_FALSE(transport->Command(id, Cmd::ReadStatus, 22, "").empty());
                }
                if (step.What == Before::NewTransport)
                    transport = Over(c.Adapter, line);
            }
            first = false;
            const std::size_t writes = line.Writes().size();
            const std::chrono::milliseconds asked = clock.Elapsed();
            ASSERT_FALSE(transport->Command(id, Cmd::ReadMemory, 0, "").empty());
            ASSERT_GT(line.Writes().size(), writes);
            const std::chrono::milliseconds wait = line.Writes()[writes].At - asked;
            if (step.Waits)
                EXPECT_GE(wait, c.EndSilence);
            else
                EXPECT_LT(wait, 100ms);
        }
    }
    modGlobal = GlobalState{};
}

TEST_F(IrDATransport, ADumpWithoutAnswerLeavesAnEmptyFile) {
    QFile old(temp.filePath(QStringLiteral("7A0012.tmp")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an old dump");
    old.close();
    EXPECT_EQ(transport.Command(id, Cmd::ReadMemory, 0, ""), "");
    EXPECT_EQ(QFileInfo(old.fileName()).size(), 0);
    EXPECT_EQ(line.Writes().size(), 10000u / 50); // the request until 10000 ms of silence
}

// The search over each adapter: repeated records count once, the first ID byte
// filters (the reading device, 0xF0, is refused on the RS485 bus), and the
// search ends at the wanted number.
TEST(SerialSearch, RecordsAreFilteredCountedOnceAndStopAtTheWantedNumber) {
    struct Case {
        const char* Adapter;
        const char* Wanted;
        std::vector<std::string> Found;
    };
    const Case cases[] = {
        {"RS232", "3", {"7A0001", "F00001", "7A0002"}},
        {"RS485", "3", {"7A0001", "7A0002", "7A0003"}},
        {"RS232", "0", {"7A0001"}},
        {"RS485", "-2", {"7A0001"}},
    };
    for (const Case& c : cases) {
        platform::VirtualClock clock;
        platform::ScopedClock useClock(clock);
        modGlobal = GlobalState{};
        ScriptedLine line(clock);
        line.OnWrite([](ScriptedLine& l, const ScriptedLine::Write& w) {
            if (w.Bytes.size() != 6)
                return;
            std::string answers = "\x01" + replies::Identity("7A0001") + replies::Identity("7A0001") +
                                  replies::Identity("500001") +
                                  replies::WithBadCrc(replies::Identity("7A0009")) +
                                  replies::Identity("F00001") + replies::Identity("7A0002") +
                                  replies::Identity("910001") + replies::Identity("7A0003");
            l.Deliver(answers, std::chrono::milliseconds(5));
        });
        const std::unique_ptr<SerialTransport> transport = Over(c.Adapter, line);
        std::vector<int16_t> counts;
        transport->ChangeGetLoggerArrayCount = [&](int16_t Count) { counts.push_back(Count); };
        std::string expected;
        for (const std::string& found : c.Found)
            expected += replies::Identity(found);
        EXPECT_EQ(StrToHex(transport->Command(QString::fromLatin1(c.Wanted), Cmd::Search, 9, "")),
                  StrToHex(expected))
            << c.Adapter << " " << c.Wanted;
        EXPECT_EQ(counts.size(), c.Found.size());
        EXPECT_LT(clock.Elapsed(), std::chrono::milliseconds(100)) << "ends at the wanted number";
    }
    modGlobal = GlobalState{};
}

TEST(SerialSearch, TooFewLoggersEndAtTheTimeOutWithThoseFound) {
    platform::VirtualClock clock;
    platform::ScopedClock useClock(clock);
    modGlobal = GlobalState{};
    ScriptedLine line(clock);
    line.OnWrite([](ScriptedLine& l, const ScriptedLine::Write& w) {
        if (w.Bytes.size() == 4)
            l.Deliver(replies::Identity("7A0001") + replies::Identity("7A0002"));
    });
    clsIrDA transport(line);
    EXPECT_EQ(transport.Command(QStringLiteral("3"), Cmd::Search, 9, "").size(), 18u);
    EXPECT_GE(clock.Elapsed(), std::chrono::milliseconds(300000));
}

} // namespace
