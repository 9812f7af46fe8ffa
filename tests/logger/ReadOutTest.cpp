// The read-out on dump files that a test makes from simulated loggers'
// memories: the block check, the attempts, the messages and the file.

#include "LoggerFixture.h"

#include "comm/CommandTable.h"
#include "comm/clsCRC.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "core/Mv2Header.h"
#include "core/Rounding.h"
#include "core/SeriesValues.h"
#include "data/clsFileWork.h"
#include "logger/ReadOut.h"
#include "sim/MemoryLayout.h"
#include "sim/SensorPatterns.h"
#include "sim/TemperaturePattern.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <unistd.h>

namespace {

// Runs a read-out against simulated loggers whose memory dumps reach the program as files. A
// search fills the records from the simulated status replies, the records are marked, and running
// the jobs asks for the memory. The fixture intercepts that request, counts it, alters or replaces
// the dump and hands back a file path. The tests then compare the number of transfers, the
// messages, the record and the measurement file with the simulated memory. Loggers have to be
// added before the search, and a replaced dump or status takes effect from the next request on.
const QDateTime kNow(QDate(2026, 2, 3), QTime(7, 5, 9));

// Puts the blocks end to end without separators, so for type 4.1 block n starts at byte 12 * n of
// the dump; the tests use that to aim their damage.
std::string Joined(const std::vector<std::string>& blocks) {
    std::string dump;
    for (const auto& b : blocks)
        dump += b;
    return dump;
}

// A file that can't be opened gives an empty string. Cutting the header off that with substr
// throws, so a missing file fails the test instead of comparing as equal.
std::string FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Search and status go to the simulated loggers, while the memory request is served here from the
// logger's own blocks. The folders, simIndex, transfers, damage and dumpInstead are members that
// SetUp and TearDown leave as they are. A test that runs several rounds in one body therefore
// resets by hand what the next round depends on.
struct ReadOut : LoggerFixture {
    QTemporaryDir temp;
    QTemporaryDir data;
    // Position of each simulated logger by ID, equal to the order of the AddSim calls.
    std::map<QString, std::size_t> simIndex;
    // Turns the logger's whole dump into the bytes that arrive. It runs once per transfer, so a
    // test can also use it to act while the memory is coming.
    std::function<std::string(std::string)> damage = [](std::string dump) { return dump; };
    std::optional<std::string> dumpInstead; // sent in place of the logger's own dump
    // Memory requests so far, which equals the attempts of the read-out when one logger is read.
    int transfers = 0;

    void SetUp() override {
        LoggerFixture::SetUp();
        modGlobal.AppTempPath = temp.path();
        modGlobal.AppMVLPath = data.path();
        clock.SetNow(kNow);
        loggers->Intercept = [this](const QString& id, int32_t cmd,
                                    const std::string&) -> std::optional<std::string> {
            // Declining the other commands lets the simulated logger answer them.
            if (cmd != comm::Cmd::ReadMemory)
                return std::nullopt;
            // Counted before damage runs, so damage sees the number of the current transfer,
            // starting at 1.
            ++transfers;
            // With dumpInstead set, neither the simulated logger nor damage is consulted.
            const std::string dump = dumpInstead ? *dumpInstead : damage(Joined(Sim(id).Dump()));
            const QString path = QDir(temp.path()).filePath(id + QStringLiteral(".tmp"));
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(dump.data(), static_cast<qint64>(dump.size()));
            // The reply to a memory request is the path of the dump and not its bytes. The file
            // object closes on return, so the content is complete when the caller opens it.
            return path.toStdString();
        };
    }
    sim::SimLogger& Sim(const QString& id) { return loggers->Logger(simIndex.at(id)); }
    void AddSim(sim::SimLoggerSetup setup) {
        // The right side of an assignment is evaluated first, so size() is taken before the new
        // key is inserted: the first logger gets 0, the second 1. Adding an ID again without
        // clearing the map would give it a position that doesn't match the loggers.
        simIndex[QString::fromStdString(setup.LoggerID)] = simIndex.size();
        loggers->Add(std::move(setup));
    }
    // Finds the simulated loggers by a search and marks each for a read-out.
    void SearchAndMark() {
        // The number in the search code is the count of simulated loggers, LgCo1 for a single one.
        Act(LoggerActionCode::Search, QStringLiteral("LgCo%1").arg(simIndex.size()));
        for (LoggerRecord& r : modGlobal.Loggers)
            r.Job = LoggerJob::JobReadOut;
    }
    // A record made by hand, for the types the search does not identify here.
    int16_t Marked(const char* id, float type, int32_t dataStart, std::string marker, int32_t memoryKb) {
        const int16_t index = AddLogger(QString::fromLatin1(id));
        LoggerRecord& r = Record(index);
        // These are the fields a search would otherwise have filled in: where the samples start,
        // which bytes end them and how large the memory is.
        r.LoggerVersion = type;
        r.DataStart = dataStart;
        r.EndMarker = std::move(marker);
        r.MemorySize = memoryKb;
        r.Job = LoggerJob::JobReadOut;
        return index;
    }
    int16_t IndexOf(const char* id) { return FindLogger(QString::fromLatin1(id), 0, 0); }
    // Hidden files are listed too, so a leftover under a dot name would also break the checks for
    // an empty folder. The list comes sorted by name, which the comparison of two file names
    // relies on.
    QStringList DataFiles() const { return QDir(data.path()).entryList(QDir::Files | QDir::Hidden); }
    // The messages shown since the count given.
    std::vector<platform::MessageRequest> ShownSince(std::size_t count) const {
        // The count must come from Shown().size() with no Clear() in between, otherwise the start
        // would lie past the end.
        return {boxes.Shown().begin() + static_cast<std::ptrdiff_t>(count), boxes.Shown().end()};
    }
    // Exactly one message, with the give-up text and style. A message per attempt would fail this
    // as surely as none at all.
    bool GaveUpOnce(std::size_t since = 0) const {
        const auto shown = ShownSince(since);
        return shown.size() == 1 && shown[0].text == LangText(324) &&
               shown[0].style == platform::MsgBoxStyle::Exclamation;
    }
};

// A setup without a memory image of its own; the caller sets one or replaces the dump.
sim::SimLoggerSetup Plain(const char* id, float type, uint8_t memoryKb = 32) {
    sim::SimLoggerSetup setup;
    setup.LoggerID = id;
    setup.TypeCode = type;
    setup.MemorySizeKb = memoryKb;
    return setup;
}

// Two-byte samples from address 48 on, so sample k lies at 48 + 2 * k and the 500 samples fill 48
// to 1047. The fixed start keeps the image the same from run to run.
sim::SimLoggerSetup Pattern41(const char* id, QDateTime start = QDateTime(QDate(2024, 5, 13), QTime(8, 0))) {
    sim::TemperaturePattern pattern;
    pattern.Start = start;
    pattern.Samples = 500;
    return sim::PatternLogger(id, 4.1f, pattern);
}

TEST_F(ReadOut, StrayBytesAreSkippedAndTheImageFollowsTheHeader) {
    // The first sample is set to kNow so that the time bytes in the file header can be compared
    // with known numbers.
    AddSim(Pattern41("7A0041", kNow));
    damage = [](std::string dump) { return std::string("\x01\x02\x03", 3) + dump; };
    SearchAndMark();
    std::map<int32_t, std::vector<uint8_t>> steps; // the block check (19) and the conversion (16)
    // Only steps reported under the logger's ID are collected, which keeps other status texts out
    // of the lists.
    logger->ChangeWorkStatus = [&](const QString& Text, int32_t Status, uint8_t Percent) {
        if ((Status == 19 || Status == 16) && Text == QStringLiteral("7A0041"))
            steps[Status].push_back(Percent);
    };
    const LoggerReply reply = Act(LoggerActionCode::RunJobs);
    EXPECT_FALSE(reply.Failed);
    for (const int32_t status : {19, 16}) {
        // Looking up a status that was never reported creates an empty list, so this must stop the
        // test before back() is called on it.
        ASSERT_FALSE(steps[status].empty()) << status;
        EXPECT_EQ(steps[status].back(), 100) << status;
    }
    const LoggerRecord& r = Record(IndexOf("7A0041"));
    EXPECT_EQ(r.State, LoggerState::StateRead);
    // The name is the ID and the read-out time as day, month, year, hour, minute, second: 03 02 26
    // 07 05 09.
    EXPECT_EQ(r.DataFile, QDir(data.path()).filePath(QStringLiteral("7A0041(030226070509).mv2")));
    const std::string file = FileBytes(r.DataFile);
    // substr throws when it starts past the end, so the length is settled first.
    ASSERT_GT(file.size(), MeasurementFile::Mv2HeaderLength);
    // The explicit lengths keep the zero byte of the ID in the expected string; a plain literal
    // would end there.
    EXPECT_EQ(file.substr(0, 6), std::string("\x7A\x00\x41\x41\xFF\xFF", 6));
    // Hour, minute, second, day, month, then the year in two bytes, high one first: 0x07EA is
    // 2026.
    EXPECT_EQ(file.substr(6, 7), std::string("\x07\x05\x09\x03\x02\x07\xEA", 7)) << "first sample time";
    const std::string image = file.substr(MeasurementFile::Mv2HeaderLength);
    const std::string memory = Sim(QStringLiteral("7A0041")).Memory();
    // Comparing only as many bytes as the image has would accept a short or even an empty image,
    // so the length check on the next line belongs to it.
    EXPECT_EQ(image, memory.substr(0, image.size()));
    EXPECT_GT(image.size(), Sim(QStringLiteral("7A0041")).EndOfData()) << "reaches the end marker";
    EXPECT_TRUE(QFile::exists(QDir(temp.path()).filePath(QStringLiteral("7A0041.tmp")))) << "the dump stays";
    EXPECT_EQ(transfers, 1);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ReadOut, AnIncompleteImageIsTriedThreeTimesThenGivenUpWithoutAFile) {
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
    };
    const std::vector<Case> cases = {
        {"bad block in the middle",
         [](std::string d) {
             // Byte 3 of block 20, offset 243 in the dump. XOR with a non-zero value changes the
             // byte whatever it held before.
             d[12 * 20 + 3] ^= 0x55;
             return d;
         }},
        {"last block cut",
         [](std::string d) {
             // Leaves 7 of the last block's 12 bytes.
             d.resize(d.size() - 5);
             return d;
         }},
        {"less than a block", [](std::string d) { return d.substr(0, 11); }},
    };
    AddSim(Pattern41("7A0041"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        damage = c.damage;
        transfers = 0;
        SearchAndMark();
        Record(0).DataFile = QStringLiteral("earlier.mv2");
        const std::size_t before = boxes.Shown().size();
        const LoggerReply reply = Act(LoggerActionCode::RunJobs);
        EXPECT_TRUE(reply.Failed);
        // Three attempts is the limit, and the message comes after the last of them.
        EXPECT_EQ(transfers, 3);
        EXPECT_TRUE(GaveUpOnce(before));
        EXPECT_EQ(Record(0).StatusColor, LoggerColor::Red);
        EXPECT_EQ(Record(0).DataFile, QStringLiteral("earlier.mv2"));
        EXPECT_TRUE(DataFiles().isEmpty());
    }
}

// Two-byte samples that hold the marker byte alone: a low byte 0xFF, and
// readings of -0.5 °C (high byte 0xFF) as a freezer records them all day.
TEST_F(ReadOut, AMarkerByteInTwoByteSamplesIsNoEndOfTheData) {
    const struct {
        const char* name;
        std::string samples;
    } cases[] = {{"low byte 0xFF", std::string("\x14\xFF\x15\x02\x14\xFF\x15\x02", 8)},
                 {"-0.5 °C", std::string("\xFF\x80\xFF\x80\xFF\x80\xFF\x80", 8)}};
    // Sample 10, address 68. The eight bytes replace samples 10 to 13, and in neither case do two
    // 0xFF bytes stand side by side.
    constexpr std::size_t kSamplesAt = 48 + 2 * 10;
    constexpr std::size_t kDamagedBlock = 20; // after the samples, long before the marker
    for (const auto& c : cases) {
        // The whole dump shows that the image isn't cut at the lone 0xFF. The damaged one shows
        // that blocks behind it are still checked: a reader that took address 69 for the end would
        // accept the dump on the first try.
        for (const bool damaged : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (damaged ? ", damaged" : ", whole"));
            SetUp();
            sim::SimLoggerSetup setup = Pattern41("7A0041");
            // The same number of bytes goes out as comes in, so nothing behind the samples moves.
            setup.Image.replace(kSamplesAt, c.samples.size(), c.samples);
            AddSim(setup);
            damage = [damaged](std::string d) {
                if (damaged)
                    d[12 * kDamagedBlock + 3] ^= 0x55;
                return d;
            };
            SearchAndMark();
            const sim::SimLogger& sim = Sim(QStringLiteral("7A0041"));
            // Damage behind the end marker doesn't cause another attempt, so the damaged block has
            // to lie within the data for this test to mean anything.
            ASSERT_GT(sim.EndOfData(), 12 * kDamagedBlock) << "the simulator plays the whole memory";
            const std::size_t before = boxes.Shown().size();
            EXPECT_EQ(Act(LoggerActionCode::RunJobs).Failed, damaged);
            if (damaged) {
                EXPECT_EQ(transfers, 3) << "read again";
                EXPECT_TRUE(GaveUpOnce(before));
                EXPECT_TRUE(DataFiles().isEmpty());
            } else {
                EXPECT_EQ(transfers, 1);
                EXPECT_TRUE(ShownSince(before).empty());
                const std::string image =
                    FileBytes(Record(0).DataFile).substr(MeasurementFile::Mv2HeaderLength);
                EXPECT_EQ(image, sim.Memory().substr(0, image.size()));
                // The marker's two bytes lie at EndOfData() and the address after it, so the image
                // must be at least two bytes longer than the data.
                EXPECT_GT(image.size(), sim.EndOfData() + 1) << "through the marker";
            }
            TearDown();
            // A logger added in the next round has to get position 0 again, and the file of the
            // whole dump has to go before the damaged round expects an empty folder.
            simIndex.clear();
            transfers = 0;
            for (const QString& file : DataFiles())
                QFile::remove(QDir(data.path()).filePath(file));
        }
    }
}

// Opening a file as the main window would, without one.
class NoWindow final : public MainWindowHooks {
public:
    // The hooks can stay empty because the test reads the reopened series from the record and not
    // from a view.
    void SetAutoUpdate(View, bool) override {}
    void RefreshGraph() override {}
    void CreateValue(int16_t) override {}
    void CheckLegendRow(int16_t) override {}
};

TEST_F(ReadOut, AType42SeriesIsTheSeriesOfItsFileReopened) {
    sim::TemperaturePattern pattern;
    pattern.Samples = 300;
    sim::SimLoggerSetup setup = sim::PatternLogger("7A0042", 4.2f, pattern);
    const std::string calibration{'\x80', '\x40', '\x02'}; // -0.25 °C, two decimals
    // Three calibration bytes and their CRC go into the five bytes from 0x26 on. The CRC is
    // computed here because the calibration bytes differ from those the pattern wrote.
    setup.Image.replace(0x26, 5, calibration + clsCRC().GetCRC(calibration));
    AddSim(setup);
    SearchAndMark();
    ASSERT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    // A copy, since ClearLoggers() below removes the record while its values are still needed for
    // the comparison.
    const LoggerRecord readOut = Record(0);
    EXPECT_EQ(readOut.NumberFormat, QStringLiteral("0.00"));
    // The same pattern built again gives the values before calibration. The read-out must show
    // them shifted and rounded, so a generated 20.5 is expected as 20.25.
    const std::vector<double> generated =
        sim::BuildTemperatureImage(pattern, 4.2f, setup.Image.size(), setup.EndMarkerByte).Values;
    ASSERT_EQ(readOut.Series.Values.size(), generated.size());
    for (std::size_t k = 0; k < generated.size(); ++k)
        EXPECT_EQ(readOut.Series.Values[k], RoundHalfAwayFromZero(generated[k] - 0.25, 2)) << k;

    // With the read-out's record gone, the last record can only come from opening the file.
    ClearLoggers();
    NoWindow window;
    clsFileWork files(window);
    QString opened;
    files.OpenFile({readOut.DataFile}, opened);
    ASSERT_EQ(opened, QStringLiteral("True"));
    const LoggerRecord& reopened = Record(GetLastLoggerIndex());
    EXPECT_EQ(reopened.NumberFormat, readOut.NumberFormat);
    EXPECT_EQ(reopened.Series.Times, readOut.Series.Times);
    EXPECT_EQ(reopened.Series.Values, readOut.Series.Values);
}

// The dump of an attempt that is only the tail of an earlier dump (the logger
// went on sending after that transfer had ended).
TEST_F(ReadOut, AnEarlierDumpsTailIsAnIncompleteAttempt) {
    // The round with three tails goes first because it expects an empty folder, while the round
    // with one tail writes a file there.
    for (const int tails : {3, 1}) {
        SCOPED_TRACE(tails == 1 ? "then the logger's own dump" : "three times");
        SetUp();
        AddSim(Pattern41("7A0041"));
        // Leaves out the first 40 blocks, so the dump starts with intact blocks from the middle of
        // the memory. With tails at 1, transfer 1 is cut and transfer 2 is whole.
        damage = [&](std::string d) { return transfers <= tails ? d.substr(12 * 40) : d; };
        SearchAndMark();
        const std::size_t before = boxes.Shown().size();
        EXPECT_EQ(Act(LoggerActionCode::RunJobs).Failed, tails == 3);
        EXPECT_EQ(transfers, tails == 1 ? 2 : 3);
        if (tails == 3) {
            EXPECT_TRUE(GaveUpOnce(before));
            EXPECT_TRUE(DataFiles().isEmpty());
        } else {
            EXPECT_TRUE(ShownSince(before).empty());
            const std::string image = FileBytes(Record(0).DataFile).substr(MeasurementFile::Mv2HeaderLength);
            EXPECT_EQ(image, Sim(QStringLiteral("7A0041")).Memory().substr(0, image.size()));
        }
        TearDown();
        simIndex.clear();
        transfers = 0;
    }
}

TEST_F(ReadOut, ACancelDuringTheTransferEndsWithoutMessageOrFile) {
    // A whole image shows that a cancel prevents the file even when there is nothing to repeat.
    // Three blocks alone would normally lead to another attempt, and the single transfer shows
    // that the cancel ends the attempts as well.
    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete image" : "incomplete image");
        SetUp();
        AddSim(Pattern41("7A0041"));
        damage = [complete](std::string d) {
            modGlobal.CancelFlag = true; // the Cancel button, pressed while the memory comes
            return complete ? d : d.substr(0, 12 * 3);
        };
        SearchAndMark();
        EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
        EXPECT_EQ(transfers, 1);
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_TRUE(DataFiles().isEmpty());
        TearDown();
        simIndex.clear();
        transfers = 0;
    }
}

TEST_F(ReadOut, BytesAfterTheMarkerBlockDoNotSpoilTheFile) {
    AddSim(Pattern41("7A0041"));
    // One block's length of junk and three loose bytes, so neither a bad block nor a partial one
    // behind the marker may cost another attempt.
    damage = [](std::string d) { return d + std::string(12, '\x5A') + "xyz"; };
    SearchAndMark();
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_EQ(DataFiles().size(), 1);
    EXPECT_EQ(transfers, 1);
}

TEST_F(ReadOut, ALoggerWithoutDataIsNotTransferred) {
    sim::SimLoggerSetup empty = Pattern41("7A0041");
    empty.Image.resize(48); // the settings only: the samples' first byte is erased
    AddSim(empty);
    SearchAndMark();
    // Makes sure the search identified the type, so that the failure below comes from the empty
    // memory and not from an unknown logger.
    ASSERT_EQ(Record(0).LoggerVersion, LoggerType::V41);
    EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_EQ(Record(0).MemoryUsed, 0);
    // The status alone settles it: the job fails without a memory request and without a message.
    EXPECT_EQ(transfers, 0);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(DataFiles().isEmpty());
}

TEST_F(ReadOut, ASwitchedOffLoggerWritesNoFile) {
    sim::SimLoggerSetup off = Pattern41("7A0041");
    off.SwitchedOff = true;
    AddSim(off);
    SearchAndMark();
    EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_EQ(Record(0).State, LoggerState::StateSwitchedOff);
    EXPECT_TRUE(DataFiles().isEmpty());
    EXPECT_TRUE(boxes.Shown().empty());
}

// Found recording, then switched off a sample later: the switched-off status
// carries no memory pointer, so the level of the search is no end to check.
TEST_F(ReadOut, ALoggerSwitchedOffSinceTheSearchIsNotReadWithoutAMessage) {
    AddSim(Pattern41("7A0041"));
    SearchAndMark();
    sim::TemperaturePattern oneMore;
    oneMore.Start = QDateTime(QDate(2024, 5, 13), QTime(8, 0));
    // One sample more than the search saw, so the data ends two bytes after the level known from
    // the search. Holding the image against that old level would lead to more attempts and a
    // message.
    oneMore.Samples = 501;
    sim::SimLoggerSetup offLater = sim::PatternLogger("7A0041", 4.1f, oneMore);
    offLater.SwitchedOff = true;
    sim::SimLogger off(offLater);
    dumpInstead = Joined(off.Dump());
    // The fixture's handler is kept and called for everything but the status, so the dump and the
    // transfer count work as before.
    const auto transfer = loggers->Intercept;
    // Installed after the search, which still has to find the logger recording.
    loggers->Intercept = [&](const QString& id, int32_t cmd,
                             const std::string& params) -> std::optional<std::string> {
        if (cmd != comm::Cmd::ReadStatus)
            return transfer(id, cmd, params);
        sim::SimFrame frame;
        frame.IdBytes = Bytes(id.toStdString().c_str());
        frame.Code = comm::CommandCode::ReadStatus;
        return off.Answer(frame).value_or("");
    };
    EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_EQ(Record(0).State, LoggerState::StateSwitchedOff);
    EXPECT_EQ(transfers, 1);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(DataFiles().isEmpty());
}

// The status tells of data; only the image read afterwards says otherwise. An
// image whose end of data lies before the status's memory pointer is no whole
// image: it is read again, and given up with the message.
TEST_F(ReadOut, AnImageTheConverterFindsSwitchedOffOrEmptyWritesNoFile) {
    const sim::SimLoggerSetup running = Pattern41("7A0041");
    sim::SimLoggerSetup switchedOff = running;
    // Overwrites three bytes of the settings; the samples and the end marker stay, so the image is
    // complete and one transfer is enough.
    switchedOff.Image.replace(6, 3, "\xFF\xFF\xFF");
    sim::SimLoggerSetup noSample = running;
    noSample.Image.resize(48);
    const struct {
        const char* name;
        sim::SimLoggerSetup image;
        LoggerState state;
        int transfers;
        std::size_t boxes;
    } cases[] = {{"switched off", switchedOff, LoggerState::StateSwitchedOff, 1, 0},
                 {"no sample, its end before the pointer", noSample, LoggerState::StateFound, 3, 1}};
    // The search and the status come from the running logger in both cases; only the memory is
    // exchanged through dumpInstead.
    AddSim(running);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case because the expected number of messages is compared with the whole
        // list.
        boxes.Clear();
        dumpInstead = Joined(sim::SimLogger(c.image).Dump());
        SearchAndMark();
        EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
        EXPECT_EQ(Record(0).State, c.state);
        EXPECT_EQ(transfers, c.transfers);
        EXPECT_TRUE(DataFiles().isEmpty());
        EXPECT_EQ(boxes.Shown().size(), c.boxes);
        transfers = 0;
    }
}

TEST_F(ReadOut, AStateFromAnEarlierSearchDoesNotStopALaterReadOut) {
    // Found started but before its first sample, read out once it has recorded.
    sim::SimLoggerSetup notYet = Pattern41("7A0041");
    // The settings without a sample, from which the first search gets its status.
    notYet.Image.resize(48);
    sim::SimLogger before(notYet);
    AddSim(Pattern41("7A0041"));
    bool early = true;
    const auto transfer = loggers->Intercept;
    loggers->Intercept = [&](const QString& id, int32_t cmd,
                             const std::string& params) -> std::optional<std::string> {
        // While early holds, the status comes from the logger without samples; afterwards requests
        // go to the one that has recorded.
        if (early && cmd == comm::Cmd::ReadStatus) {
            sim::SimFrame frame;
            frame.IdBytes = Bytes(id.toStdString().c_str());
            frame.Code = comm::CommandCode::ReadStatus;
            return before.Answer(frame).value_or("");
        }
        return transfer(id, cmd, params);
    };
    Act(LoggerActionCode::Search, QStringLiteral("LgCo1"));
    // Without this state left by the first search, the second read-out would prove nothing.
    ASSERT_EQ(Record(0).State, LoggerState::StateNoProgram);
    early = false;
    SearchAndMark();
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_EQ(transfers, 1);
    EXPECT_EQ(DataFiles().size(), 1);
    EXPECT_EQ(Record(0).State, LoggerState::StateRead);
}

TEST_F(ReadOut, AFirmwareWithoutConverterIsNamedAfterTheTransfer) {
    AddSim(Plain("7A0091", 9.1f, 1));
    const int16_t index = Marked("7A0091", LoggerType::V91, 17, "\xFF\xFF", 1);
    EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
    // The dump itself is accepted, so there is no second attempt: what lacks is a converter for
    // the type, and another transfer wouldn't change that.
    EXPECT_EQ(transfers, 1);
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Shown()[0].text, LangText(180) + QStringLiteral(" 9.1 ") + LangText(181));
    EXPECT_EQ(boxes.Shown()[0].style, platform::MsgBoxStyle::Information);
    EXPECT_EQ(Record(index).StatusColor, LoggerColor::Red);
}

TEST_F(ReadOut, TwoMarkerBytesAreNeededWhereTheTypeEndsWithTwo) {
    // 8.1 ends with the marker twice; its image holds it only once in a row.
    sim::SimLoggerSetup logger81 = Plain("7A0081", 8.1f);
    logger81.Image = std::string(200, '\x11'); // its status tells of data
    AddSim(logger81);
    std::string memory(256, '\x11');
    // From address 100 on the bytes alternate between 0xFF and 0x11, so an end check that is
    // content with one marker byte would stop at 100 and accept the image.
    for (std::size_t i = 100; i < memory.size(); i += 2)
        memory[i] = '\xFF';
    std::string dump;
    // 256 bytes in steps of 8 make 32 blocks, each encoded with the ID and its own address, so the
    // blocks are valid and only the missing double marker is at fault.
    for (std::size_t a = 0; a < memory.size(); a += 8)
        dump += sim::EncodeBlock(8.1f, Bytes("7A0081"), a, memory.substr(a, 8));
    dumpInstead = dump;
    Marked("7A0081", LoggerType::V81, 81, "\xFF\xFF", 32);
    EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_EQ(transfers, 3);
    EXPECT_TRUE(GaveUpOnce());
}

// The read-outs of a calibration: no file, the raw readings of the sensor.
TEST_F(ReadOut, WithoutAFileTypes50And61GiveRawReadings) {
    AddSim(*sim::SensorLogger("7A0050", 5.0f, 32));
    AddSim(*sim::SensorLogger("7A0061", 6.1f, 32));
    SearchAndMark();
    const auto byte = [this](const char* id, std::size_t address) {
        // The cast matters because char may be signed: 0xF0 would otherwise enter the sums as -16
        // instead of 240.
        return static_cast<uint8_t>(Sim(QString::fromLatin1(id)).Memory().at(address));
    };
    const int16_t humidity = IndexOf("7A0050");
    // Before :: the compiler looks only for namespaces and types, so logger::ReadOut is the
    // function although the fixture has a member called logger. The last argument, true, asks for
    // the read-out without a file.
    ASSERT_TRUE(logger::ReadOut(*logger, humidity, true));
    EXPECT_EQ(Record(humidity).Series.Values.at(0), byte("7A0050", 48) - 11);

    const int16_t machine = IndexOf("7A0061");
    const LoggerRecord& r = Record(machine);
    ASSERT_EQ(r.ChannelSet, 3);
    ASSERT_TRUE(logger::ReadOut(*logger, machine, true));
    // High byte first: 0x01 0x2C gives 1 * 256 + 44 = 300.
    const auto count = [&](std::size_t address) {
        return byte("7A0061", address) * 256 + byte("7A0061", address + 1);
    };
    using SeriesValues::RawCalibrationChannels;
    // Channels 0 and 1 carry their correction from CalValues, channel 2 is the bare count. In
    // memory the third channel lies between the other two, at 66.
    EXPECT_EQ(SeriesValues::Value(r.Series, RawCalibrationChannels, 0, 0), count(64) + r.CalValues.at(0));
    EXPECT_EQ(SeriesValues::Value(r.Series, RawCalibrationChannels, 0, 1), count(68) + r.CalValues.at(1));
    EXPECT_EQ(SeriesValues::Value(r.Series, RawCalibrationChannels, 0, 2), count(66));
    const QDateTime dayAgo = kNow.addDays(-1);
    EXPECT_EQ(r.Series.Times.at(0), OleDate::FromDateTime(dayAgo.date(), dayAgo.time()));
    EXPECT_TRUE(DataFiles().isEmpty());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ReadOut, AnIdThatIsNotSixHexDigitsMakesNoPath) {
    AddSim(Pattern41("7A0041"));
    SearchAndMark();
    // Six characters long, so a check of the length alone would let it through, and as part of a
    // path it would lead out of the folder.
    Record(0).LoggerID = QStringLiteral("../x41");
    EXPECT_FALSE(logger::ReadOut(*logger, 0, false));
    // The ID is refused before the memory is requested, not when the file is written.
    EXPECT_EQ(transfers, 0);
}

TEST_F(ReadOut, ASecondReadOutInTheSameSecondTakesTheNextSecond) {
    AddSim(Pattern41("7A0041"));
    for (int run = 0; run < 2; ++run) {
        SearchAndMark();
        EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    }
    // Both runs would use 07:05:09. The first file already has that name, so the second moves on
    // to 070510 and the first isn't overwritten.
    EXPECT_EQ(DataFiles(), (QStringList{QStringLiteral("7A0041(030226070509).mv2"),
                                        QStringLiteral("7A0041(030226070510).mv2")}));
    EXPECT_EQ(Record(0).DataFile, QDir(data.path()).filePath(QStringLiteral("7A0041(030226070510).mv2")));
}

TEST_F(ReadOut, AFailedWriteFailsTheReadOutAndKeepsDataFile) {
    // An ordinary file used as a parent folder: no directory can be created below it.
    QFile blocker(QDir(data.path()).filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString readOnly = QDir(data.path()).filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    // Permission bits don't stop root, so under such an account the read-only case would succeed
    // in writing and is left out.
    const bool rootWritesAnyway = ::access(QFile::encodeName(readOnly).constData(), W_OK) == 0;
    struct Case {
        const char* name;
        QString folder;
    };
    std::vector<Case> cases = {{"folder below a file", blocker.fileName() + QStringLiteral("/mv")}};
    if (!rootWritesAnyway)
        cases.push_back({"read-only folder", readOnly});
    AddSim(Pattern41("7A0041"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modGlobal.AppMVLPath = c.folder;
        SearchAndMark();
        Record(0).DataFile = QStringLiteral("earlier.mv2");
        const std::size_t before = boxes.Shown().size();
        EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
        EXPECT_EQ(Record(0).DataFile, QStringLiteral("earlier.mv2"));
        EXPECT_EQ(Record(0).StatusColor, LoggerColor::Red);
        const auto shown = ShownSince(before);
        ASSERT_EQ(shown.size(), 1);
        // The message has to name the file that could not be written.
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("7A0041(030226070509).mv2")))
            << shown[0].text.toStdString();
        // A failed write must not leave a partial file behind, hidden ones included.
        EXPECT_TRUE(QDir(c.folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
