// The calibration writes of the voltage loggers on simulated loggers: the
// commands they send, what the logger holds afterwards, what the settings
// read makes of it, and the refusals that leave the logger untouched.

#include "MemoryWriteFixture.h"

#include "core/LoggerTypes.h"
#include "platform/MessageBox.h"
#include "sim/SettingsAreas.h"

namespace {

const QString kId = QStringLiteral("7A0081");

// Logger() builds one simulated logger and keeps its table index, Prepare() fills the record as
// the dialog would, Calibrate() runs the job, and Trace() and Sim().Memory() show what it did.
// Logger() has to come first: index starts at -1, and Prepare() and Calibrate() reach the record
// through it.
struct Calibrate8x : MemoryWriteFixture {
    int16_t index = -1;

    // A logger of Type found by a search, as the calibration dialog sees it.
    void Logger(float Type) {
        // Tests call this once per case in a loop and Sim() takes logger 0, so the earlier logger
        // has to go before the new one is added. A reference to the earlier round's record must
        // not be used afterwards.
        ClearLoggers();
        MakeLogger(ProgramRoutines());
        boxes.Clear();
        index = Found(sim::SettingsLogger(kId.toStdString(), Type, "Pegel"));
    }
    sim::SimLogger& Sim() { return loggers->Logger(0); }
    // What the dialog sets before the calibration action.
    void Prepare(int32_t Step, std::vector<double> Values, int32_t Decimals = 2,
                 const QString& Unit = QStringLiteral("V")) {
        // CalValues holds the lower raw point, its value, the upper raw point and its value; the
        // 8.1 and 8.3 add an offset and a one-byte number, and the 8.0 has just its reference.
        // Except on the 8.0, values and offset are written multiplied by ten to the power of
        // Decimals, while raw points are written as whole numbers.
        LoggerRecord& r = Record(index);
        r.CalStep = Step;
        r.CalValues = std::move(Values);
        r.Decimals = Decimals;
        r.Unit = Unit;
    }
    LoggerReply Calibrate() { return Job(index, LoggerJob::JobCalibrate, LoggerActionCode::Calibrate); }
    // The commands sent by name, each with its parameter.
    std::vector<std::string> Trace() const {
        // The parameter of a write is its data in hex followed by a four-digit address, so
        // 0064000000000FA00030 puts eight bytes at 0x30.
        std::vector<std::string> trace;
        for (const auto& [cmd, param] : Sent()) {
            std::string line(comm::FindCommand(cmd)->Name);
            if (!param.empty())
                line += ' ' + param;
            trace.push_back(line);
        }
        return trace;
    }
    // Looks for the write command alone, so a run that connects and reads before it is refused
    // still counts as not written.
    bool Written() const {
        for (const auto& [cmd, param] : Sent())
            if (cmd == comm::Cmd::WriteData)
                return true;
        return false;
    }
    // The line break after 22 is part of the comparison, so an error 220 would not pass; a second
    // box fails the check too.
    bool ErrorBox22() const {
        return boxes.Shown().size() == 1 &&
               boxes.Shown()[0].text.startsWith(LangText(103) + QStringLiteral("22\r\n"));
    }
};

// The integer zero, kept apart from ReplyResult(false) in the expectations. The 8.0 answers zero
// even when its write succeeds, so there reply.Failed has to tell success from failure.
const ReplyResult kZero{int16_t{0}};

// The confirming search: any logger answers, then this one.
const std::vector<std::string> kConfirm = {"CmdSearch", "CmdConnect"};
// The 8.1, 8.2 and 8.3 send these before any write, even at step 7, where the typed points are
// used. The first reading may go unanswered, but the run ends if the second does.
const std::vector<std::string> kLive = {"CmdConnect", "CmdReadValue", "CmdReadValue"};

// Keeps the order of the parts, which matters because the result is compared with the trace
// command by command.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The order of the blocks depends on the type: 0028 comes second on the 8.1 and first on the other
// two, and the test of silent commands counts on that place. The comparison is exact, so callers
// pass the LoggerType constant itself.
std::vector<std::string> ReadBack(float Type) {
    if (Type == LoggerType::V82)
        return {"CmdReadBlock 0028", "CmdReadBlock 0030", "CmdReadBlock 0040"};
    if (Type == LoggerType::V83)
        return {"CmdReadBlock 0028", "CmdReadBlock 0010", "CmdReadBlock 0030", "CmdReadBlock 0040"};
    return {"CmdReadBlock 0010", "CmdReadBlock 0028", "CmdReadBlock 0030", "CmdReadBlock 0040"};
}

TEST_F(Calibrate8x, TypedValuesOf81AreWrittenInThreePiecesAndReadBack) {
    Logger(LoggerType::V81);
    // This differs from both typed points, so the written block shows that step 7 does not use the
    // live reading.
    Sim().SetRawReading(1234);
    Prepare(7, {100, 0, 4000, 10, 0, 0});
    const LoggerReply reply = Calibrate();
    EXPECT_EQ(reply.Result, ReplyResult(true));
    EXPECT_FALSE(reply.Failed);
    // The points 100 and 4000 are 0064 and 0FA0, and the value 10 with two decimals is 1000, or
    // 000003E8. The unit is padded with spaces to 562020, and the number of decimals follows as
    // the digit character 32. After that come four bytes of offset, one single byte, two bytes
    // that vary with the data before them (520B) and a closing FF.
    EXPECT_EQ(Trace(), Joined({kLive,
                               {"CmdWriteData 0064000000000FA00030", "CmdWriteData 000003E8562020320038",
                                "CmdWriteData 0000000000520BFF0040"},
                               kConfirm,
                               ReadBack(LoggerType::V81)}));
    EXPECT_EQ(Sim().Memory().substr(0x30, 24), Bytes("0064000000000FA0000003E8562020320000000000520BFF"));
    const LoggerRecord& r = Record(index);
    EXPECT_EQ(r.CalValues, (std::vector<double>{100, 0, 4000, 10, 0, 0}));
    // With both points known the calibration is complete, and the step goes back to 5, where a new
    // lower point would be taken.
    EXPECT_EQ(r.CalStep, 5);
    EXPECT_EQ(r.State, LoggerState{0});
    EXPECT_EQ(r.Job, LoggerJob::JobNone);
    EXPECT_TRUE(boxes.Shown().empty());
}

// The CmdWriteData lines of the three pieces.
std::vector<std::string> WriteLines(const std::vector<std::string>& Params) {
    std::vector<std::string> lines;
    for (const std::string& p : Params)
        lines.push_back("CmdWriteData " + p);
    return lines;
}

// One calibration and its outcome. Live is the raw reading the simulated logger reports. ReadBack
// differs from Values where the live reading replaces a typed point or where the upper point is
// still open.
struct BlockCase {
    const char* Name;
    float Type;
    int32_t Step;
    uint16_t Live;
    std::vector<double> Values;
    int32_t Decimals;
    QString Unit;
    // Three pieces of eight bytes for 0030, 0038 and 0040. The 8.2 has no offset and no single
    // byte after it, so its two varying bytes come first at 0040 and the rest is FF.
    std::vector<std::string> Writes;
    std::vector<double> ReadBack; // CalValues after the settings read
};

TEST_F(Calibrate8x, TheBlockByTypeStepAndFields) {
    const QString bar = QStringLiteral("bar");
    const QString volt = QStringLiteral("V");
    // At step 5 the live 205 (00CD) replaces the typed 7, and -5.5 with one decimal becomes -55
    // (FFFFFFC9). The decimals byte is then 11 instead of the digit 31 that step 6 writes. A block
    // with that byte reads back with 100 and 100 as the upper point and zeros behind it, although
    // 0F33 and 000000FA were written there.
    const BlockCase cases[] = {
        {"8.2: sixteen bytes",
         LoggerType::V82,
         7,
         0,
         {100, 0, 4000, 10},
         2,
         volt,
         {"0064000000000FA00030", "000003E8562020320038", "5102FFFFFFFFFFFF0040"},
         {100, 0, 4000, 10}},
        {"8.3 as 8.1",
         LoggerType::V83,
         7,
         0,
         {100, 0, 4000, 10, 0, 0},
         2,
         volt,
         {"0064000000000FA00030", "000003E8562020320038", "0000000000520BFF0040"},
         {100, 0, 4000, 10, 0, 0}},
        {"step 5 takes the live reading as the lower point",
         LoggerType::V81,
         5,
         205,
         {7, -5.5, 3891, 25, -0.3, 1},
         1,
         bar,
         {"00CDFFFFFFC90F330030", "000000FA626172110038", "FFFFFFFD019A19FF0040"},
         {205, -5.5, 100, 100, 0, 0}},
        {"any other step as 5",
         LoggerType::V81,
         0,
         205,
         {7, -5.5, 3891, 25, -0.3, 1},
         1,
         bar,
         {"00CDFFFFFFC90F330030", "000000FA626172110038", "FFFFFFFD019A19FF0040"},
         {205, -5.5, 100, 100, 0, 0}},
        {"step 6 takes the live reading as the upper point",
         LoggerType::V82,
         6,
         3891,
         {205, -5.5, 0, 25},
         1,
         bar,
         {"00CDFFFFFFC90F330030", "000000FA626172310038", "E997FFFFFFFFFFFF0040"},
         {205, -5.5, 3891, 25}},
        {"five characters of unit give three",
         LoggerType::V82,
         7,
         0,
         {100, 0, 4000, 10},
         2,
         QStringLiteral("Volts"),
         {"0064000000000FA00030", "000003E8566F6C320038", "283FFFFFFFFFFFFF0040"},
         {100, 0, 4000, 10}},
        {"an empty unit gives spaces",
         LoggerType::V82,
         7,
         0,
         {100, 0, 4000, 10},
         2,
         QString(),
         {"0064000000000FA00030", "000003E8202020320038", "34EEFFFFFFFFFFFF0040"},
         {100, 0, 4000, 10}},
        {"raw points above 32767 read back as written",
         LoggerType::V82,
         7,
         0,
         {40000, 0, 65535, 10},
         0,
         volt,
         {"9C4000000000FFFF0030", "0000000A562020300038", "D363FFFFFFFFFFFF0040"},
         {40000, 0, 65535, 10}},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Logger(c.Type);
        Sim().SetRawReading(c.Live);
        Prepare(c.Step, c.Values, c.Decimals, c.Unit);
        EXPECT_EQ(Calibrate().Result, ReplyResult(true));
        // The step changes the bytes of the writes but not the sequence of commands, so one
        // expression serves all cases.
        EXPECT_EQ(Trace(), Joined({kLive, WriteLines(c.Writes), kConfirm, ReadBack(c.Type)}));
        EXPECT_EQ(Record(index).CalValues, c.ReadBack);
        EXPECT_EQ(Record(index).Decimals, c.Decimals);
        // Volts comes back as Vol. An empty unit is written as three spaces and comes back empty,
        // so the padding is removed on reading.
        EXPECT_EQ(Record(index).Unit, c.Unit.left(3));
    }
}

// Takes one point per action. Step 5 stores the live 1000 as the lower raw point and leaves the
// record uncalibrated at step 6; step 6 stores 3000 as the upper one and completes the
// calibration. The second action builds on what the read-back of the first left in the record.
TEST_F(Calibrate8x, ThePointsMoveTheStepAndStateAndTheConverterScalesByThem) {
    Logger(LoggerType::V81);
    Sim().SetRawReading(1000);
    Prepare(5, {0, 0, 100, 100, 0, 0}, 1, QStringLiteral("m"));
    EXPECT_EQ(Calibrate().Result, ReplyResult(true));
    EXPECT_EQ(Record(index).CalStep, 6);
    EXPECT_EQ(Record(index).State, LoggerState::StateNotCalibrated);
    EXPECT_EQ(Record(index).CalValues, (std::vector<double>{1000, 0, 100, 100, 0, 0}));

    Sim().SetRawReading(3000);
    // The read-back has put 100 here. The raw upper point next to it needs no value, since step 6
    // overwrites it with the live reading.
    Record(index).CalValues[3] = 20; // the dialog's value at the upper point
    EXPECT_EQ(Calibrate().Result, ReplyResult(true));
    EXPECT_EQ(Record(index).CalStep, 5);
    EXPECT_EQ(Record(index).State, LoggerState{0});
    EXPECT_EQ(Record(index).CalValues, (std::vector<double>{1000, 0, 3000, 20, 0, 0}));

    // A read-out converts the recording by the new points.
    ASSERT_TRUE(ReadOut(index));
    const std::vector<double>& values = Record(index).Series.Values;
    // A series without values would let the loop below pass without checking anything.
    ASSERT_GT(values.size(), 10u);
    const std::string memory = Sim().Memory();
    // DataStart counts from 1, string positions from 0. Each reading takes two bytes, high byte
    // first, and the casts to uint8_t keep a byte of 80 or above from being extended as a negative
    // number.
    const std::size_t first = static_cast<std::size_t>(Record(index).DataStart) - 1;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const int raw = static_cast<uint8_t>(memory[first + 2 * k]) << 8 |
                        static_cast<uint8_t>(memory[first + 2 * k + 1]);
        // The slope is (20 - 0) / (3000 - 1000) = 0.01, so a raw 2000 stands for 10. The tolerance
        // is half a step of the one decimal, plus a little for floating-point error.
        EXPECT_NEAR(values[k], (raw - 1000) * 0.01, 0.05 + 1e-9) << k;
    }
}

TEST_F(Calibrate8x, EqualRawPointsAreRefusedWithNothingWritten) {
    struct Case {
        const char* Name;
        int32_t Step;
        std::vector<double> Values;
        std::vector<double> After;
    };
    // Equal raw points leave no slope to calculate, as their difference would be the divisor. They
    // are compared as the whole numbers to be written: 500.2 and 499.8 both become 500. The record
    // keeps the typed fractions, but at step 6 the live 812 has already replaced the typed 4000.
    const Case cases[] = {
        {"upper point at the lower one's reading", 6, {812, 0, 4000, 10, 0, 0}, {812, 0, 812, 10, 0, 0}},
        {"typed equal points", 7, {500, 0, 500, 10, 0, 0}, {500, 0, 500, 10, 0, 0}},
        {"typed points equal once whole", 7, {500.2, 0, 499.8, 10, 0, 0}, {500.2, 0, 499.8, 10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Logger(LoggerType::V81);
        const std::string before = Sim().Memory();
        Sim().SetRawReading(812);
        Prepare(c.Step, c.Values);
        const LoggerReply reply = Calibrate();
        EXPECT_EQ(reply.Result, kZero);
        EXPECT_TRUE(reply.Failed);
        // The refusal comes after the live reading, which step 6 needs for the comparison, and
        // before the first write.
        EXPECT_EQ(Trace(), kLive);
        EXPECT_EQ(Sim().Memory(), before);
        EXPECT_EQ(Record(index).CalValues, c.After);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, LangText(370));
        EXPECT_EQ(boxes.Shown()[0].style, platform::MsgBoxStyle::OkOnly | platform::MsgBoxStyle::Critical);
        EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Morvale"));
    }
}

// The reference is stored times 10000 in two bytes: 2.5 becomes 25000 (61A8) and 6.5535 becomes
// 65535 (FFFF), the largest that fits. Taken as a signed number, FFFF would read back as -0.0001.
TEST_F(Calibrate8x, ReferenceOf80IsOneBlockConfirmedBySearchAndReadBackUnsigned) {
    Logger(LoggerType::V80);
    Prepare(7, {2.5});
    LoggerReply reply = Calibrate();
    EXPECT_EQ(reply.Result, kZero);
    EXPECT_FALSE(reply.Failed);
    EXPECT_EQ(Trace(), Joined({{"CmdConnect", "CmdWriteData 61A8FFFF2654FFFF0026"}, kConfirm}));
    EXPECT_EQ(Record(index).State, LoggerState{0});

    Prepare(7, {6.5535});
    reply = Calibrate();
    EXPECT_FALSE(reply.Failed);
    // Overwritten so that the 6.5535 expected below has to come from the logger's memory and not
    // from what Prepare() left in the record.
    Record(index).CalValues = {0};
    ASSERT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
    EXPECT_EQ(Record(index).CalValues, std::vector<double>{6.5535});
}

TEST_F(Calibrate8x, ValuesTheFieldsCannotHoldRaiseTheErrorBeforeAnyWrite) {
    struct Case {
        const char* Name;
        float Type;
        int32_t Step;
        std::vector<double> Values;
        int32_t Decimals;
    };
    // The limits are those of the written fields. 6.55355 times 10000 is 65535.5 and rounds up to
    // 65536, one too many for two bytes. 21474836.48 with two decimals is 2147483648, one above
    // the signed 32-bit range, and -2147483649 is one below it. A reference of 0 is refused
    // although two bytes could hold it.
    const Case cases[] = {
        {"reference 0", LoggerType::V80, 7, {0}, 0},
        {"reference negative", LoggerType::V80, 7, {-1}, 0},
        {"reference rounding to 65536", LoggerType::V80, 7, {6.55355}, 0},
        {"scaled value beyond 32 bits", LoggerType::V81, 7, {0, 21474836.48, 4000, 10, 0, 0}, 2},
        {"scaled offset beyond 32 bits", LoggerType::V83, 7, {0, 0, 4000, 10, -2147483649.0, 0}, 0},
        {"raw point above 65535", LoggerType::V81, 7, {0, 0, 65536, 10, 0, 0}, 0},
        {"raw point below 0", LoggerType::V82, 7, {-1, 0, 4000, 10}, 0},
        {"typed value beyond at step 5", LoggerType::V81, 5, {0, 0, 4000, 1e10, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Logger(c.Type);
        const std::string before = Sim().Memory();
        Prepare(c.Step, c.Values, c.Decimals);
        const LoggerReply reply = Calibrate();
        EXPECT_TRUE(ErrorBox22());
        EXPECT_TRUE(reply.Failed);
        EXPECT_FALSE(Written());
        EXPECT_EQ(Sim().Memory(), before);
        EXPECT_EQ(Record(index).Job, LoggerJob::JobNone);
        EXPECT_EQ(Record(index).StatusColor, LoggerColor::Red);
    }
}

TEST_F(Calibrate8x, ACommandWithoutReplyEndsTheWrite) {
    // The whole run of each type on the typed values; command n of it gets no reply.
    const std::vector<std::string> writes81 = {"0064000000000FA00030", "000003E8562020320038",
                                               "0000000000520BFF0040"};
    const std::vector<std::string> writes82 = {"0064000000000FA00030", "000003E8562020320038",
                                               "5102FFFFFFFFFFFF0040"};
    struct Case {
        float Type;
        std::size_t Silent; // 1-based
        ReplyResult Reply;
    };
    std::vector<Case> cases;
    for (const float type : {LoggerType::V81, LoggerType::V82, LoggerType::V83}) {
        // The first eight commands are the three of kLive, three writes and the two of kConfirm.
        // The settings block 0028 is command 10 on the 8.1, where 0010 is read before it, and
        // command 9 on the others. Its loss gives false instead of zero, since the write itself is
        // already confirmed by then.
        for (std::size_t n = 1; n <= 8; ++n)
            cases.push_back({type, n, n == 2 ? ReplyResult(true) : kZero});
        // the settings block of the read-back
        cases.push_back({type, type == LoggerType::V81 ? 10u : 9u, ReplyResult(false)});
    }
    // The 8.0 sends four commands in all: connect, one write and the two of the confirming search.
    for (std::size_t n = 1; n <= 4; ++n)
        cases.push_back({LoggerType::V80, n, kZero});

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Type << ", command " << c.Silent);
        Logger(c.Type);
        std::vector<std::string> whole;
        if (c.Type == LoggerType::V80) {
            Prepare(7, {2.5});
            whole = Joined({{"CmdConnect", "CmdWriteData 61A8FFFF2654FFFF0026"}, kConfirm});
        } else {
            Prepare(7, {100, 0, 4000, 10, 0, 0});
            whole = Joined({kLive, WriteLines(c.Type == LoggerType::V82 ? writes82 : writes81), kConfirm,
                            ReadBack(c.Type)});
        }
        // Set after Logger() and Prepare(), so that command 1 is the first one of the calibration
        // and not one of the search.
        ReplyAt(c.Silent);
        const LoggerReply reply = Calibrate();
        EXPECT_EQ(reply.Result, c.Reply);
        // On the 8.0 the second command is the write itself, so silence there is a failure like
        // any other.
        const bool spareReading = c.Type != LoggerType::V80 && c.Silent == 2;
        EXPECT_EQ(reply.Failed, !spareReading);
        const std::vector<std::string> sent = Trace();
        // The unanswered command is itself in the trace, hence the first c.Silent entries. The
        // exact match also shows that it is not repeated.
        if (spareReading)
            EXPECT_EQ(sent, whole);
        else
            EXPECT_EQ(sent, std::vector<std::string>(whole.begin(), whole.begin() + c.Silent));
    }
}

} // namespace
