/*
 * Checks how status replies and stored extra-info texts become fields of a logger record, and
 * which commands the text write sends. The status tests build a reply byte by byte, hand it out
 * through the Intercept hook and then inspect the record that ReadStatus filled in. The text tests
 * write to a simulated logger, compare its stored bytes and read them back, and set Intercept only
 * where a reply must be unusual.
 */
#include "LoggerFixture.h"

#include "comm/CommandTable.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "logger/ExtraInfo.h"
#include "logger/LoggerBytes.h"
#include "logger/StatusRead.h"

#include <QTime>

namespace {

const QString kId = QStringLiteral("7A0001");

// The defaults make a reply that ReadStatus accepts: 01022C is 300 seconds, and pointer 256 lies
// past the first data byte at 48. A test changes just the fields it is about.
struct StatusBytes {
    std::string Interval = Bytes("01022C"); // offsets 13 to 15
    uint8_t Flags = 0;
    bool SwitchedOff = false;
    std::string Current = Bytes("00000000");
    uint16_t Pointer = 0x0100;
};

// Data layout, counted from zero: current in bytes 0 to 3, two zero bytes, the switched-off mark
// in 6 to 8, the interval from 9, flags in 13 and the pointer in 14 and 15, high byte first.
std::string StatusReply(const StatusBytes& s) {
    std::string data =
        s.Current + std::string(2, '\0') + (s.SwitchedOff ? "\xFF\xFF\xFF" : std::string(3, '\0'));
    data += s.Interval;
    // A three-byte interval ends at 12 bytes and a two-byte one at 11; padding both to 13 keeps
    // the flags and pointer in place.
    data.resize(13, '\0');
    data += static_cast<char>(s.Flags);
    data += static_cast<char>(s.Pointer >> 8);
    data += static_cast<char>(s.Pointer & 0xFF);
    return LoggerReplyBytes(kId, comm::ReplyCode::ReadStatus, data);
}

struct StatusRead : LoggerFixture {
    int16_t index = 0;
    void SetUp() override {
        LoggerFixture::SetUp();
        index = AddLogger(kId);
        Record(index).LoggerVersion = LoggerType::V41;
        Record(index).DataStart = 49;
    }
    // The handler holds a reference to s and stays installed after the return, so s must still
    // exist if a later command reaches it.
    bool ReadWith(const StatusBytes& s) {
        loggers->Intercept = [&](const QString&, int32_t cmd,
                                 const std::string&) -> std::optional<std::string> {
            if (cmd == comm::Cmd::ReadStatus)
                return StatusReply(s);
            return std::nullopt;
        };
        return logger::ReadStatus(logger->Commun(), index);
    }
};

struct IntervalCase {
    float Type;
    const char* Stored;
    std::optional<int> Seconds;
};

// Bytes above the lowest are stored one higher than their value, wrapping at 256: 02527F becomes
// 01 51 7F, or 86399, and 0100FF becomes 00 FF FF, or 65535. V30 uses two bytes, so 0200 is 256.
// All FF means one second. 010100 gives zero and 00022C wraps to more than a day; both make the
// read fail.
TEST_F(StatusRead, IntervalsReadBackAsTheStartWritesThem) {
    const IntervalCase cases[] = {
        {LoggerType::V41, "01022C", 300},
        {LoggerType::V41, "FFFFFF", 1},
        {LoggerType::V41, "010200", 256},
        {LoggerType::V41, "0100FF", 65535},
        {LoggerType::V41, "02527F", 86399},
        {LoggerType::V30, "0200", 256},
        {LoggerType::V30, "FFFF", 1},
        {LoggerType::V41, "010100", std::nullopt},
        {LoggerType::V41, "00022C", std::nullopt},
    };
    for (const IntervalCase& c : cases) {
        Record(index).LoggerVersion = c.Type;
        // Starting from red shows whether the read got past the interval, since a successful read
        // sets WindowText.
        Record(index).StatusColor = LoggerColor::Red;
        StatusBytes s;
        s.Interval = Bytes(c.Stored);
        SCOPED_TRACE(c.Stored);
        ASSERT_EQ(ReadWith(s), c.Seconds.has_value());
        if (c.Seconds) {
            // The interval is a fraction of a day, so multiplying by 86400 gives seconds.
            EXPECT_NEAR(Record(index).SampleInterval.Value() * 86400.0, *c.Seconds, 1e-6);
            EXPECT_EQ(Record(index).StatusColor, LoggerColor::WindowText);
        } else {
            EXPECT_EQ(Record(index).StatusColor,
                      LoggerColor::Red); // the steps after the interval are not done
        }
    }
}

TEST_F(StatusRead, SimulatedLoggersOfBothIntervalFormsGiveTheirInterval) {
    for (const auto& [id, type] :
         {std::pair{"7A0041", LoggerType::V41}, std::pair{"7A0030", LoggerType::V30}}) {
        SCOPED_TRACE(id);
        sim::SimLoggerSetup setup;
        setup.LoggerID = id;
        setup.TypeCode = type;
        setup.IntervalSeconds = 300;
        loggers->Add(setup);
        const int16_t simulated = AddLogger(QString::fromLatin1(id));
        Record(simulated).LoggerVersion = type;
        ASSERT_TRUE(logger::ReadStatus(logger->Commun(), simulated));
        EXPECT_NEAR(Record(simulated).SampleInterval.Value() * 86400.0, 300, 1e-6);
    }
}

TEST_F(StatusRead, NinetySecondsAreKeptAsATimeOfDay) {
    StatusBytes s;
    s.Interval = Bytes("01015A");
    ASSERT_TRUE(ReadWith(s));
    EXPECT_EQ(Record(index).SampleInterval.Time(), QTime(0, 1, 30));
}

TEST_F(StatusRead, SwitchedOffLeavesTheFillLevelAlone) {
    // 42 is a marker that shows whether the read recomputed the level from the pointer.
    Record(index).MemoryLevel = 42;
    StatusBytes s;
    s.SwitchedOff = true;
    ASSERT_TRUE(ReadWith(s));
    EXPECT_EQ(Record(index).State, LoggerState::StateSwitchedOff);
    EXPECT_EQ(Record(index).MemoryLevel, 42);
}

TEST_F(StatusRead, AnEmptyMemoryMeansNoMeasuringProgram) {
    StatusBytes s;
    s.Pointer = 48; // the first data byte
    ASSERT_TRUE(ReadWith(s));
    EXPECT_EQ(Record(index).State, LoggerState::StateNoProgram);
    EXPECT_TRUE(Record(index).MemoryLevelValid);
}

TEST_F(StatusRead, NoReplyChangesNothing) {
    loggers->Intercept = [](const QString&, int32_t, const std::string&) {
        return std::optional<std::string>("");
    };
    Record(index).State = LoggerState::StateRead;
    EXPECT_FALSE(logger::ReadStatus(logger->Commun(), index));
    EXPECT_EQ(Record(index).State, LoggerState::StateRead);
}

struct ChannelCase {
    float Type;
    uint8_t Flags;
    int32_t ChannelSet;
};

// ChannelSet starts at 7, so a 7 in the table means the read left it alone, as for V51 with both
// 0x02 and 0x04 set. V61 gives 1 for the same flags, while V45 gives 3 and V41 gives 0.
TEST_F(StatusRead, ChannelsFollowTheFlagBitsByType) {
    const ChannelCase cases[] = {
        {LoggerType::V51, 0x02, 2}, {LoggerType::V51, 0x04, 1}, {LoggerType::V51, 0x00, 3},
        {LoggerType::V51, 0x06, 7}, {LoggerType::V61, 0x06, 1}, {LoggerType::V61, 0x02, 2},
        {LoggerType::V61, 0x00, 3}, {LoggerType::V45, 0x06, 3}, {LoggerType::V41, 0x06, 0},
    };
    for (const ChannelCase& c : cases) {
        Record(index).LoggerVersion = c.Type;
        Record(index).ChannelSet = 7;
        StatusBytes s;
        s.Flags = c.Flags;
        ASSERT_TRUE(ReadWith(s));
        EXPECT_EQ(Record(index).ChannelSet, c.ChannelSet) << c.Type << " flags " << int(c.Flags);
    }
}

TEST_F(StatusRead, StatusFlagAndCurrent) {
    Record(index).LoggerVersion = LoggerType::V53;
    // The start values are the reverse of the expected ones, so all three entries must be written:
    // 0x08 sets the first, the others are cleared.
    Record(index).StatusFlags = {0, logger::kTrue, logger::kTrue};
    StatusBytes s;
    s.Flags = 0x08;
    s.Current = Bytes("00003039");
    ASSERT_TRUE(ReadWith(s));
    EXPECT_EQ(Record(index).Current, 12345);
    EXPECT_EQ(Record(index).StatusFlags, (std::array<int16_t, 3>{logger::kTrue, 0, 0}));
}

// The read clears CancelFlag while it talks to the logger and restores it afterwards, so an
// earlier cancel neither stops the read nor gets lost.
TEST_F(StatusRead, ACancelPressedBeforeStaysAndTheReadStillRuns) {
    modGlobal.CancelFlag = true;
    // Starts as true so that the check below also fails if the handler is never called.
    bool cancelledDuringRead = true;
    loggers->Intercept = [&](const QString&, int32_t, const std::string&) -> std::optional<std::string> {
        cancelledDuringRead = modGlobal.CancelFlag;
        return StatusReply({});
    };
    EXPECT_TRUE(logger::ReadStatus(logger->Commun(), index));
    EXPECT_FALSE(cancelledDuringRead);
    EXPECT_TRUE(modGlobal.CancelFlag);
}

struct ExtraInfo : LoggerFixture {
    sim::SimLogger* sim = nullptr;
    int16_t index = 0;
    void SetUp() override {
        LoggerFixture::SetUp();
        sim::SimLoggerSetup setup;
        setup.LoggerID = kId.toStdString();
        sim = &loggers->Add(setup);
        index = AddLogger(kId);
    }
    // A write parameter is 32 hex digits for the 16 bytes of a chunk, followed by the offset in
    // hex; substr(32) keeps the offset alone.
    std::vector<std::string> ChunkOffsetsSent() const {
        std::vector<std::string> offsets;
        for (const auto& call : loggers->Calls)
            if (call.Cmd == comm::Cmd::WriteInfo)
                offsets.push_back(call.Param.substr(32));
        return offsets;
    }
};

// The text gets a closing zero and is then padded with spaces to whole chunks: 0 characters need 1
// byte and one chunk, 20 need 21 and two, 127 need 128 and eight. The eighth chunk starts at 7 *
// 16 = 112, hex 70.
TEST_F(ExtraInfo, TextsAreWrittenInChunksOfSixteen) {
    struct Case {
        int Length;
        std::size_t Chunks;
    };
    for (const Case c : {Case{0, 1}, Case{20, 2}, Case{127, 8}}) {
        loggers->Calls.clear();
        const QString text(c.Length, u'a');
        EXPECT_TRUE(logger::WriteExtraInfo(logger->Commun(), index, text));
        EXPECT_EQ(ChunkOffsetsSent().size(), c.Chunks) << c.Length;
        std::string expected = std::string(static_cast<std::size_t>(c.Length), 'a') + '\0';
        expected.resize(c.Chunks * 16, ' ');
        EXPECT_EQ(sim->AdditionalInfo().substr(0, expected.size()), expected);
        EXPECT_EQ(logger::ReadExtraInfo(logger->Commun(), index), text);
    }
    EXPECT_EQ(ChunkOffsetsSent().back(), "70");
}

TEST_F(ExtraInfo, TwentyCharactersGoAtOffsetsZeroAndSixteen) {
    ASSERT_TRUE(logger::WriteExtraInfo(logger->Commun(), index, QString(20, u'x')));
    EXPECT_EQ(ChunkOffsetsSent(), (std::vector<std::string>{"00", "10"}));
}

TEST_F(ExtraInfo, TextsOfMoreThan127CharactersAreRefused) {
    EXPECT_FALSE(logger::WriteExtraInfo(logger->Commun(), index, QString(128, u'a')));
    EXPECT_TRUE(loggers->Calls.empty());
}

// The umlaut becomes FC and the euro sign 80. The literal is split before the 5 because a hex
// escape would otherwise take that digit as part of itself.
TEST_F(ExtraInfo, TextIsWindows1252AndWhatItCannotCarryIsAQuestionMark) {
    ASSERT_TRUE(logger::WriteExtraInfo(logger->Commun(), index, QStringLiteral("Kühl €5 ☃")));
    EXPECT_EQ(sim->AdditionalInfo().substr(0, 10), std::string("K\xFC"
                                                               "hl \x80"
                                                               "5 ?") +
                                                       '\0');
    EXPECT_EQ(logger::ReadExtraInfo(logger->Commun(), index), QStringLiteral("Kühl €5 ?"));
}

TEST_F(ExtraInfo, AnErasedAreaReadsEmpty) {
    EXPECT_EQ(logger::ReadExtraInfo(logger->Commun(), index), QString());
    EXPECT_TRUE(Record(index).InfoSupported);
}

TEST_F(ExtraInfo, AFullAreaWithoutAZeroIsReadWhole) {
    ASSERT_TRUE(logger::WriteExtraInfo(logger->Commun(), index, QString(127, u'b')));
    loggers->Intercept = [&](const QString&, int32_t cmd, const std::string&) -> std::optional<std::string> {
        if (cmd != comm::Cmd::ReadInfo)
            return std::nullopt;
        // A zero status byte and 16 characters answer each chunk read, so eight chunks give 128
        // characters with no closing zero among them.
        return LoggerReplyBytes(kId, comm::ReplyCode::ReadInfo, std::string(1, '\0') + std::string(16, 'c'));
    };
    EXPECT_EQ(logger::ReadExtraInfo(logger->Commun(), index), QString(128, u'c'));
}

TEST_F(ExtraInfo, ALoggerWithoutTheAreaSaysSoOnce) {
    loggers->Intercept = [&](const QString&, int32_t cmd, const std::string&) -> std::optional<std::string> {
        const uint8_t code =
            cmd == comm::Cmd::ReadInfo ? comm::ReplyCode::ReadInfo : comm::ReplyCode::WriteInfo;
        // A first data byte of 1 reports that the area is not supported; a read reply still
        // carries its 16 bytes after it.
        std::string data(1, '\x01');
        if (cmd == comm::Cmd::ReadInfo)
            data += std::string(16, ' ');
        return LoggerReplyBytes(kId, code, data);
    };
    EXPECT_EQ(logger::ReadExtraInfo(logger->Commun(), index), QString());
    EXPECT_FALSE(Record(index).InfoSupported);
    // Set back to true so that the last check shows the write clearing it by itself.
    Record(index).InfoSupported = true;
    EXPECT_FALSE(logger::WriteExtraInfo(logger->Commun(), index, QStringLiteral("x")));
    EXPECT_FALSE(Record(index).InfoSupported);
}

TEST_F(ExtraInfo, AMalformedWriteReplyFails) {
    loggers->Intercept = [](const QString&, int32_t, const std::string&) {
        // The status byte is zero, but the reply code belongs to a read, so the write must not
        // take it as its answer.
        return std::optional<std::string>(
            LoggerReplyBytes(kId, comm::ReplyCode::ReadInfo, std::string(1, '\0')));
    };
    EXPECT_FALSE(logger::WriteExtraInfo(logger->Commun(), index, QStringLiteral("x")));
}

} // namespace
