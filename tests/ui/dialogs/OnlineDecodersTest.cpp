// The live-value decoders, one table over the types: raw payloads, the
// record's calibration and number format, and what the view is handed.
#include "ui/dialogs/OnlineDecoders.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using online::TwoValues;

// ID, reply code, the payload and two CRC bytes, as the transport returns a reply.
std::string Reply(std::initializer_list<int> payload) {
    // The length is given because the ID holds a zero byte, which would otherwise end the literal
    // after 0x7A. The payload therefore starts at index 4.
    std::string reply("\x7A\x00\x41\xCB", 4);
    for (int byte : payload)
        reply += static_cast<char>(byte);
    return reply + std::string(2, '\0');
}

LoggerRecord Record(std::vector<double> calValues, const char* numberFormat = "0.0", int32_t decimals = 1) {
    LoggerRecord r;
    r.CalValues = std::move(calValues);
    r.NumberFormat = QString::fromLatin1(numberFormat);
    r.Decimals = decimals;
    return r;
}

// One row of the table. An empty expected value means that the decoder must refuse the reply,
// which is different from a result of 0.
struct Case {
    const char* what;
    std::string reply;
    LoggerRecord record;
    std::function<std::optional<TwoValues>(const std::string&, LoggerRecord&)> decode;
    std::optional<TwoValues> expected; // Second unused by the one-value decoders
};

// Gives a one-value decoder the table's common signature. Second is filled with 0.0, the same
// default that Value() uses, so the comparison of the second value holds for these rows.
template <class Decoder> auto One(Decoder decoder) {
    return [decoder](const std::string& reply, LoggerRecord& r) -> std::optional<TwoValues> {
        const std::optional<double> value = decoder(reply, r);
        return value ? std::optional<TwoValues>(TwoValues{*value, 0.0}) : std::nullopt;
    };
}
// The same for decoders that need the reply alone; the row's record is ignored.
template <class Decoder> auto Two(Decoder decoder) {
    return [decoder](const std::string& reply, LoggerRecord&) -> std::optional<TwoValues> { return decoder(reply); };
}

std::optional<TwoValues> Value(double first, double second = 0.0) {
    return TwoValues{first, second};
}

TEST(OnlineDecoders, TurnEachTypesReplyIntoItsValues) {
    const auto d30 = One(online::DecodeOnlineValue_30);
    // The 4.0 rows read whole degrees and a binary fraction: 0x19 0x40 is 25 + 64/256 = 25.25 and
    // must give 25.3, while 0xFF 0xC0 is -0.25 and must give -0.3. Both halves move away from
    // zero.
    const auto d40 = One(online::DecodeOnlineValue_40);
    const auto d43 = One(online::DecodeOnlineValue_43);
    const auto d45 = One(online::DecodeOnlineValue_45);
    const auto d50 = One(online::DecodeOnlineValue_50);
    // 128 of 255 steps over a range of 2.5 is 1.2549, which gives 1.25 at two decimals.
    const auto d80 = One(online::DecodeOnlineValue_80);
    // For 8.1 the raw word 0x0258 is 600. With raw 100 at 0 and raw 1100 at 50, that is (600 -
    // 100) * 0.05 = 25. An offset of 2 makes 27, and the dip flag in the last calibration value
    // then turns it into -27; negating first would give -23.
    const auto d81 = One(online::DecodeOnlineValue_81);
    const auto d82 = One(online::DecodeOnlineValue_82);
    const auto d83 = One(online::DecodeOnlineValue_83);
    // For 9.0 the pulses 0x4E20 are 20000; times 0.5 and divided by 1000 they are 10 km, added to
    // the starting 1000. The row with 0x80000000 expects 2147484, so a signed reading of the four
    // bytes would fail.
    const auto d90 = One(online::DecodeOnlineValue_90);
    // Takes the record because its first calibration value is the factor: counts of 4 and 10 times
    // 0.25 give 1 and 2.5. Without that value the row expects 0 and 0, not a refusal.
    const auto d93 = [](const std::string& reply, LoggerRecord& r) -> std::optional<TwoValues> {
        return online::DecodeOnlineValue_93(reply, r);
    };
    // The middle word is the reference for the other two, so a 0 there gives no result. A raw word
    // at half the reference, 0x0200 to 0x0400, reads as 0.
    const auto d61 = [](const std::string& reply, LoggerRecord& r) { return online::DecodeOnlineValue_61(reply, r); };
    const LoggerRecord scaled = Record({100, 0, 1100, 50, 0, 0}, "0.0", 1); // 0.05 per raw step
    // Rows sit next to each other where a rule changes: 200 and 201 for the sign of 4.0, 119 and
    // 120 seconds for whole minutes, equal raw points for a scale that cannot be computed. In the
    // 5.1 rows both bytes count down from 255, so 0x80 enters the formula as 127 and 0x60 as 159.
    // For 6.2 the bit 0x40 in the high byte is a sign: 0x40C8 is 200 tenths below zero, hence -20.
    const std::vector<Case> cases = {
        {"3.0 one below the byte", Reply({101}), Record({}, "0"), d30, Value(100)},
        {"3.0 no level below 0", Reply({0}), Record({}, "0"), d30, Value(0)},
        {"4.0 the half away from zero", Reply({0x19, 0x40}), Record({0}), d40, Value(25.3)},
        {"4.0 below zero", Reply({0xFF, 0xC0}), Record({0}), d40, Value(-0.3)},
        {"4.0 200 clamped", Reply({200, 0}), Record({0}), d40, Value(125)},
        {"4.0 201 is -55", Reply({201, 0}), Record({0}), d40, Value(-55)},
        {"4.0 with the offset", Reply({20, 0}), Record({-1.5}), d40, Value(18.5)},
        {"4.0 without its offset", Reply({20, 0}), Record({}), d40, Value(20)},
        {"4.5 clamped at -40", Reply({201, 0}), Record({}), d45, Value(-40)},
        {"4.3 in steps of 5", Reply({0x01, 0x90}), Record({10, 20, 0}), d43, Value(12.5)},
        {"4.3 with the reference", Reply({0x01, 0x90}), Record({10, 20, 1.3}), d43, Value(14.0)},
        {"5.0 with gain and offset", Reply({100}), Record({1.2, 5}, "0"), d50, Value(70)},
        {"5.0 gain 0 does not divide", Reply({100}), Record({0, 5}, "0"), d50, Value(84)},
        {"5.1 humidity unrounded", Reply({0x80, 0x60}), Record({}), Two(online::DecodeOnlineValue_51),
         Value(-0.0007981 * 127 * 127 + 0.68 * 127 - 12.84, 159 * 100.0 / 255 - 20)},
        {"5.1 humidity clamped at 1", Reply({0xFF, 0xFF}), Record({}), Two(online::DecodeOnlineValue_51),
         Value(1, -20)},
        {"5.2 humidity and temperature", Reply({0x05, 0xDC, 0x19, 0x00}), Record({}),
         Two(online::DecodeOnlineValue_52), Value(50.3616, 24.32)},
        {"5.2 no humidity word", Reply({0x40, 0x00, 0x19, 0x00}), Record({}), Two(online::DecodeOnlineValue_52),
         Value(110, 24.32)},
        {"5.2 no temperature word marks both", Reply({0x05, 0xDC, 0x40, 0x00}), Record({}),
         Two(online::DecodeOnlineValue_52), Value(110, 150)},
        {"6.1 the axes", Reply({0x02, 0x00, 0x04, 0x00, 0x03, 0x20}), Record({0, 0, 0, 0}), d61, Value(0, 7.0)},
        {"6.1 clamped at -10", Reply({0, 0, 0x04, 0x00, 0x02, 0x00}), Record({0, 0, 0, 0}), d61, Value(-10, 0)},
        {"6.1 a reference word of 0", Reply({0x02, 0x00, 0, 0, 0x02, 0x00}), Record({0, 0, 0, 0}), d61,
         std::nullopt},
        {"6.2 the sign bit", Reply({0x01, 0xF4, 0x40, 0xC8}), Record({}), Two(online::DecodeOnlineValue_62),
         Value(-20, 5)},
        {"6.2 without it", Reply({0x00, 0x00, 0x00, 0xC8}), Record({}), Two(online::DecodeOnlineValue_62),
         Value(20, 0)},
        {"8.0 half the range", Reply({128}), Record({2.5}, "0.00", 2), d80, Value(1.25)},
        {"8.0 below 0", Reply({0}), Record({2.5}, "0.00", 2), d80, Value(0)},
        {"8.0 clamped at 2.5", Reply({255}), Record({3.0}, "0.00", 2), d80, Value(2.5)},
        {"8.1 scaled", Reply({0x02, 0x58}), scaled, d81, Value(25)},
        {"8.1 dip negates after the offset", Reply({0x02, 0x58}), Record({100, 0, 1100, 50, 2, 1}), d81,
         Value(-27)},
        {"8.2 clamped to the lower value", Reply({0, 50}), Record({100, 10, 1100, 60}), d82, Value(10)},
        {"8.2 clamped to the upper value", Reply({0x10, 0}), Record({100, 10, 1100, 60}), d82, Value(60)},
        {"8.3 as 8.1", Reply({0x02, 0x58}), Record({100, 0, 1100, 50, 2, 0}), d83, Value(27)},
        {"8.1 equal raw points", Reply({0x02, 0x58}), Record({100, 0, 100, 50, 0, 0}), d81, std::nullopt},
        {"8.2 equal raw points", Reply({0x02, 0x58}), Record({100, 0, 100, 50}), d82, std::nullopt},
        {"9.0 pulses to km", Reply({0, 0, 0x4E, 0x20}), Record({0, 1000, 0, 0, 0.5}, "000000", 0), d90,
         Value(1010)},
        {"9.0 a top byte of 0x80 is unsigned", Reply({0x80, 0, 0, 0}), Record({0, 0, 0, 0, 1}, "000000", 0), d90,
         Value(2147484)},
        {"9.1 119 seconds", Reply({0, 7, 0, 0, 0, 119}), Record({}), Two(online::DecodeOnlineValue_91),
         Value(7, 1)},
        {"9.1 120 seconds", Reply({0, 7, 0, 0, 0, 120}), Record({}), Two(online::DecodeOnlineValue_91),
         Value(7, 2)},
        {"3.1 as 9.1", Reply({0, 7, 0, 0, 0, 120}), Record({}), Two(online::DecodeOnlineValue_31), Value(7, 2)},
        {"9.1 an unsigned long", Reply({0, 0, 0xFF, 0xFF, 0xFF, 0xFF}), Record({}),
         Two(online::DecodeOnlineValue_91), Value(0, 4294967295u / 60)},
        {"9.3 times the pulse factor", Reply({0, 4, 0, 0, 0, 10}), Record({0.25}), d93, Value(1, 2.5)},
        {"9.3 without a factor", Reply({0, 4, 0, 0, 0, 10}), Record({}), d93, Value(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because the decoders in the table take a changeable record and the 9.0 decoder
        // writes its reading into it; the table itself is const.
        LoggerRecord record = c.record;
        const std::optional<TwoValues> got = c.decode(c.reply, record);
        // Must stop the test on a mismatch, since the lines below dereference both optionals. When
        // both are empty, the row is done.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got)
            continue;
        // The margin absorbs binary rounding of decimals such as 25.3, yet is far too small to
        // hide a missing or extra rounding step.
        EXPECT_NEAR(got->First, c.expected->First, 1e-9);
        EXPECT_NEAR(got->Second, c.expected->Second, 1e-9);
    }
}

// The reading goes back into calibration value 3 when the record has that slot. The second record
// has three values, so neither the slot nor the pulse factor at index 4 exists: the result stays
// at the starting 1000 and the vector must not grow.
TEST(OnlineDecoders, KmLoggerKeepsItsReadingInTheRecordWhereItHasOne) {
    LoggerRecord r = Record({0, 1000, 0, 0, 0.5}, "000000", 0);
    EXPECT_EQ(online::DecodeOnlineValue_90(Reply({0, 0, 0x4E, 0x20}), r), 1010);
    EXPECT_EQ(r.CalValues[3], 1010);
    LoggerRecord short3 = Record({0, 1000, 0}, "000000", 0);
    EXPECT_EQ(online::DecodeOnlineValue_90(Reply({0, 0, 0x4E, 0x20}), short3), 1000);
    EXPECT_EQ(short3.CalValues.size(), 3u);
}

// Both replies end inside a field, and the decoders must throw instead of reading past the end.
TEST(OnlineDecoders, AReplyTooShortForItsFieldsRaisesTheRunTimeError) {
    const LoggerRecord r = Record({0});
    // A full Reply with one payload byte is 7 bytes long, and its first CRC byte would pass for
    // the missing second value byte. Cutting it to 5 leaves the header and 0x19.
    EXPECT_ANY_THROW(online::DecodeOnlineValue_40(Reply({0x19}).substr(0, 5), r));
    // Here 4 + 3 + 2 = 9 bytes are enough without cutting: the type's two fields take 6 payload
    // bytes and so reach to byte 10.
    EXPECT_ANY_THROW(online::DecodeOnlineValue_91(Reply({0, 7, 0})));
}

} // namespace
