/*
 * Checks the exact bytes of the frames sent to loggers, then the command table and the test that
 * accepts or refuses a reply. Expected frames are written out as hex, CRC included, so a change in
 * layout or CRC shows at once. The start frames depend on the time and are built on a virtual
 * clock set to one fixed moment. The reply tests make their input with clsCRC and so rely on it
 * being right.
 */
#include "comm/WireFrame.h"

#include "comm/CommandTable.h"
#include "comm/clsCRC.h"
#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

using namespace comm;

// A frame that was not built shows up as a readable mismatch instead of an access to an empty
// optional.
std::string Hex(const std::optional<std::string>& frame) {
    return frame ? StrToHex(*frame) : "<none>";
}

TEST(WireFrame, AddressedFrameIsIdCodeParametersAndCrc) {
    // Reads as ID 7A0012, code A3 and CRC CA46. In the next frame the ten parameter bytes stand
    // between code and CRC.
    EXPECT_EQ(Hex(BuildFrame("7A0012", CommandCode::ReadStatus)), "7A0012A3CA46");
    EXPECT_EQ(Hex(BuildFrame("7A0012", CommandCode::WriteData, "11223344556677880040")),
              "7A0012BE112233445566778800405F63");
}

// Each case breaks one thing: an ID of two bytes, an ID with letters that are not hex, a parameter
// with a G, and a bad ID for the name frame, which has its own builder.
TEST(WireFrame, BadIdOrParameterBuildsNoFrame) {
    EXPECT_FALSE(BuildFrame("7A00", CommandCode::ReadStatus));
    EXPECT_FALSE(BuildFrame("7A00XY", CommandCode::ReadStatus));
    EXPECT_FALSE(BuildFrame("7A0012", CommandCode::SetMode, "A0G1"));
    EXPECT_FALSE(BuildSetNameFrame("zz0012", "Name"));
}

TEST(WireFrame, FramesWithoutId) {
    EXPECT_EQ(StrToHex(SearchFrame1()), "AA55AAA250FE");
    EXPECT_EQ(StrToHex(SearchFrame2()), "00000000");
    EXPECT_EQ(Hex(Build5555Frame("01B5")), "555501B5B80F");
    EXPECT_EQ(StrToHex(BuildBDFrame()), "BD7676");
    // The argument is three raw bytes, not hex text; they lead the frame, followed by D0 and the
    // CRC.
    EXPECT_EQ(StrToHex(BuildAbortFrame("\x12\x34\x56")), "123456D080CE");
}

TEST(WireFrame, SetNameTravelsAsFifteenRawCharacters) {
    // ABC is 414243 and is filled up with twelve spaces (20). The longer name below is cut after
    // its 15th character, O (4F).
    EXPECT_EQ(Hex(BuildSetNameFrame("7A0012", "ABC")), "7A0012B1414243202020202020202020202020"
                                                       "7AC4");
    EXPECT_EQ(Hex(BuildSetNameFrame("7A0012", "ABCDEFGHIJKLMNOPQRST")), "7A0012B1"
                                                                        "4142434445464748494A4B4C4D4E4F"
                                                                        "8F4C");
}

// The parameters 5A46 appear only if the last argument is true and SwitchOff is not set. Failing
// either condition gives the same short frame, 7A0012B3D877.
TEST(WireFrame, B3CarriesTypeParametersOnlyOverTheAdaptersAndWhenStarting) {
    StartSettingsRecord start;
    start.TypeParameters = "5A46";
    EXPECT_EQ(Hex(BuildB3Frame("7A0012", start, true)), "7A0012B35A465B88");
    EXPECT_EQ(Hex(BuildB3Frame("7A0012", start, false)), "7A0012B3D877");
    start.SwitchOff = true;
    EXPECT_EQ(Hex(BuildB3Frame("7A0012", start, true)), "7A0012B3D877");
}

class StartFrame : public ::testing::Test {
protected:
    // 14 May 2024, 10:00:00.400: the frame carries the whole second.
    const QDateTime present{QDate(2024, 5, 14), QTime(10, 0, 0, 400)};
    // The clock starts at present and the scope installs it, so these members must stay in this
    // order.
    platform::VirtualClock clock{present};
    platform::ScopedClock scoped{clock};
    StartSettingsRecord start = [] {
        StartSettingsRecord s;
        s.IntervalText = "01022C";
        return s;
    }();

    // Building the frame can change start.StartAt, so read StoredStart only after this call.
    std::string Build() { return Hex(BuildStartFrame("7A0012", start, "14")); }
    QDateTime StoredStart() const { return start.StartAt.ToDateTime(); }
};

TEST_F(StartFrame, ImmediateStartIsTwoSecondsAheadAndStoredBack) {
    start.StartNow = true;
    // An hour ahead, to show that StartNow wins over a stored start time.
    start.StartAt = OleDate::FromDateTime(present.addSecs(3600));
    // After the code come day, month and year (140524), the time 100000, the delay, the interval,
    // the caller's 14 and the CRC. The delay of 2 seconds reads 010102, its upper two bytes each
    // sent one higher.
    EXPECT_EQ(Build(), "7A0012B0"
                       "140524100000"
                       "010102"
                       "01022C"
                       "14"
                       "317D");
    // Counted from the whole second: 10:00:00 plus 2, without the 400 ms.
    EXPECT_EQ(StoredStart(), QDateTime(QDate(2024, 5, 14), QTime(10, 0, 2)));
}

TEST_F(StartFrame, PastStartTimeStartsAtOnce) {
    // An hour too late, so the frame equals that of an immediate start down to the CRC, and the
    // stored time is replaced.
    start.StartAt = OleDate::FromDateTime(QDateTime(QDate(2024, 5, 14), QTime(9, 0)));
    EXPECT_EQ(Build(), "7A0012B0"
                       "140524100000"
                       "010102"
                       "01022C"
                       "14"
                       "317D");
    EXPECT_EQ(StoredStart(), QDateTime(QDate(2024, 5, 14), QTime(10, 0, 2)));
}

TEST_F(StartFrame, FutureStartTimeGivesTheDelayAndStaysUnchanged) {
    const QDateTime later(QDate(2024, 5, 14), QTime(10, 1, 30));
    start.StartAt = OleDate::FromDateTime(later);
    // From 10:00:00 to 10:01:30 is 90 seconds, 5A in hex, sent as 01015A.
    EXPECT_EQ(Build(), "7A0012B0"
                       "140524100000"
                       "01015A"
                       "01022C"
                       "14"
                       "2662");
    EXPECT_EQ(StoredStart(), later);
}

TEST_F(StartFrame, DelayByteFFIsSentAs00) {
    // The delay is 00 FF 00 in seconds. The upper bytes go out one higher, so 00 becomes 01 and FF
    // wraps round to 00, giving 010000.
    start.StartAt = OleDate::FromDateTime(present.addSecs(0x00FF00));
    EXPECT_EQ(Build(), "7A0012B0"
                       "140524100000"
                       "010000"
                       "01022C"
                       "14"
                       "305E");
}

TEST_F(StartFrame, EightDigitIntervalOfType30) {
    start.StartNow = true;
    // Eight digits give four interval bytes instead of three. The frame grows by one byte, and the
    // fields before and after stay as they were.
    start.IntervalText = "0101003C";
    EXPECT_EQ(Build(), "7A0012B0"
                       "140524100000"
                       "010102"
                       "0101003C"
                       "14"
                       "EEF3");
}

TEST_F(StartFrame, SwitchOffSendsTheOffBlockAndNothingElse) {
    start.SwitchOff = true;
    // Set as well, to show that SwitchOff wins: after the date only the off block follows, without
    // delay, interval or the caller's 14.
    start.StartNow = true;
    EXPECT_EQ(Build(), "7A0012B0"
                       "140524100000"
                       "FFFFFFFFFFFFF0"
                       "4294");
}

TEST(CommandTable, CodesRepliesAndLengths) {
    struct Case {
        int32_t cmd;
        uint8_t code;
        std::optional<uint8_t> reply;
        int16_t length;
    };
    // Lengths count the whole reply: 6 is 3 bytes of ID, 1 of code and 2 of CRC, and 22 adds 16
    // bytes of data. Connect has no reply code.
    const Case cases[] = {
        {Cmd::Connect, 0xA0, std::nullopt, 9},
        {Cmd::ReadStatus, 0xA3, 0xC3, 22},
        {Cmd::ReadBlock, 0xAD, 0xCD, 22},
        {Cmd::Start, 0xB0, 0xA0, 6},
        {Cmd::Calibrate, 0xB4, 0xA4, 6},
        {Cmd::WriteData, 0xBE, 0xCE, 6},
        {Cmd::B3, 0xB3, 0xC4, 6},
        {Cmd::B6, 0xB6, 0xC6, 7},
        {Cmd::ReadInfo, 0xBB, 0xCB, 23},
    };
    for (const Case& c : cases) {
        const CommandInfo* info = FindCommand(c.cmd);
        ASSERT_NE(info, nullptr) << c.cmd;
        EXPECT_EQ(info->Code, c.code) << info->Name;
        EXPECT_EQ(info->Reply, c.reply) << info->Name;
        EXPECT_EQ(info->ReplyLength, c.length) << info->Name;
    }
    // A number outside the table, above or below, gives null, so the result must be checked before
    // use.
    EXPECT_EQ(FindCommand(16), nullptr);
    EXPECT_EQ(FindCommand(-1), nullptr);
    EXPECT_EQ(FindCommand(Cmd::Calibrate)->Rs485TimeoutMs, 20000);
    EXPECT_EQ(FindCommandByCode(0xAD)->Cmd, Cmd::ReadBlock);
    EXPECT_EQ(FindCommandByCode(0x55), nullptr); // Cmd5555 carries no ID
}

TEST(CommandTable, TransportsOfEachCommand) {
    EXPECT_TRUE(Supports(*FindCommand(Cmd::B6), Transport::IrDA));
    EXPECT_FALSE(Supports(*FindCommand(Cmd::B6), Transport::SerialAdapter));
    EXPECT_TRUE(Supports(*FindCommand(Cmd::Cmd5555), Transport::UsbInfrared));
    EXPECT_FALSE(Supports(*FindCommand(Cmd::Cmd5555), Transport::Rs485));
    EXPECT_FALSE(Supports(*FindCommand(Cmd::Cmd5555), Transport::IrDA));
    EXPECT_TRUE(Supports(*FindCommand(Cmd::B3), Transport::IrDA));
    EXPECT_FALSE(Supports(*FindCommand(Cmd::A9), Transport::IrDA));
}

std::string WithCrc(const std::string& hex) {
    // Takes hex text, which must be valid because the result is used unchecked.
    const std::string body = *HexToStr(hex);
    return body + clsCRC().GetCRC(body);
}

TEST(ReplyCheck, CodeOrIdEchoAfterAGoodCrc) {
    const std::string id = *HexToStr("7A0041");
    const CommandInfo& status = *FindCommand(Cmd::ReadStatus);
    // The 32 zero digits are 16 data bytes, so the reply has the full 22.
    const std::string good = WithCrc("7A0041C3" + std::string(32, '0'));
    EXPECT_TRUE(ReplyAccepted(status, good, id));
    std::string damaged = good;
    // Only the CRC is hit: ID and code are still right, yet the reply must be refused.
    damaged.back() ^= 1;
    EXPECT_FALSE(ReplyAccepted(status, damaged, id));
    EXPECT_FALSE(
        ReplyAccepted(status, WithCrc("7A0041C2" + std::string(32, '0')), id)); // good CRC, foreign code

    // The identity record carries no reply code: its fourth byte is the memory size.
    const CommandInfo& connect = *FindCommand(Cmd::Connect);
    // With no code to compare, the ID decides: 7A0041 is accepted and 7A0042 refused, though both
    // have a good CRC.
    EXPECT_TRUE(ReplyAccepted(connect, WithCrc("7A004120410A00"), id));
    EXPECT_FALSE(ReplyAccepted(connect, WithCrc("7A004220410A00"), id));
}

} // namespace
