// The IrDA library transport end to end: clsCommun with transport type 4 loads
// the built IrDA library by name, which reaches the simulator's loggers over
// the infrared medium.

#include "comm/CommandTable.h"
#include "comm/DumpRepair.h"
#include "comm/IrDAProgressSeam.h"
#include "comm/clsCRC.h"
#include "comm/clsCommun.h"
#include "core/GlobalState.h"
#include "core/SerialControl.h"
#include "sim/LoggerSimulator.h"
#include "sim/TemperaturePattern.h"
#include "tests/irda/IrdaFixture.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
namespace Cmd = comm::Cmd;

constexpr uint32_t kPhone = 0x00A1B2C3;
constexpr std::size_t kBlockLength = 12; // type 4.1

class SockIrDAE2E : public ::testing::Test {
protected:
    explicit SockIrDAE2E(double scale = 0.1) : time(scale), simulator{{0, 7, medium.Folder()}} {}

    // The library's path goes into the environment and the transport type into the globals before
    // a clsCommun exists, since that object is what loads the library.
    void SetUp() override {
        ::setenv("MORVALE_IRDA_LIBRARY", MORVALE_TEST_IRDA_LIBRARY, 1);
        modGlobal = GlobalState{};
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
        modGlobal.AppTempPath = temp.path();
        modGlobal.AppTitle = "Morvale";
    }
    void TearDown() override {
        commun.reset();
        // The hooks set by a test capture its local variables by reference. Those are gone by now,
        // so the hooks are emptied before another test can run them.
        comm::IrDAProgress() = {};
        modGlobal = GlobalState{};
    }

    // Add the loggers and foreign devices first, then call this. The simulator is running by the
    // time the clsCommun is built.
    void Start() {
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        commun = std::make_unique<clsCommun>();
    }
    // A file that cannot be opened reads as empty, which the size check on the repaired dump then
    // reports.
    std::string ReadFile(const std::string& path) const {
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::ReadOnly);
        return file.readAll().toStdString();
    }

    // The order of these members matters: the simulator is built with the medium's folder, so the
    // medium comes first, and it is also destroyed later than the simulator.
    ScopedTimeScale time;
    ScopedIrMedium medium;
    QTemporaryDir temp;
    testing_support::RecordingMessageBoxes boxes;
    sim::LoggerSimulator simulator;
    std::unique_ptr<clsCommun> commun;
};

// Takes one clsCommun through search, status, single block and whole dump. The steps build on each
// other: the loggers must be found before they are addressed, and the single block read counts in
// the total checked after the dump.
TEST_F(SockIrDAE2E, TwoLoggersAreFoundReadAndTheirDamagedDumpIsRepaired) {
    sim::SimLogger& first = simulator.AddInfraredLogger(sim::PatternLogger("7A0041", 4.1f));
    simulator.AddInfraredLogger(sim::PatternLogger("7A0042", 4.1f));
    simulator.AddForeignDevice(kPhone, "Phone");
    Start();

    const std::string found = commun->Data("2", Cmd::Search, 9, {});
    ASSERT_EQ(found.size(), 18u);
    // The explicit length keeps the zero byte in the middle of the ID; without it the string would
    // end after 7A.
    EXPECT_TRUE(found.find(std::string("\x7A\x00\x41", 3)) != std::string::npos);
    EXPECT_TRUE(found.find(std::string("\x7A\x00\x42", 3)) != std::string::npos);
    // The one message comes from the phone, a foreign device seen beside the two loggers.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, LangText(915));

    clsCRC crc;
    const std::string status = commun->Data("7A0042", Cmd::ReadStatus, 22, {});
    ASSERT_EQ(status.size(), 22u);
    EXPECT_TRUE(crc.CheckCRC(status));
    EXPECT_EQ(static_cast<uint8_t>(status[3]), comm::ReplyCode::ReadStatus);
    EXPECT_EQ(commun->Data("7A0099", Cmd::ReadStatus, 22, {}), "") << "a logger the search did not find";
    const std::string block = commun->Data("7A0041", Cmd::ReadBlock, 22, "0010");
    ASSERT_EQ(block.size(), 22u);
    // The parameter 0010 is a hex address, so the data must match memory from 0x10. In the 22
    // bytes, 3 of ID and 1 of code come first, then 16 of data and 2 of CRC.
    EXPECT_EQ(block.substr(4, 16), first.Memory().substr(0x10, 16));

    const std::vector<std::string> sent = first.Dump();
    ASSERT_GT(sent.size(), 12u);
    // Damages the first block, two neighbours and a later one. The check above makes sure that
    // index 11 exists and is not the last block.
    for (std::size_t damaged : {0u, 4u, 5u, 11u})
        simulator.Faults().CorruptDumpBlock(damaged);
    constexpr intptr_t kBar = 77;
    std::vector<std::pair<intptr_t, int32_t>> moves;
    comm::IrDAProgress().Window = [] { return kBar; };
    comm::IrDAProgress().Move = [&](intptr_t Window, int32_t Position, int32_t) {
        moves.emplace_back(Window, Position);
    };
    std::vector<int32_t> statuses;
    commun->ChangeWorkStatus = [&](const QString& Text, int32_t Status, uint8_t Percent) {
        EXPECT_EQ(Text, "7A0041");
        EXPECT_EQ(Percent, 0);
        statuses.push_back(Status);
    };
    const std::string path = commun->Data("7A0041", Cmd::ReadMemory, kBlockLength, {});
    EXPECT_EQ(path, temp.filePath("7A0041.tmp").toStdString());
    EXPECT_EQ(CountReceived(first, "CmdReadBlock"), 1 + 4) << "one read before, one per damaged block";
    // The dump reports itself once as ReadMemory, then each of the four repairs as a ReadBlock.
    EXPECT_EQ(statuses, (std::vector<int32_t>{Cmd::ReadMemory, Cmd::ReadBlock, Cmd::ReadBlock, Cmd::ReadBlock,
                                              Cmd::ReadBlock}));

    ASSERT_FALSE(moves.empty()) << "the library moves the work's progress bar itself";
    EXPECT_EQ(moves.back().first, kBar);

    const std::string repaired = ReadFile(path);
    std::string expected;
    for (const std::string& one : sent)
        expected += one;
    // The file may be longer than the blocks sent, as a tail can follow the last one; the tail is
    // checked at the end.
    ASSERT_GE(repaired.size(), expected.size());
    EXPECT_TRUE(repaired.substr(0, expected.size()) == expected)
        << "every block up to the end-marker block, in address order";
    std::string payloads;
    // Each 12-byte block must pass its own CRC, the repaired ones included. The payloads, joined
    // without their CRCs, must then equal the logger's memory from address 0.
    for (std::size_t at = 0; at < expected.size(); at += kBlockLength) {
        EXPECT_TRUE(crc.CheckCRC(repaired.substr(at, kBlockLength))) << at;
        payloads += repaired.substr(at, comm::kBlockPayloadBytes);
    }
    EXPECT_TRUE(payloads == first.Memory().substr(0, payloads.size()));
    const std::string tail = repaired.substr(expected.size());
    EXPECT_TRUE(tail.empty() || tail == comm::DamageFiller()) << "an end pattern forms no block";
}

// A scale that makes the library's 240 s search limit about half a second.
class SockIrDASearchLimitE2E : public SockIrDAE2E {
protected:
    SockIrDASearchLimitE2E() : SockIrDAE2E(0.002) {}
};

// One logger cannot satisfy a search for two, so the search runs to its limit and gives nothing,
// not even the logger that is there.
TEST_F(SockIrDASearchLimitE2E, ASearchForTwoWithOneLoggerEndsEmptyAtTheLimit) {
    simulator.AddInfraredLogger(sim::PatternLogger("7A0041", 4.1f));
    simulator.AddForeignDevice(kPhone, "Phone");
    Start();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(commun->Data("2", Cmd::Search, 9, {}), "");
    const auto took = std::chrono::steady_clock::now() - start;
    // Scaled by 0.002, the bounds are 0.48 s and 1.2 s on the real clock: the search must neither
    // give up early nor hang.
    EXPECT_GE(took, time.Real(240s));
    EXPECT_LT(took, time.Real(600s));
    EXPECT_TRUE(boxes.Shown().empty()) << "no logger besides the foreign device was reported";
    // Running out of time is kept apart from having no adapter, which would set this flag.
    EXPECT_FALSE(modGlobal.NoIrDAAdapter);
}

TEST_F(SockIrDAE2E, NoMediumMeansNoAdapter) {
    ::setenv("MORVALE_IR_MEDIUM", (medium.Folder() + "/missing").c_str(), 1);
    // Built here and not through Start, so no simulator runs and the medium's folder does not
    // exist.
    commun = std::make_unique<clsCommun>();
    EXPECT_EQ(commun->Data("1", Cmd::Search, 9, {}), "");
    EXPECT_TRUE(modGlobal.NoIrDAAdapter);
}

} // namespace
