// The quiet line in front of a dump over every serial route, end to end: a
// clean read-out never waits for it, and only a dump that did not end cleanly
// (paused past the end silence, or cut by a cancel) makes the next dump on the
// port wait for it, also in the next Read, after the port was closed and reopened.

#include "ReadOutE2EFixture.h"

#include "comm/CommandTable.h"
#include "comm/SerialLine.h"
#include "comm/clsIrDA.h"
#include "comm/clsRS485.h"
#include "comm/clsRadio.h"
#include "logger/LoggerRoutines.h"
#include "logger/clsLogger.h"
#include "sim/TemperaturePattern.h"

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using namespace std::chrono_literals;

const char* const kIds[] = {"7A0141", "7A0241"};
constexpr std::size_t kSamples = 600;
constexpr std::size_t kWholeMemory = 1u << 20; // blocks after the marker: all there are
constexpr uint8_t kMemoryKb = 8;

struct Route {
    const char* Name;
    ComType Type;
    sim::LineAdapterKind Adapter;
    std::chrono::milliseconds EndSilence; // of a transfer over this route
    int Speed; // of the clock: the USB adapter's rate changes and the bus's turns need the line's real pace
};

void PrintTo(const Route& route, std::ostream* os) {
    *os << route.Name;
}

// The clock of the fixture, counting the time the program waited: the line's
// quiet before a request in waits, whatever the machine's load.
class WaitCountingClock final : public platform::Clock {
public:
    explicit WaitCountingClock(platform::Clock& Inner) : inner_(Inner) {}
    std::chrono::milliseconds Elapsed() override { return inner_.Elapsed(); }
    QDateTime Now() override { return inner_.Now(); }
    void Sleep(std::chrono::milliseconds Duration) override {
        waited_ += Duration;
        inner_.Sleep(Duration);
    }
    void ProcessEvents() override { inner_.ProcessEvents(); }
    std::chrono::milliseconds Waited() const { return waited_; }

private:
    platform::Clock& inner_;
    std::chrono::milliseconds waited_{0};
};

// The program's line, watched: how long the program had waited since the last
// byte it heard when a dump request went out (its first copy), and a Cancel
// click once a dump has brought CancelAfter bytes.
class WatchedLine final : public comm::SerialLine {
public:
    explicit WatchedLine(const WaitCountingClock& Clock) : clock_(Clock) {}

    int32_t OutBufferCount() override { return line_.OutBufferCount(); }
    void DiscardInput() override { line_.DiscardInput(); }
    void DiscardOutput() override { line_.DiscardOutput(); }
    void Output(const std::string& Bytes) override {
        const bool request = Bytes.size() > comm::kIdBytes &&
                             static_cast<uint8_t>(Bytes[comm::kIdBytes]) == comm::CommandCode::ReadMemory;
        if (request && !requesting_) {
            QuietBeforeRequests.push_back(clock_.Waited() - heard_);
            dumpBytes_ = 0;
        }
        requesting_ = request;
        line_.Output(Bytes);
    }
    std::string Input() override {
        std::string bytes = line_.Input();
        if (bytes.empty())
            return bytes;
        heard_ = clock_.Waited();
        dumpBytes_ += requesting_ ? bytes.size() : 0;
        if (CancelAfter && dumpBytes_ >= *CancelAfter)
            modGlobal.CancelFlag = true;
        return bytes;
    }
    QString Device() override { return line_.Device(); }

    std::vector<std::chrono::milliseconds> QuietBeforeRequests;
    std::optional<std::size_t> CancelAfter;

private:
    comm::SerialLine& line_ = comm::ProgramSerialLine();
    const WaitCountingClock& clock_;
    std::chrono::milliseconds heard_{0};
    bool requesting_ = false;
    std::size_t dumpBytes_ = 0;
};

class DumpLineReadOut : public ReadOutE2E, public ::testing::WithParamInterface<Route> {
protected:
    void TearDown() override {
        LeaveLine();
        ReadOutE2E::TearDown();
    }
    // Two loggers on the route's line; LineRate 0: as fast as the line takes it.
    void Serve(std::size_t BlocksAfterMarker, uint32_t LineRate = 0) {
        LeaveLine();
        ClearLoggers();
        simulated.clear();
        sim::SimSettings settings;
        settings.LineRateBps = LineRate;
        simulator = std::make_unique<sim::LoggerSimulator>(settings);
        sim::LineAdapter adapter;
        adapter.Kind = GetParam().Adapter;
        for (const char* id : kIds) {
            sim::TemperaturePattern pattern;
            pattern.Samples = kSamples;
            sim::SimLoggerSetup setup = sim::PatternLogger(id, 4.1f, pattern, kMemoryKb);
            setup.BlocksAfterMarker = BlocksAfterMarker;
            simulated[id] = &simulator->AddLineLogger(std::move(setup));
            adapter.BaudByLogger[id] = 115200;
        }
        simulator->SetLineAdapter(adapter);
        ASSERT_TRUE(simulator->Start()) << simulator->Error();
        mscComm().SetDevicePath(QString::fromStdString(simulator->LinePath()));
        modGlobal.ComSettings.Type = static_cast<int32_t>(GetParam().Type);
    }
    // A Read's logger object: the route's transport over the watched line.
    std::unique_ptr<clsLogger> NewRead() {
        CommunTransports transports;
        switch (GetParam().Type) {
        case ComType::ComTypeRS485:
            transports.RS485 = std::make_unique<clsRS485>(line);
            break;
        case ComType::ComTypeIrAdapterUSB:
            transports.Radio = std::make_unique<clsRadio>(line);
            break;
        default:
            transports.IrDA = std::make_unique<clsIrDA>(line);
        }
        return std::make_unique<clsLogger>(std::move(transports), ProgramRoutines());
    }
    static void Search(clsLogger& logger) {
        LoggerReply reply;
        logger.ActionLogger(QStringLiteral("LgCo2"), reply, LoggerActionCode::Search);
        ASSERT_EQ(GetLastLoggerIndex(), 1);
    }
    LoggerReply Read(clsLogger& logger, std::initializer_list<const char*> ids) {
        for (const char* id : ids)
            modGlobal.Loggers.at(static_cast<std::size_t>(FindLogger(QString::fromLatin1(id), 0, 0))).Job =
                LoggerJob::JobReadOut;
        LoggerReply reply;
        logger.ActionLogger(QString(), reply, LoggerActionCode::RunJobs);
        return reply;
    }
    int DumpRequests(const char* id) const {
        int requests = 0;
        for (const sim::ReceivedCommand& c : simulated.at(id)->Received())
            requests += c.Name == "CmdReadMemory";
        return requests;
    }
    void ExpectNoQuietLineWait(std::size_t From) {
        for (std::size_t k = From; k < line.QuietBeforeRequests.size(); ++k)
            EXPECT_LT(line.QuietBeforeRequests[k], GetParam().EndSilence) << "request " << k;
    }

    testing_support::FastClock pace{GetParam().Speed};
    WaitCountingClock waits{pace};
    platform::ScopedClock useWaits{waits};
    WatchedLine line{waits};
    std::unique_ptr<sim::LoggerSimulator> simulator;
};

TEST_P(DumpLineReadOut, CleanReadsOfTwoLoggersNeverWaitForAQuietLine) {
    for (const std::size_t after : {std::size_t{0}, kWholeMemory}) {
        SCOPED_TRACE(after == 0 ? "loggers that stop after their marker's block"
                                : "loggers that send it all");
        ASSERT_NO_FATAL_FAILURE(Serve(after));
        const std::size_t from = line.QuietBeforeRequests.size();
        std::unique_ptr<clsLogger> logger = NewRead();
        ASSERT_NO_FATAL_FAILURE(Search(*logger));
        EXPECT_FALSE(Read(*logger, {kIds[0], kIds[1]}).Failed);
        for (const char* id : kIds) {
            ExpectExactFile(id);
            EXPECT_EQ(DumpRequests(id), 1) << id;
        }
        EXPECT_EQ(line.QuietBeforeRequests.size(), from + 2);
        ExpectNoQuietLineWait(from);
    }
}

// The first dump falls silent past the end silence before its marker: the
// check refuses it, and the retry waits for the quiet line first.
TEST_P(DumpLineReadOut, AfterADumpPausedPastTheEndSilenceTheRetryWaitsForTheQuietLine) {
    ASSERT_NO_FATAL_FAILURE(Serve(0));
    std::unique_ptr<clsLogger> logger = NewRead();
    ASSERT_NO_FATAL_FAILURE(Search(*logger));
    // In real time: three end silences of the clock, ended before the retry's status read gives up.
    simulator->Faults().PauseDumpBefore(30, 3 * GetParam().EndSilence / GetParam().Speed);
    const LoggerReply reply = Read(*logger, {kIds[0], kIds[1]});
    const LoggerRecord* first = Found(kIds[0]);
    ASSERT_NE(first, nullptr);
    if (first->StatusColor == LoggerColor::Red)
        EXPECT_TRUE(first->DataFile.isEmpty()) << "a failed record has no file";
    else
        ExpectExactFile(kIds[0]);
    ExpectExactFile(kIds[1]);
    EXPECT_EQ(reply.Failed, first->StatusColor == LoggerColor::Red);
    EXPECT_GE(DumpRequests(kIds[0]), 2);
    ASSERT_GE(line.QuietBeforeRequests.size(), 3u);
    EXPECT_LT(line.QuietBeforeRequests[0], GetParam().EndSilence) << "the port's first dump";
    EXPECT_GE(line.QuietBeforeRequests[1], GetParam().EndSilence) << "the retry";
}

// A Read cancelled in the middle of a whole-memory dump, then a new Read with
// the port closed and reopened: its dump waits until the rest of the cut dump
// has gone by, and the file holds the memory alone.
TEST_P(DumpLineReadOut, AfterACancelledDumpTheNextReadWaitsForTheQuietLine) {
    ASSERT_NO_FATAL_FAILURE(Serve(kWholeMemory, 115200));
    {
        std::unique_ptr<clsLogger> cancelled = NewRead();
        ASSERT_NO_FATAL_FAILURE(Search(*cancelled));
        line.CancelAfter = 6000; // of 12,288
        EXPECT_TRUE(Read(*cancelled, {kIds[0]}).Failed);
        EXPECT_TRUE(DataFiles().isEmpty());
    }
    ASSERT_EQ(clsCommun::PortUsers(), 0) << "the port was closed";
    line.CancelAfter.reset();
    modGlobal.CancelFlag = false;
    std::unique_ptr<clsLogger> next = NewRead();
    EXPECT_FALSE(Read(*next, {kIds[1]}).Failed);
    ExpectExactFile(kIds[1]);
    ASSERT_EQ(line.QuietBeforeRequests.size(), 2u);
    EXPECT_GE(line.QuietBeforeRequests[1], GetParam().EndSilence) << "the next Read's dump, another logger's";
}

INSTANTIATE_TEST_SUITE_P(Routes, DumpLineReadOut,
                         ::testing::Values(Route{"Rs232Adapter", ComType::ComTypeIrAdapterRS232,
                                                 sim::LineAdapterKind::Direct, 2000ms, 5},
                                           Route{"UsbAdapter", ComType::ComTypeIrAdapterUSB,
                                                 sim::LineAdapterKind::UsbInfrared, 2000ms, 1},
                                           Route{"Rs485Bus", ComType::ComTypeRS485,
                                                 sim::LineAdapterKind::Rs485, 4000ms, 2}),
                         [](const ::testing::TestParamInfo<Route>& info) { return info.param.Name; });

} // namespace
