/*
 * Tests clsSockIrDA against a fake library that records the calls it gets and gives back what the
 * test has set. A test sends a command, then compares the recorded frame with one built separately
 * and the reply with the fake's answer. Progress reports, message boxes and the adapter flag in
 * modGlobal are checked as side effects, so the fixture resets the globals around each test. The
 * last suite replaces the fake with library files that cannot be used.
 */
#include "comm/CommandTable.h"
#include "comm/IrDALibrary.h"
#include "comm/WireFrame.h"
#include "comm/clsCRC.h"
#include "comm/clsSockIrDA.h"
#include "core/GlobalState.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include "FakeIrDALibrary.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

namespace Cmd = comm::Cmd;
using namespace std::string_literals;
using Status = std::tuple<QString, int32_t, uint8_t>;

constexpr intptr_t kBar = 42;

class SockIrDATest : public ::testing::Test {
protected:
    void SetUp() override {
        modGlobal = GlobalState{};
        modGlobal.AppTitle = "Morvale";
        // Collects the progress reports, so a test can also show that a refused command reported
        // none.
        transport.ChangeWorkStatus = [this](const QString& Text, int32_t Status, uint8_t Percent) {
            statuses.emplace_back(Text, Status, Percent);
        };
    }
    void TearDown() override { modGlobal = GlobalState{}; }

    std::string Send(int32_t command, int16_t expectedLen, const std::string& param = {}) {
        return transport.Command(kBar, "7A0041", command, expectedLen, param);
    }
    // Gives the frame of the latest call, so at least one call must have been made. After a
    // refused command it still shows the frame before it.
    std::string SentFrame() const { return library->Calls.back().Frame; }

    testing_support::RecordingMessageBoxes boxes;
    // Shared with the transport, so a test can change the fake's answers and results between two
    // calls. It is declared first because the transport is built from it.
    std::shared_ptr<FakeIrDALibrary> library = std::make_shared<FakeIrDALibrary>();
    clsSockIrDA transport{library};
    std::vector<Status> statuses;
};

std::string WithCrc(std::string body) {
    return body + clsCRC().GetCRC(body);
}

TEST_F(SockIrDATest, CommandsThisTransportDoesNotCarrySendNothing) {
    // The fake would answer anything with 22 bytes, so an empty result shows that the command was
    // stopped before it reached the library.
    library->Answer = [](const std::string&) { return std::string(22, 'x'); };
    for (int32_t command : {Cmd::Nothing, Cmd::A9, Cmd::BC, Cmd::BD, Cmd::Cmd5555, 99})
        EXPECT_EQ(Send(command, 6, "00"), "") << command;
    EXPECT_TRUE(library->Calls.empty());
    EXPECT_TRUE(statuses.empty());
}

TEST_F(SockIrDATest, AnExchangeSendsTheFrameWithTheBarAndGivesTheReplyAsTheLibraryFilledIt) {
    // The length 7 keeps the zero bytes inside the record. With the 2 CRC bytes this makes the 9
    // that Connect expects.
    const std::string identity = WithCrc(std::string("\x7A\x00\x41\x20\x41\xFF\x00", 7));
    library->Answer = [&](const std::string&) { return identity; };
    const std::string reply = Send(Cmd::Connect, 9);
    EXPECT_EQ(reply, identity) << "the identity record with its CRC";
    ASSERT_EQ(library->Calls.size(), 1u);
    EXPECT_EQ(library->Calls[0].Window, kBar);
    EXPECT_EQ(library->Calls[0].Length, 9);
    EXPECT_EQ(SentFrame(), comm::BuildFrame("7A0041", comm::CommandCode::Connect).value());
    EXPECT_EQ(statuses, (std::vector<Status>{{"7A0041", Cmd::Connect, 0}}));

    // The fake fills only 4 of the 22 bytes asked for, and the other 18 stay zero. A short answer
    // therefore cannot be told by its length.
    library->Answer = [](const std::string&) { return std::string("\x7A\x00\x41\xC3", 4); };
    EXPECT_EQ(Send(Cmd::ReadStatus, 22), std::string("\x7A\x00\x41\xC3", 4) + std::string(18, '\0'))
        << "the reply buffer keeps its length, zero bytes included";
    // Without an answer function the fake's exchange fails, and the reply is empty rather than 22
    // zero bytes.
    library->Answer = nullptr;
    EXPECT_EQ(Send(Cmd::ReadStatus, 22), "") << "a failed exchange";
}

TEST_F(SockIrDATest, ParametersTravelAsHexExceptTheName) {
    library->Answer = [](const std::string&) { return std::string(6, 'r'); };
    const std::string code(1, static_cast<char>(comm::CommandCode::SetName));
    const std::string id("\x7A\x00\x41", 3);
    // A name travels as raw characters in a field of 15: these 20 are cut after O, while ABC below
    // gets 12 spaces.
    Send(Cmd::SetName, 6, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(SentFrame(), WithCrc(id + code + "ABCDEFGHIJKLMNO"));
    Send(Cmd::SetName, 6, "ABC");
    EXPECT_EQ(SentFrame(), WithCrc(id + code + "ABC" + std::string(12, ' ')));

    Send(Cmd::ReadBlock, 22, "0026");
    // The text 0026 becomes the two bytes 00 26. The s suffix keeps the zero byte in the literal.
    EXPECT_EQ(SentFrame(), WithCrc(id + "\xAD\x00\x26"s));
    EXPECT_EQ(Send(Cmd::WriteData, 6, "not hex"), "") << "a bad parameter sends nothing";
    // Two names and one block read; the bad parameter added no call.
    EXPECT_EQ(library->Calls.size(), 3u);
}

// Neither the caller's FF nor the record's 0102 reaches the frame: 3 bytes of ID, 1 of code and 2
// of CRC make the 6.
TEST_F(SockIrDATest, B3CarriesNoParametersWhateverTheStartRecordHolds) {
    modGlobal.StartSettings.TypeParameters = "0102";
    library->Answer = [](const std::string&) { return std::string(6, 'r'); };
    EXPECT_EQ(Send(Cmd::B3, 6, "FF").size(), 6u);
    EXPECT_EQ(SentFrame(), WithCrc(std::string("\x7A\x00\x41\xB3", 4)));
    EXPECT_EQ(SentFrame().size(), 6u);
}

TEST_F(SockIrDATest, StartCarriesTheStartBlockWithTheCallersParametersAndUpdatesTheRecord) {
    // The start frame holds the current time. On the virtual clock the transport's frame and the
    // expected one below are built at the same moment.
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    modGlobal.StartSettings.IntervalText = "00012C";
    modGlobal.StartSettings.StartNow = true;
    // Copied before the send. BuildStartFrame writes the start time into the record it is given,
    // so this copy ends up with the value the transport should leave in modGlobal.
    StartSettingsRecord expected = modGlobal.StartSettings;
    library->Answer = [](const std::string&) { return std::string(6, 'r'); };
    EXPECT_EQ(Send(Cmd::Start, 6, "14").size(), 6u);
    EXPECT_EQ(SentFrame(), comm::BuildStartFrame("7A0041", expected, "14").value());
    EXPECT_EQ(modGlobal.StartSettings.StartAt, expected.StartAt) << "the start time written back";
}

TEST_F(SockIrDATest, PortAndTriggerCallsPassOnTheLibrarysResults) {
    EXPECT_TRUE(transport.OpenPort());
    // A result of -1 from the library turns into false; the first call, with the fake's default,
    // gave true.
    library->OpenResult = -1;
    EXPECT_FALSE(transport.OpenPort());
    EXPECT_FALSE(transport.ClosePort()) << "always false";
    EXPECT_EQ(transport.StartSearchTrigger(), 0);
    EXPECT_EQ(transport.StopSearchTrigger(), 0);
    std::vector<std::string> functions;
    for (const FakeLibraryCall& call : library->Calls)
        functions.push_back(call.Function);
    EXPECT_EQ(functions,
              (std::vector<std::string>{"Open", "Open", "Close", "StartSearchTrigger", "StopSearchTrigger"}));
}

TEST_F(SockIrDATest, CancelTellsOnlyWhenTheLibraryCannotStopNow) {
    transport.Cancel();
    EXPECT_TRUE(boxes.Shown().empty()) << "nothing runs";
    // From here the fake says that it cannot stop, and only then does the user get a message.
    library->CancelResult = -1;
    transport.Cancel();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, LangText(921) + "\n" + LangText(922));
    EXPECT_EQ(boxes.Shown()[0].style, platform::MsgBoxStyle::Critical);
    EXPECT_EQ(boxes.Shown()[0].title, "Morvale");
}

// The search: ID carries the number wanted; each logger's record has the identity
// record's first 7 bytes and two zero bytes.
std::string Record(uint8_t last) {
    // Explicit lengths keep the zero bytes: 2 + 1 + 4 make the 7 bytes of a record.
    return std::string("\x7A\x00", 2) + static_cast<char>(last) + "\x20\x41\xFF\x00"s;
}

TEST_F(SockIrDATest, ASearchGivesTheLoggersFoundAndTellsOfForeignDevices) {
    library->Found = Record(0x41) + "\0\0"s + Record(0x42) + "\0\0"s;
    library->SearchResult = 2;
    library->Others = 1;
    // Set beforehand to show that a search that works clears it.
    modGlobal.NoIrDAAdapter = true;
    EXPECT_EQ(transport.Command(kBar, "2", Cmd::Search, 9, {}), library->Found);
    EXPECT_FALSE(modGlobal.NoIrDAAdapter);
    // The length argument carries the number wanted, 2, and not the 18 bytes of the reply.
    EXPECT_EQ(library->Calls.back().Length, 2) << "the minimum count";
    EXPECT_EQ(statuses, (std::vector<Status>{{"", Cmd::Search, 0}}));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, LangText(915));
    EXPECT_EQ(boxes.Shown()[0].style, platform::MsgBoxStyle::Exclamation);
}

TEST_F(SockIrDATest, ASearchForOneThatFindsThreeGivesAllThree) {
    // The third record comes without its two zero bytes, so the fake supplies 25 bytes. The reply
    // must still be 3 × 9 = 27, with zeros in the places not filled.
    library->Found = Record(0x41) + "\0\0"s + Record(0x42) + "\0\0"s + Record(0x43);
    library->SearchResult = 3;
    const std::string reply = transport.Command(kBar, "1", Cmd::Search, 9, {});
    ASSERT_EQ(reply.size(), 27u);
    for (std::size_t untouched : {7u, 8u, 16u, 17u, 25u, 26u})
        EXPECT_EQ(reply[untouched], '\0') << untouched;
    // The third record starts at 2 × 9 = 18.
    EXPECT_EQ(reply.substr(18, 7), Record(0x43));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SockIrDATest, NoAdapterOrNoNumberEndsTheSearchEmpty) {
    // A result of 200 means that there is no adapter: the flag is set and the reply is empty,
    // without a message box.
    library->SearchResult = 200;
    EXPECT_EQ(transport.Command(kBar, "1", Cmd::Search, 9, {}), "");
    EXPECT_TRUE(modGlobal.NoIrDAAdapter);
    EXPECT_TRUE(boxes.Shown().empty());

    library->Calls.clear();
    // Text that is not a number ends the search before the library is called. The flag set by the
    // search above is cleared all the same.
    EXPECT_EQ(transport.Command(kBar, "two", Cmd::Search, 9, {}), "");
    EXPECT_FALSE(modGlobal.NoIrDAAdapter);
    EXPECT_TRUE(library->Calls.empty());
}

// The program's binding of a library file that is missing, or lacks the functions.
class MissingLibraryTest : public SockIrDATest, public ::testing::WithParamInterface<std::string> {};

TEST_P(MissingLibraryTest, TellsOnceAndEveryCallFailsQuietly) {
    clsSockIrDA missing{comm::MakeDynamicIrDALibrary(GetParam())};
    EXPECT_FALSE(missing.OpenPort());
    EXPECT_EQ(missing.Command(0, "7A0041", Cmd::ReadStatus, 22, {}), "");
    EXPECT_EQ(missing.Command(0, "1", Cmd::Search, 9, {}), "");
    // The triggers report failure as -1 here, where the working fake gave 0.
    EXPECT_EQ(missing.StartSearchTrigger(), -1);
    EXPECT_EQ(missing.StopSearchTrigger(), -1);
    missing.Cancel();
    EXPECT_FALSE(missing.ClosePort());
    ASSERT_EQ(boxes.Shown().size(), 1u) << "one message, not one per call";
    EXPECT_EQ(boxes.Shown()[0].text, LangText(9110));
    // If the text were missing, the comparison above could pass with two empty strings.
    EXPECT_FALSE(LangText(9110).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, MissingLibraryTest,
                         ::testing::Values(std::string("/nonexistent/libVelkIrDA.so"),
                                           std::string(MORVALE_TEST_OTHER_IRDA_LIBRARY)));

} // namespace
