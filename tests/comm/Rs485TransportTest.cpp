/*
 * Runs the RS485 transport on a scripted line and virtual clock, checking frame order, pauses and
 * the request to send line, which must be on while writing and off while an answer arrives. Each
 * test scripts the answers, or leaves the line silent so that a command repeats until it gives up,
 * and then inspects the recorded writes and sleeps. Most commands return the reply bytes, but a
 * memory dump returns the path of a file holding them.
 */
#include "SerialFixture.h"

#include "comm/clsRS485.h"

#include <QFile>

using namespace comm;

namespace {

struct Rs485Transport : SerialFixture {
    clsRS485 transport{line};
    const QString id = QString::fromLatin1(kId);
};

TEST_F(Rs485Transport, RequestToSendIsOnOnlyAroundWrites) {
    int writes = 0;
    line.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write&) {
        // The first two requests stay unanswered, so the line has to be switched on again for each
        // repeat.
        if (++writes == 3)
            l.Deliver(replies::Reply(kId, ReplyCode::ReadBlock, std::string(16, '\x01')),
                      std::chrono::milliseconds(30));
    });
    EXPECT_EQ(transport.Command(id, Cmd::ReadBlock, 22, "0026").size(), 22u);
    ASSERT_EQ(line.Writes().size(), 3u);
    for (const auto& write : line.Writes())
        EXPECT_TRUE(write.Rts);
    EXPECT_EQ(line.RtsWhileReceiving(), std::vector<bool>{false});
    EXPECT_FALSE(mscComm().RTSEnable());
}

TEST_F(Rs485Transport, WritingPollsPauseAndHoldAsTheCommandNeeds) {
    // CmdBF: on at its start (one tick), a 20 ms pause, the frame, a 50 ms hold.
    transport.Command(id, Cmd::BF, 6, "01");
    const auto sleeps = clock.Sleeps();
    const auto at = [&](std::size_t i) { return sleeps.at(i).count(); };
    EXPECT_EQ(at(1), 10); // the tick after switching the line on
    EXPECT_EQ(at(2), 20); // the pause
    EXPECT_EQ(at(3), 50); // the hold
    // Integer division gives 166 repeats after the first write, 167 in all, the last at 19920 ms.
    EXPECT_EQ(line.Writes().size(), 20000u / 120 + 1);
}

TEST_F(Rs485Transport, TheStartBlockAlwaysEndsInFourteen) {
    modGlobal.StartSettings.StartNow = true;
    AnswerWith(ReplyCode::Start);
    EXPECT_EQ(transport.Command(id, Cmd::Start, 6, "99").size(), 6u);
    const std::string frame = line.Writes().back().Bytes;
    // Compares the three bytes before the final two; the 99 passed in must not show up in them.
    EXPECT_EQ(Hex(frame.substr(frame.size() - 5, 3)), "038414") << Hex(frame);
}

TEST_F(Rs485Transport, Cmd5555AndCmdB3AreNotOffered) {
    // An answer is ready, so an empty result cannot come from a silent line.
    AnswerWith(ReplyCode::Cmd5555);
    EXPECT_EQ(transport.Command(id, Cmd::Cmd5555, 6, "01"), "");
    EXPECT_EQ(transport.Command(id, Cmd::B3, 6, ""), "");
    EXPECT_TRUE(line.Writes().empty());
}

TEST_F(Rs485Transport, ConnectReturnsTheWholeIdentityRecord) {
    line.OnWrite([](ScriptedLine& l, const ScriptedLine::Write&) { l.Deliver(replies::Identity(kId)); });
    EXPECT_EQ(Hex(transport.Command(id, Cmd::Connect, 9, "")), Hex(replies::Identity(kId)));
}

TEST_F(Rs485Transport, TheSearchWritesTheZeroFrameFirst) {
    line.OnWrite([](ScriptedLine& l, const ScriptedLine::Write& w) {
        // Only the six-byte frame is answered, so the search has to get past the zero frame. The
        // radio search sends the two in the opposite order.
        if (w.Bytes.size() == 6)
            l.Deliver(replies::Identity("7A0001"));
    });
    EXPECT_EQ(Hex(transport.Command(QStringLiteral("1"), Cmd::Search, 9, "")),
              Hex(replies::Identity("7A0001")));
    ASSERT_GE(line.Writes().size(), 2u);
    EXPECT_EQ(Hex(line.Writes()[0].Bytes), "00000000");
    EXPECT_EQ(Hex(line.Writes()[1].Bytes), "AA55AAA250FE");
    EXPECT_EQ((line.Writes()[1].At - line.Writes()[0].At).count(), 10);
}

// With a hold that is no multiple of a poll the request still goes out again at the multiples of 60.
TEST_F(Rs485Transport, TheDumpRequestIsRepeatedWhateverTheHold) {
    for (int32_t wait : {10, 15}) {
        modGlobal.WaitCount = wait;
        // A new line for each hold keeps the writes of the first round out of the second count.
        ScriptedLine silent(clock);
        clsRS485 rs485(silent);
        EXPECT_EQ(rs485.Command(id, Cmd::ReadMemory, 0, ""), "") << wait;
        EXPECT_GT(silent.Writes().size(), 100u) << wait;
        for (const auto& write : silent.Writes())
            EXPECT_TRUE(write.Rts);
    }
}

TEST_F(Rs485Transport, TheDumpEndsAboutFourSecondsAfterTheLastByte) {
    const std::string stream(3000, '\x11');
    line.OnWrite([&](ScriptedLine& l, const ScriptedLine::Write&) {
        // The 1450 ms gap between the two parts must not be taken for the end of the dump. A
        // repeated request would deliver the stream again, which is why a single write is expected
        // below.
        l.Deliver(stream.substr(0, 1000), std::chrono::milliseconds(50));
        l.Deliver(stream.substr(1000), std::chrono::milliseconds(1500));
    });
    std::vector<int> percents;
    transport.ChangeWorkStatus = [&](const QString&, int32_t, uint8_t Percent) {
        percents.push_back(Percent);
    };
    const std::string path = transport.Command(id, Cmd::ReadMemory, 0, "");
    ASSERT_FALSE(path.empty());
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().toStdString() == stream);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(line.Writes().size(), 1u);
}

} // namespace
