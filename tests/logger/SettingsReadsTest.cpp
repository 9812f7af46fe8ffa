/*
 * Runs the settings reads of the single logger types against simulated memory and checks what each
 * leaves in the logger's record. A test places memory areas with Logger, may replace replies
 * through loggers->Intercept, calls one read through Run, and then compares the record, the return
 * value and the addresses asked for. The cases keep three outcomes apart: a block that checks, a
 * block that arrives but doesn't check, and no usable reply. What the last two leave behind
 * differs by type, so the expected values can't be carried over from one type to another. Tests
 * that loop over cases build a new logger for each, because a read's results stay in the record.
 */
#include "LoggerFixture.h"

#include "comm/CommandTable.h"
#include "comm/clsCRC.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "logger/CounterReads.h"
#include "logger/PropertyReads.h"
#include "logger/SettingsReads.h"
#include "sim/SettingsAreas.h"
#include "sim/VoltagePatterns.h"

namespace {

const QString kId = QStringLiteral("7A0002");

using Read = bool (*)(clsCommun&, int16_t);

// Shared by all tests here. index is set by Logger, so Record(index), Run and Cal are of use only
// after Logger was called; addressesRead is filled by Run.
struct SettingsRead : LoggerFixture {
    int16_t index = 0;
    std::vector<std::string> addressesRead;

    // A logger of Type whose memory holds Areas; its record as the search leaves it before the read.
    void Logger(float Type, const std::vector<sim::MemoryArea>& Areas) {
        sim::SimLoggerSetup setup;
        setup.LoggerID = kId.toStdString();
        setup.TypeCode = Type;
        // The areas have to be in the image before the setup is handed to the simulated loggers on
        // the next line.
        sim::PlaceAreas(setup.Image, Areas);
        loggers->Add(setup);
        index = AddLogger(kId);
        LoggerRecord& r = Record(index);
        // Known starting values, so that a test can tell a field the read left alone from one it
        // set: one decimal, format 0.0, state found and two zero calibration values. Reads with
        // more values, such as the five of type 6.1, have to enlarge the array themselves.
        r.LoggerVersion = Type;
        r.State = LoggerState::StateFound;
        r.NumberFormat = QStringLiteral("0.0");
        r.Decimals = 1;
        r.CalValues.assign(2, 0.0);
    }
    // The reads at these addresses get no answer.
    void Silence(std::vector<std::string> Addresses) {
        // An empty string stands for silence, while nullopt lets the simulated logger answer
        // itself. There is one Intercept, so a later assignment replaces this one. Addresses is
        // captured by value because the lambda outlives this call.
        loggers->Intercept = [Addresses](const QString&, int32_t cmd,
                                         const std::string& param) -> std::optional<std::string> {
            if (cmd == comm::Cmd::ReadBlock &&
                std::find(Addresses.begin(), Addresses.end(), param) != Addresses.end())
                return std::string();
            return std::nullopt;
        };
    }
    bool Run(Read read) {
        const bool result = read(logger->Commun(), index);
        // The calls are noted in order, and other commands than block reads are left out. Nothing
        // is cleared here, so a test that loops and compares addresses has to empty addressesRead
        // before each case.
        for (const auto& call : loggers->Calls)
            if (call.Cmd == comm::Cmd::ReadBlock)
                addressesRead.push_back(call.Param);
        return result;
    }
    const std::vector<double>& Cal() { return Record(index).CalValues; }
};

// Flips the lowest bit of the last byte, which spoils the block only if that byte is covered by
// the check. Blocks with filler at their end need other handling, as the type 9.3 and 9.0 tests
// show. The area must not be empty.
sim::MemoryArea Corrupt(sim::MemoryArea Area) {
    Area.Bytes.back() = static_cast<char>(Area.Bytes.back() ^ 0x01);
    return Area;
}

TEST_F(SettingsRead, Type41OffsetDecimalsAndName) {
    Logger(LoggerType::V41, {sim::NameArea("  K\xFC"
                                           "hlraum 3"),
                             sim::Calibration41(true, 5, 0x80, 2)});
    // Values the read can't produce here by chance, so both have to be overwritten.
    Record(index).CalValues = {9, 9};
    ASSERT_TRUE(Run(logger::ReadSettings_41));
    EXPECT_EQ(Record(index).LoggerName, QStringLiteral("Kühlraum 3"));
    // The offset is sign, whole part and a fraction in 256ths: -(5 + 0x80 / 256) = -5.5. The
    // second value is the fraction byte as it stands, 128.
    EXPECT_EQ(Cal(), (std::vector<double>{-5.5, 128}));
    EXPECT_EQ(Record(index).Decimals, 2);
    EXPECT_EQ(Record(index).NumberFormat, QStringLiteral("0.00"));
    EXPECT_EQ(addressesRead, (std::vector<std::string>{"0010", "0020"}));
}

TEST_F(SettingsRead, Type41SmallFractionAndNoDecimals) {
    Logger(LoggerType::V41, {sim::Calibration41(false, 0, 0x01, 0)});
    ASSERT_TRUE(Run(logger::ReadSettings_41));
    // The smallest fraction step, 1 / 256. With no decimals the number format loses its point as
    // well.
    EXPECT_DOUBLE_EQ(Cal()[0], 0.00390625);
    EXPECT_EQ(Record(index).NumberFormat, QStringLiteral("0"));
}

// Silence is no failure for this type: the read returns true. The name and decimals stay as they
// were, but the offset is set to zero, so the preset 3 and 4 must be gone.
TEST_F(SettingsRead, Type41WithoutAnswerKeepsItsNameAndHasNoOffset) {
    Logger(LoggerType::V41, {sim::Calibration41(true, 5, 0x80, 2)});
    Record(index).LoggerName = QStringLiteral("Alt");
    Record(index).CalValues = {3, 4};
    Silence({"0010", "0020"});
    EXPECT_TRUE(Run(logger::ReadSettings_41));
    EXPECT_EQ(Record(index).LoggerName, QStringLiteral("Alt"));
    EXPECT_EQ(Cal(), (std::vector<double>{0, 0}));
    EXPECT_EQ(Record(index).Decimals, 1);
}

// The read needs the calibration array to be there already. Without it, it returns false and shows
// no message box.
TEST_F(SettingsRead, Type41WithoutItsCalibrationArrayFailsQuietly) {
    Logger(LoggerType::V41, {sim::Calibration41(true, 5, 0x80, 2)});
    Record(index).CalValues.clear();
    EXPECT_FALSE(Run(logger::ReadSettings_41));
    EXPECT_TRUE(boxes.Shown().empty());
}

// One block and what the record must hold after it. Result is apart from State, since a logger
// without a valid calibration still counts as read.
struct Case50 {
    const char* Name;
    sim::MemoryArea Area;
    bool Result;
    std::vector<double> CalValues;
    int32_t CalStep;
    LoggerState State;
};

// The first case has the points (66, 100) and (150, 184): the rise is 84 over 84, and the line
// meets zero at 100 - 66 = 34. The slope is kept doubled, hence {2, 34}. Steps 0 and 2 and a bad
// CRC give zeros and the state not calibrated, yet the read succeeds. Two equal X values have no
// slope, so that read fails before it touches step or state.
TEST_F(SettingsRead, Type50TwoPointLine) {
    const Case50 cases[] = {
        {"calibrated",
         sim::Calibration50(66, 100, 150, 184, 255),
         true,
         {2, 34},
         255,
         LoggerState::StateFound},
        {"step 0",
         sim::Calibration50(66, 100, 150, 184, 0),
         true,
         {0, 0},
         255,
         LoggerState::StateNotCalibrated},
        {"step 2",
         sim::Calibration50(66, 100, 150, 184, 2),
         true,
         {0, 0},
         2,
         LoggerState::StateNotCalibrated},
        {"bad CRC",
         Corrupt(sim::Calibration50(66, 100, 150, 184, 255)),
         true,
         {0, 0},
         255,
         LoggerState::StateNotCalibrated},
        {"equal X", sim::Calibration50(80, 100, 80, 184, 255), false, {0, 0}, 0, LoggerState::StateFound},
    };
    for (const Case50& c : cases) {
        SCOPED_TRACE(c.Name);
        // The table is emptied and the logger made anew, so that step and state of the case before
        // can't pass for results of this one.
        ClearLoggers();
        MakeLogger(ProgramRoutines());
        Logger(LoggerType::V50, {c.Area});
        EXPECT_EQ(Run(logger::ReadSettings_50), c.Result);
        EXPECT_EQ(Cal(), c.CalValues);
        EXPECT_EQ(Record(index).CalStep, c.CalStep);
        EXPECT_EQ(Record(index).State, c.State);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// Unlike a block with a bad CRC, which returns true with zeros, a missing reply makes the read
// fail.
TEST_F(SettingsRead, Type50WithoutAnswer) {
    Logger(LoggerType::V50, {sim::Calibration50(66, 100, 150, 184, 255)});
    Silence({"0026"});
    EXPECT_FALSE(Run(logger::ReadSettings_50));
    EXPECT_EQ(Cal(), (std::vector<double>{0, 0}));
}

// The two corrections are taken as they are. The levels are held between 900 and 9000, so 256
// becomes 900 and 12288 becomes 9000, but -1 passes unchanged and must not be raised to 900.
TEST_F(SettingsRead, Type61CorrectionsAndLimitedLevels) {
    Logger(LoggerType::V61, sim::Calibration61(-200, 35, 256, 12288, -1));
    ASSERT_TRUE(Run(logger::ReadSettings_61));
    EXPECT_EQ(Cal(), (std::vector<double>{-200, 35, 900, 9000, -1}));
    EXPECT_EQ(Record(index).State, LoggerState::StateFound);
}

TEST_F(SettingsRead, Type61WrongReplyCodeFailsButKeepsTheLevels) {
    Logger(LoggerType::V61, sim::Calibration61(-200, 35, 4000, 5000, 6000));
    loggers->Intercept = [](const QString& id, int32_t,
                            const std::string& param) -> std::optional<std::string> {
        // A well-formed reply whose code is not the one a block read expects. Only the corrections
        // at this address are hit: they stay zero and the record turns red, while the levels are
        // still read and stored.
        if (param == "0026")
            return LoggerReplyBytes(id, 0xCE, std::string(16, '\0'));
        return std::nullopt;
    };
    EXPECT_FALSE(Run(logger::ReadSettings_61));
    EXPECT_EQ(Record(index).StatusColor, LoggerColor::Red);
    EXPECT_EQ(Cal(), (std::vector<double>{0, 0, 4000, 5000, 6000}));
}

TEST_F(SettingsRead, Type61UncheckedCorrectionsMeanNotCalibrated) {
    std::vector<sim::MemoryArea> areas = sim::Calibration61(-200, 35, 4000, 5000, 6000);
    // The first area holds the corrections. When it doesn't check they are dropped and the state
    // becomes not calibrated, but the read goes on and returns true.
    areas[0] = Corrupt(areas[0]);
    Logger(LoggerType::V61, areas);
    EXPECT_TRUE(Run(logger::ReadSettings_61));
    EXPECT_EQ(Record(index).State, LoggerState::StateNotCalibrated);
    EXPECT_EQ(Cal()[0], 0);
}

// The reference is stored in ten-thousandths: 0x61A8 is 25000, which gives 2.5. The array shrinks
// from the two preset values to one. A damaged block gives zero and not calibrated with a true
// result.
TEST_F(SettingsRead, Type80ReferenceVoltage) {
    Logger(LoggerType::V80, {sim::Reference80(0x61A8)});
    ASSERT_TRUE(Run(logger::ReadSettings_80));
    EXPECT_EQ(Cal(), (std::vector<double>{2.5}));

    ClearLoggers();
    MakeLogger(ProgramRoutines());
    Logger(LoggerType::V80, {Corrupt(sim::Reference80(0x61A8))});
    EXPECT_TRUE(Run(logger::ReadSettings_80));
    EXPECT_EQ(Cal(), (std::vector<double>{0}));
    EXPECT_EQ(Record(index).State, LoggerState::StateNotCalibrated);

    // No new logger is made here: the one with the damaged block falls silent, and only now does
    // the read fail and colour the record red.
    Silence({"0026"});
    EXPECT_FALSE(Run(logger::ReadSettings_80));
    EXPECT_EQ(Record(index).StatusColor, LoggerColor::Red);
}

// The high digit of Flags tells which points are set, 1 for the first, 2 for the second and 3 for
// both. The low digit gives the decimals. With 0x31 the values -200 and 1000 become -20 and 100;
// with 0x12 the first becomes -2. Offset and Dip count only in the long layout, where 50 with one
// decimal gives 5.
sim::Scaling8x Scaling(uint8_t Flags, bool Long) {
    sim::Scaling8x s;
    s.Raw1 = 0;
    s.Value1 = -200;
    s.Raw2 = 4095;
    s.Value2 = 1000;
    s.Unit = "V";
    s.Flags = Flags;
    s.Long = Long;
    s.Offset = 50;
    s.Dip = 1;
    return s;
}

// CalValues runs raw 1, value 1, raw 2, value 2. Types 8.1 and 8.3 add offset and dip, so they
// have six values, while 8.2 has four.
struct Case8x {
    const char* Name;
    float Type;
    uint8_t Flags;
    bool Long;
    std::vector<double> CalValues;
    int32_t CalStep;
    int32_t Decimals;
    LoggerState State;
};

TEST_F(SettingsRead, Type8xScalingByFlagsAndLayout) {
    const LoggerState found = LoggerState::StateFound;
    const LoggerState uncal = LoggerState::StateNotCalibrated;
    // A point that isn't taken gets its default, 0 and 0 for the first and 100 and 100 for the
    // second. The first point alone is kept with step 6, except in the short layout of 8.1, which
    // drops it and gives step 5. The second point alone is never kept. Without both points the
    // offset and dip stay zero too, even where the block holds them.
    const Case8x cases[] = {
        {"8.1 short full", LoggerType::V81, 0x31, false, {0, -20, 4095, 100, 0, 0}, 5, 1, found},
        {"8.1 long full", LoggerType::V81, 0x31, true, {0, -20, 4095, 100, 5, 1}, 5, 1, found},
        {"8.3 long full", LoggerType::V83, 0x31, true, {0, -20, 4095, 100, 5, 1}, 5, 1, found},
        {"8.1 long point 1", LoggerType::V81, 0x12, true, {0, -2, 100, 100, 0, 0}, 6, 2, uncal},
        {"8.1 long point 2 alone", LoggerType::V81, 0x22, true, {0, 0, 100, 100, 0, 0}, 5, 2, uncal},
        {"8.1 short point 1", LoggerType::V81, 0x11, false, {0, 0, 100, 100, 0, 0}, 5, 1, uncal},
        {"8.2 short point 1", LoggerType::V82, 0x11, false, {0, -20, 100, 100}, 6, 1, uncal},
        {"8.2 short full", LoggerType::V82, 0x31, false, {0, -20, 4095, 100}, 5, 1, found},
        {"8.2 knows no long layout", LoggerType::V82, 0x31, true, {0, 0, 100, 100}, 5, 1, uncal},
    };
    // The float keys are looked up by exact value. That works because the cases use the same
    // LoggerType constants as this map.
    const std::map<float, Read> reads = {{LoggerType::V81, logger::ReadSettings_81},
                                         {LoggerType::V82, logger::ReadSettings_82},
                                         {LoggerType::V83, logger::ReadSettings_83}};
    for (const Case8x& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearLoggers();
        MakeLogger(ProgramRoutines());
        Logger(c.Type, {sim::ScalingArea(Scaling(c.Flags, c.Long))});
        // A number that no case yields, so an untouched field shows.
        Record(index).Decimals = 7;
        EXPECT_TRUE(Run(reads.at(c.Type)));
        EXPECT_EQ(Cal(), c.CalValues);
        EXPECT_EQ(Record(index).CalStep, c.CalStep);
        EXPECT_EQ(Record(index).State, c.State);
        // The case is picked by its name, so the text here and in the table have to stay the same.
        if (std::string(c.Name) != "8.2 knows no long layout") {
            EXPECT_EQ(Record(index).Decimals, c.Decimals);
            EXPECT_EQ(Record(index).NumberFormat,
                      c.Decimals == 2 ? QStringLiteral("0.00") : QStringLiteral("0.0"));
            EXPECT_EQ(Record(index).Unit, QStringLiteral("V"));
        } else {
            EXPECT_EQ(Record(index).Decimals, 7); // the caller's, as no layout checked
        }
    }
}

// As the file parsers and converters take them, so that a write reads back as written.
TEST_F(SettingsRead, Type8xRawReadingsAndThe80ReferenceAreUnsigned) {
    sim::Scaling8x s = Scaling(0x30, false);
    // Top bit set in both readings: taken as signed they would come out as -32768 and -1 instead
    // of 32768 and 65535. Flags 0x30 means no decimals, so the values stay -200 and 1000.
    s.Raw1 = static_cast<int16_t>(0x8000);
    s.Raw2 = static_cast<int16_t>(0xFFFF);
    Logger(LoggerType::V82, {sim::ScalingArea(s)});
    ASSERT_TRUE(Run(logger::ReadSettings_82));
    EXPECT_EQ(Cal(), (std::vector<double>{32768, -200, 65535, 1000}));

    ClearLoggers();
    MakeLogger(ProgramRoutines());
    // 0xC350 is 50000 and gives 5.0; as a signed word it would be negative.
    Logger(LoggerType::V80, {sim::Reference80(0xC350)});
    ASSERT_TRUE(Run(logger::ReadSettings_80));
    EXPECT_EQ(Cal(), (std::vector<double>{5.0}));
}

TEST_F(SettingsRead, Type8xSensorSupply) {
    // Each case is mode, time and expected supply. Mode 2 yields the time itself, here 30. Mode 1
    // and the unknown mode 7 yield 256 and 257, which no one-byte time can reach, so they can't be
    // mistaken for one. Mode 0 yields 0 whatever the time says.
    const std::tuple<uint8_t, uint8_t, int32_t> cases[] = {
        {2, 30, 30}, {1, 30, 256}, {0, 30, 0}, {7, 30, 257}};
    for (const auto& [mode, time, supply] : cases) {
        ClearLoggers();
        MakeLogger(ProgramRoutines());
        Logger(LoggerType::V81, {sim::SensorSupply8x(mode, time), sim::ScalingArea(Scaling(0x31, true))});
        ASSERT_TRUE(Run(logger::ReadSettings_81));
        EXPECT_EQ(Record(index).SensorSupply, supply) << int(mode);
    }
}

TEST_F(SettingsRead, Type8xNamesAreReadFor81And83Only) {
    for (const float type : {LoggerType::V81, LoggerType::V82, LoggerType::V83}) {
        ClearLoggers();
        MakeLogger(ProgramRoutines());
        addressesRead.clear();
        // Type 8.2 gets the short layout, because a long one wouldn't check for it. The name is
        // placed for all three, so an empty name on 8.2 shows that it was not read.
        Logger(type, {sim::NameArea("Pegel"), sim::ScalingArea(Scaling(0x31, type != LoggerType::V82))});
        ASSERT_TRUE(Run(type == LoggerType::V81   ? logger::ReadSettings_81
                        : type == LoggerType::V82 ? logger::ReadSettings_82
                                                  : logger::ReadSettings_83));
        // The order counts as well: 8.1 asks for the name first, 8.3 only after the block at 0028,
        // and 8.2 not at all.
        const std::vector<std::string> expected =
            type == LoggerType::V81   ? std::vector<std::string>{"0010", "0028", "0030", "0040"}
            : type == LoggerType::V82 ? std::vector<std::string>{"0028", "0030", "0040"}
                                      : std::vector<std::string>{"0028", "0010", "0030", "0040"};
        EXPECT_EQ(addressesRead, expected) << type;
        EXPECT_EQ(Record(index).LoggerName, type == LoggerType::V82 ? QString() : QStringLiteral("Pegel"));
    }
}

// A read stops at the first area that stays silent, so each expected list ends with the silent
// address. That is why 8.3, which begins with 0028, never gets to its name.
TEST_F(SettingsRead, Type8xSilentAreasFailTheRead) {
    struct Case {
        float Type;
        const char* Silent;
        std::vector<std::string> Read;
    };
    const Case cases[] = {
        {LoggerType::V83, "0028", {"0028"}},
        {LoggerType::V81, "0030", {"0010", "0028", "0030"}},
        {LoggerType::V81, "0040", {"0010", "0028", "0030", "0040"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Silent);
        ClearLoggers();
        MakeLogger(ProgramRoutines());
        addressesRead.clear();
        Logger(c.Type, {sim::NameArea("Pegel"), sim::ScalingArea(Scaling(0x31, true))});
        Silence({c.Silent});
        EXPECT_FALSE(Run(c.Type == LoggerType::V81 ? logger::ReadSettings_81 : logger::ReadSettings_83));
        EXPECT_EQ(addressesRead, c.Read);
        EXPECT_EQ(Record(index).StatusColor, LoggerColor::Red);
        // What Logger had set before the read. The scaling defaults of 100 and 100 are not applied
        // here either: the values stay zero, unlike after a block that arrived damaged.
        EXPECT_EQ(Record(index).Decimals, 1);
        EXPECT_EQ(Record(index).NumberFormat, QStringLiteral("0.0"));
        for (const double v : Cal())
            EXPECT_EQ(v, 0);
    }
}

// The block was answered but doesn't check, so the read succeeds with the default points and no
// unit. The state is the only sign that these aren't the logger's own values.
TEST_F(SettingsRead, Type8xUncheckedBlockGivesTheDefaults) {
    Logger(LoggerType::V81, {Corrupt(sim::ScalingArea(Scaling(0x31, true)))});
    EXPECT_TRUE(Run(logger::ReadSettings_81));
    EXPECT_EQ(Cal(), (std::vector<double>{0, 0, 100, 100, 0, 0}));
    EXPECT_EQ(Record(index).State, LoggerState::StateNotCalibrated);
    EXPECT_EQ(Record(index).Unit, QString());
}

// The read has to put the flag aside while it talks to the logger and set it again at the end.
// Otherwise an earlier Cancel would either break off the reads or be lost.
TEST_F(SettingsRead, ACancelPressedBeforeLetsEveryReadRunAndStays) {
    Logger(LoggerType::V81, {sim::ScalingArea(Scaling(0x31, true))});
    modGlobal.CancelFlag = true;
    int cancelledReads = 0;
    // Looks at the flag at the moment of each call, which the check after the read can't do. It
    // returns nullopt, so the logger still answers.
    loggers->Intercept = [&](const QString&, int32_t, const std::string&) -> std::optional<std::string> {
        cancelledReads += modGlobal.CancelFlag ? 1 : 0;
        return std::nullopt;
    };
    EXPECT_TRUE(Run(logger::ReadSettings_81));
    // The four areas of type 8.1: 0010, 0028, 0030 and 0040.
    EXPECT_EQ(addressesRead.size(), 4u);
    EXPECT_EQ(cancelledReads, 0);
    EXPECT_TRUE(modGlobal.CancelFlag);
}

struct Settings43Case {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from case to case.
    const char* Name;
    std::string Block; // the 8 bytes at 0x28
    std::vector<double> CalValues;
};

// SettingsRead is a plain fixture, so the parameter interface is added beside it to let TEST_P use
// its helpers.
class Type43Settings : public SettingsRead, public ::testing::WithParamInterface<Settings43Case> {};

// A block without its marker is not a failed read: it returns true and gives the defaults. One
// block read at 0028 has to do for everything.
TEST_P(Type43Settings, ThresholdsAndReferenceOrTheDefaults) {
    const Settings43Case& c = GetParam();
    Logger(LoggerType::V43, {{0x28, c.Block}});
    ASSERT_TRUE(Run(logger::PropertyRead_43));
    EXPECT_EQ(Cal(), c.CalValues);
    EXPECT_EQ(addressesRead, std::vector<std::string>{"0028"});
}

// The second word gives the first value and the first word the second, each divided by 32: 0x0640
// is 1600, hence 50, and 0x0280 is 640, hence 20. The third word is a signed reference in tenths,
// which is added to both: 0xFFEC is -20, so -2.0 makes them 48 and 18. The sums are held between 0
// and 1020. 0x0287 still gives 20, as its low bits are dropped. Without the marker F11F the values
// are 10, 20 and 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Type43Settings,
    ::testing::Values(Settings43Case{"Marked", Bytes("028006400000F11F"), {50.0, 20.0, 0.0}},
                      Settings43Case{"NegativeReference", Bytes("02800640FFECF11F"), {48.0, 18.0, -2.0}},
                      Settings43Case{"LowestReferenceHoldsThresholdsAtZero",
                                     Bytes("028006408000F11F"),
                                     {0.0, 0.0, -3276.8}},
                      Settings43Case{"HighestReferenceHoldsThresholdsAtTheTop",
                                     Bytes("028006407FFFF11F"),
                                     {1020.0, 1020.0, 3276.7}},
                      Settings43Case{"FractionBitsDropped", Bytes("028706400000F11F"), {50.0, 20.0, 0.0}},
                      Settings43Case{"Limits", Bytes("FFF80080FFCEF11F"), {0.0, 1020.0, -5.0}},
                      Settings43Case{"NeverProgrammed", Bytes("FFFFFFFFFFFFFFFF"), {10.0, 20.0, 0.0}},
                      Settings43Case{"MarkerTheOtherWayRound", Bytes("0280064000001FF1"), {10.0, 20.0, 0.0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SettingsRead, Type43WithoutAGoodReplyKeepsItsValues) {
    const std::string block = Bytes("028006400000F11F");
    // A block read returns 16 bytes, so the 8 of the settings are filled up with 0xFF. The other
    // replies are made from this one and differ from it in one respect each.
    const std::string good = LoggerReplyBytes(kId, 0xCD, block + std::string(8, '\xFF'));
    std::string badCrc = good;
    badCrc.back() = static_cast<char>(badCrc.back() ^ 0x01);
    const std::pair<const char*, std::string> replies[] = {
        {"silent", ""},
        {"bad CRC", badCrc},
        {"other reply code", LoggerReplyBytes(kId, 0xCE, block + std::string(8, '\xFF'))},
        {"short", good.substr(0, 21)},
    };
    Logger(LoggerType::V43, {{0x28, block}});
    for (const auto& [name, reply] : replies) {
        // Set again for each reply, so every case shows for itself that a failed read leaves the
        // values alone. The defaults are for blocks that arrived intact but lack the marker.
        Record(index).CalValues = {1.0, 2.0};
        loggers->Intercept = [reply](const QString&, int32_t, const std::string&) { return reply; };
        EXPECT_FALSE(Run(logger::PropertyRead_43)) << name;
        EXPECT_EQ(Cal(), (std::vector<double>{1.0, 2.0})) << name;
    }
}

TEST_F(SettingsRead, Type45FreeTextUpToItsFirst0xFF) {
    struct Case {
        const char* Name;
        std::string Text; // at 0x30
        std::size_t Reads;
        QString ChargeText;
    };
    // Blocks of 16 bytes are read until one holds the 0xFF. After 20 characters it lies in the
    // second block, hence two reads. Without an end the area from 0x30 to 0x400 is read whole: 976
    // bytes in 61 blocks. The 16 letters b lie behind it and must not show up in the text.
    const Case cases[] = {
        {"empty", "\xFF", 1, QString()},
        {"20 characters", "Charge 4711\tFrozen p\xFF", 2, QStringLiteral("Charge 4711\tFrozen p")},
        // The whole area, never the samples from 0x400.
        {"no end", std::string(976, 'a') + std::string(16, 'b'), 61, QString(976, u'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearLoggers();
        MakeLogger(ProgramRoutines());
        addressesRead.clear();
        Logger(LoggerType::V45, {{0x30, c.Text}});
        modGlobal.CancelFlag = true; // not this read's business
        ASSERT_TRUE(Run(logger::PropertyRead_45));
        EXPECT_EQ(addressesRead.size(), c.Reads);
        EXPECT_EQ(Record(index).ChargeText, c.ChargeText);
        EXPECT_TRUE(modGlobal.CancelFlag);
        // Put back so that the next case starts with no Cancel pending.
        modGlobal.CancelFlag = false;
    }
}

TEST_F(SettingsRead, Type45SilentLaterBlockLeavesTheTextAsItWas) {
    // 40 characters from 0x30 on fill the blocks at 0030 and 0040 and end in 0050, the silent one.
    // The two blocks already read are thrown away, as the text is stored only once it is complete.
    Logger(LoggerType::V45, {{0x30, std::string(40, 'x') + "\xFF"}});
    Record(index).ChargeText = QStringLiteral("kept");
    Silence({"0050"});
    EXPECT_FALSE(Run(logger::PropertyRead_45));
    EXPECT_EQ(addressesRead, (std::vector<std::string>{"0030", "0040", "0050"}));
    EXPECT_EQ(Record(index).ChargeText, QStringLiteral("kept"));
}

// The limit block at 0x28: upper, lower limit of the first quantity, then of the second.
struct LimitsCase {
    const char* Name;
    float Type;
    Read Reader;
    std::string Block;
    // Lower limit before upper, the other way round than in the block, and the first quantity
    // before the second.
    std::vector<double> CalValues;
};

// Type 5.3 is read by the function of type 5.2, so each case carries its reader along with its
// type.
class LimitSettings : public SettingsRead, public ::testing::WithParamInterface<LimitsCase> {};

TEST_P(LimitSettings, NameAndLimitsInTheTypesEncoding) {
    const LimitsCase& c = GetParam();
    // The blanks around the name are there to be trimmed. Neither limit block needs a checksum of
    // its own here; the reply's check is the one that counts.
    Logger(c.Type, {sim::NameArea(" Cold store "), {0x28, c.Block}});
    ASSERT_TRUE(Run(c.Reader));
    EXPECT_EQ(Cal(), c.CalValues);
    EXPECT_EQ(Record(index).LoggerName, QStringLiteral("Cold store"));
    EXPECT_EQ(addressesRead, (std::vector<std::string>{"0010", "0028"}));
}

// For type 6.2 the first pair is in hundredths: 0x0A8C is 2700, giving 27.0, and 0x0064 gives 1.0.
// The second pair is in tenths with 0x4000 as the sign: 0x01F4 is 500, giving 50.0, and 0x4064 is
// 100 with the sign, giving -10.0.
INSTANTIATE_TEST_SUITE_P(Cases, LimitSettings,
                         ::testing::Values(
                             // Humidity 75.712 and 43.918, temperature 29.9942 and 20.008, to one decimal.
                             LimitsCase{"Type52",
                                        LoggerType::V52,
                                        logger::PropertyRead_52,
                                        Bytes("092E05141B431748"),
                                        {43.9, 75.7, 20.0, 30.0}},
                             // No limits apply to a limit: word 0 is -4.0 % humidity.
                             LimitsCase{"Type53WordZero",
                                        LoggerType::V53,
                                        logger::PropertyRead_52,
                                        Bytes("000005141B431748"),
                                        {43.9, -4.0, 20.0, 30.0}},
                             LimitsCase{"Type62Defaults",
                                        LoggerType::V62,
                                        logger::PropertyRead_62,
                                        Bytes("07080000028A4190"),
                                        {0.0, 18.0, -40.0, 65.0}},
                             LimitsCase{"Type62",
                                        LoggerType::V62,
                                        logger::PropertyRead_62,
                                        Bytes("0A8C006401F44064"),
                                        {1.0, 27.0, -10.0, 50.0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Unlike the type 8.x reads after a damaged block, these return false and still fill in the type's
// own defaults. A silent name area is enough for that: the good limits behind it are not used.
// When only the limit block is missing or damaged, the name already read stays.
TEST_F(SettingsRead, LimitsWithoutAGoodBlockAreTheTypesDefaults) {
    struct Case {
        const char* Name;
        float Type;
        Read Reader;
        std::vector<std::string> Silent;
        bool Damaged;
        std::vector<double> Defaults;
        QString LoggerName;
    };
    const Case cases[] = {
        {"Type52NoLimitBlock",
         LoggerType::V52,
         logger::PropertyRead_52,
         {"0028"},
         false,
         {40, 70, 20, 30},
         "Tank"},
        {"Type62NoName", LoggerType::V62, logger::PropertyRead_62, {"0010"}, false, {0, 18, -40, 65}, ""},
        {"Type62DamagedLimitBlock",
         LoggerType::V62,
         logger::PropertyRead_62,
         {},
         true,
         {0, 18, -40, 65},
         "Tank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        modGlobal.Loggers.clear();
        MakeLogger(ProgramRoutines());
        Logger(c.Type, {sim::NameArea("Tank"), {0x28, Bytes("0A8C006401F44064")}});
        // An empty list silences nothing. The damaged case then replaces this Intercept with its
        // own.
        Silence(c.Silent);
        if (c.Damaged)
            loggers->Intercept = [](const QString&, int32_t cmd,
                                    const std::string& param) -> std::optional<std::string> {
                if (cmd != comm::Cmd::ReadBlock || param != "0028")
                    return std::nullopt;
                std::string reply =
                    LoggerReplyBytes(kId, 0xCD, Bytes("0A8C006401F44064") + std::string(8, '\xFF'));
                // The bit is flipped after the reply was built, so its check no longer fits the
                // data. Changing the memory instead would give a reply that checks.
                reply.back() = static_cast<char>(reply.back() ^ 0x01);
                return reply;
            };
        modGlobal.CancelFlag = true; // a Cancel pressed before the read is set again afterwards
        EXPECT_FALSE(Run(c.Reader));
        EXPECT_EQ(Cal(), c.Defaults);
        EXPECT_EQ(Record(index).LoggerName, c.LoggerName);
        EXPECT_TRUE(modGlobal.CancelFlag);
        modGlobal.CancelFlag = false;
    }
}

// The logger gets the bare command without a parameter, and no block is read or written around it.
TEST_F(SettingsRead, Type62CalibratesItselfOnOneCommand) {
    Logger(LoggerType::V62, {});
    ReplyResult reply;
    EXPECT_TRUE(logger::WriteCalibration_62(*logger, index, QString(), reply));
    EXPECT_EQ(reply, ReplyResult(int16_t{0}));
    ASSERT_EQ(loggers->Calls.size(), 1u);
    EXPECT_EQ(loggers->Calls[0].Cmd, comm::Cmd::Calibrate);
    EXPECT_EQ(loggers->Calls[0].Param, "");

    loggers->Intercept = [](const QString&, int32_t, const std::string&) { return std::string(); };
    // A different value beforehand shows that the result is written on failure as well. It is 0 in
    // both cases, so only the return value tells whether the logger answered.
    reply = true;
    EXPECT_FALSE(logger::WriteCalibration_62(*logger, index, QString(), reply));
    EXPECT_EQ(reply, ReplyResult(int16_t{0}));
}

// The calibration block of the counting loggers: factor times 10^d, d, unit, CRC.
TEST_F(SettingsRead, CountingLoggersFactorUnitAndCounter) {
    struct Case {
        const char* Name;
        uint32_t Factor;
        uint8_t Decimals;
        bool Damaged;
        std::optional<std::string> LiveReply; // the logger's own when none
        double CalValue;
        const char* NumberFormat;
        QString Unit;
        double CounterReading;
    };
    // A factor of 1234 with one decimal is 123.4, and the counter at address 48 holds 0x04D2 =
    // 1234, so the reading is 1234 * 123.4. With a bad CRC the factor falls back to 1 with no
    // unit. A live reply of the wrong length costs only the reading; the calibration stands and
    // the read still returns true.
    const Case cases[] = {
        {"Decimals", 1234, 1, false, std::nullopt, 123.4, "0.0", "Imp", 1234.0 * 123.4},
        {"NoDecimals", 1234, 0, false, std::nullopt, 1234, "0", "Imp", 1234.0 * 1234},
        {"BadCrc", 1234, 1, true, std::nullopt, 1, "0", "", -1},
        {"LiveReplyOfAnotherLength", 1234, 1, false, std::string(11, '\x01'), 123.4, "0.0", "Imp", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        modGlobal.Loggers.clear();
        MakeLogger(ProgramRoutines());
        addressesRead.clear();
        sim::MemoryArea block = sim::MeterCalibration(c.Factor, c.Decimals, "Imp");
        // Corrupt flips the last byte it is given, so the block is first cut to 10 bytes to put
        // the flip where the read checks.
        if (c.Damaged)
            block = Corrupt({block.Address, block.Bytes.substr(0, 10)});
        Logger(LoggerType::V93, {sim::NameArea("Meter"), block, {48, Bytes("000004D2")}});
        // A reading that the counter can't give, so -1 afterwards means that none was stored.
        Record(index).CounterReading = -1;
        if (c.LiveReply)
            loggers->Intercept = [reply = *c.LiveReply](const QString&, int32_t cmd,
                                                        const std::string&) -> std::optional<std::string> {
                if (cmd == comm::Cmd::ReadValue)
                    return reply;
                return std::nullopt;
            };
        modGlobal.CancelFlag = true;
        EXPECT_TRUE(Run(logger::CalibrateRead_93));
        EXPECT_TRUE(modGlobal.CancelFlag);
        modGlobal.CancelFlag = false;
        EXPECT_DOUBLE_EQ(Cal().at(0), c.CalValue);
        EXPECT_EQ(Record(index).NumberFormat, QString::fromLatin1(c.NumberFormat));
        EXPECT_EQ(Record(index).Unit, c.Unit);
        EXPECT_DOUBLE_EQ(Record(index).CounterReading, c.CounterReading);
        EXPECT_EQ(Record(index).State, c.Damaged ? LoggerState::StateNotCalibrated : LoggerState::StateFound);
        EXPECT_EQ(Record(index).LoggerName, QStringLiteral("Meter"));
        // The counter is asked for only when the calibration block checked, as the reading depends
        // on its factor.
        bool liveRead = false;
        for (const auto& call : loggers->Calls)
            liveRead = liveRead || call.Cmd == comm::Cmd::ReadValue;
        EXPECT_EQ(liveRead, !c.Damaged);
    }
}

// Type 9.0's block: step, base pulses, base km, metres per pulse x 10^6, CRC, FF.
sim::MemoryArea Block90(const char* Hex, bool Damaged = false) {
    // The CRC is worked out over the 13 data bytes only, and the 0xFF behind it fills the block up
    // to 16.
    const std::string data = Bytes(Hex);
    std::string block = data + clsCRC().GetCRC(data) + "\xFF";
    // Corrupt would hit the closing 0xFF, so the flip goes to byte 14, behind the data and within
    // the CRC.
    if (Damaged)
        block[14] = static_cast<char>(block[14] ^ 0x01);
    return {0x20, block};
}

TEST_F(SettingsRead, Type90StepsAndTheCurrentKm) {
    struct Case {
        const char* Name;
        sim::MemoryArea Block;
        int32_t Step;
        std::vector<double> CalValues;
        bool LiveRead;
    };
    // In the first case 0x000186A0 is a base of 100000 km and 0x000F4240 is 1000000, so 1.0 metre
    // per pulse. The live 5000 pulses from base 0 make 5 km, hence 100005. At step 1 there is no
    // distance per pulse yet: the current km is the base and no counter is read. A bad CRC gives
    // step 4 and zeros.
    const Case cases[] = {
        {"Calibrated", Block90("0200000000000186A0000F4240"), 2, {0, 100000, 5000, 100005, 1.0}, true},
        {"CountingFromABase", Block90("0100000000000186A0000F4240"), 1, {0, 100000, 0, 100000, 0}, false},
        {"BadCrc", Block90("0200000000000186A0000F4240", true), 4, {0, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        modGlobal.Loggers.clear();
        MakeLogger(ProgramRoutines());
        Logger(LoggerType::V90, {c.Block});
        // Answers the live counter with 0x1388 = 5000 in all three cases, so a read that asked for
        // it when it shouldn't would also show in the third value.
        loggers->Intercept = [](const QString&, int32_t cmd,
                                const std::string&) -> std::optional<std::string> {
            if (cmd == comm::Cmd::ReadValue)
                return LoggerReplyBytes(kId, 0xCB, Bytes("00001388"));
            return std::nullopt;
        };
        // True even for the bad CRC: what went wrong is told by the step, not by the result.
        ASSERT_TRUE(Run(logger::ReadSettings_90));
        EXPECT_EQ(Record(index).CalStep, c.Step);
        EXPECT_EQ(Cal(), c.CalValues);
        bool liveRead = false;
        for (const auto& call : loggers->Calls)
            liveRead = liveRead || call.Cmd == comm::Cmd::ReadValue;
        EXPECT_EQ(liveRead, c.LiveRead);
    }
}

} // namespace
