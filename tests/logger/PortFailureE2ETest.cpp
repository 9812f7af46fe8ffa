// A serial port that is gone, before a job or in the middle of a dump, on
// every route: one message naming the device, the record fails, the job ends,
// and the next job opens the port again or gives the same one message.

#include "ReadOutE2EFixture.h"

#include "logger/clsLogger.h"
#include "sim/TemperaturePattern.h"

#include <memory>

namespace {

constexpr const char* kFirst = "7A0041";
constexpr const char* kSecond = "7A0042";

struct Route {
    const char* Name;
    ComType Type;
    sim::LineAdapterKind Adapter;
};

// What a failed open of the port says, naming its device.
std::string PortMessage(const QString& device) {
    return (LangText(173) + u' ' + device + u' ' + LangText(174)).toStdString();
}

void PrintTo(const Route& route, std::ostream* out) {
    *out << route.Name;
}

class PortFailure : public ReadOutE2E, public ::testing::WithParamInterface<Route> {
protected:
    void SetUp() override {
        ReadOutE2E::SetUp();
        for (const char* id : {kFirst, kSecond}) {
            sim::SimLoggerSetup setup = sim::PatternLogger(id, 4.1f);
            setup.BlocksAfterMarker = 2; // the serial read stops on silence, not at the marker
            simulated[id] = &simulator.AddLineLogger(std::move(setup));
        }
        sim::LineAdapter adapter;
        adapter.Kind = GetParam().Adapter;
        simulator.SetLineAdapter(adapter);
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        UseLine(simulator);
        modGlobal.ComSettings.Type = static_cast<int32_t>(GetParam().Type);
        device = QString::fromStdString(simulator.LinePath());
    }
    void TearDown() override {
        logger.reset();
        LeaveLine();
        ReadOutE2E::TearDown();
    }
    // Both loggers as a search leaves them, to be read out.
    void MarkBothForReadOut() {
        for (const char* id : {kFirst, kSecond}) {
            LoggerRecord& r = modGlobal.Loggers.at(static_cast<std::size_t>(AddLogger(QString::fromLatin1(id))));
            r.LoggerVersion = 4.1f;
            r.State = LoggerState::StateFound;
            r.Job = LoggerJob::JobReadOut;
        }
    }
    LoggerReply RunJobs() {
        logger = std::make_unique<clsLogger>();
        LoggerReply reply;
        logger->ActionLogger({}, reply, LoggerActionCode::RunJobs);
        return reply;
    }
    // The first record failed, the second one's job was dropped untouched.
    void ExpectFirstFailedAndJobEnded() {
        EXPECT_EQ(modGlobal.Loggers[0].StatusColor, LoggerColor::Red);
        EXPECT_TRUE(modGlobal.Loggers[0].DataFile.isEmpty());
        EXPECT_EQ(modGlobal.Loggers[1].Job, LoggerJob::JobNone);
        EXPECT_NE(modGlobal.Loggers[1].StatusColor, LoggerColor::Red);
        EXPECT_TRUE(modGlobal.Loggers[1].DataFile.isEmpty());
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes.Shown())
            texts.push_back(box.text.toStdString());
        return texts;
    }

    sim::LoggerSimulator simulator;
    std::unique_ptr<clsLogger> logger;
    QString device;
};

TEST_P(PortFailure, MidDumpIsOneMessageAFailedRecordAndTheNextJobSaysTheSame) {
    simulator.Faults().VanishLineDuringDump(300);
    MarkBothForReadOut();
    EXPECT_TRUE(RunJobs().Failed);
    ExpectFirstFailedAndJobEnded();
    EXPECT_EQ(Texts(), std::vector<std::string>{PortMessage(device)});
    EXPECT_TRUE(DataFiles().isEmpty());

    MarkBothForReadOut();
    RunJobs();
    ExpectFirstFailedAndJobEnded();
    EXPECT_EQ(Texts(), std::vector<std::string>(2, PortMessage(device)));
}

TEST_P(PortFailure, GoneBeforeTheJobIsOneMessageNamingTheDevice) {
    simulator.Stop();
    MarkBothForReadOut();
    RunJobs();
    ExpectFirstFailedAndJobEnded();
    EXPECT_EQ(Texts(), std::vector<std::string>{PortMessage(device)});
}

INSTANTIATE_TEST_SUITE_P(Routes, PortFailure,
                         ::testing::Values(Route{"Rs232Adapter", ComType::ComTypeIrAdapterRS232,
                                                 sim::LineAdapterKind::Direct},
                                           Route{"UsbAdapter", ComType::ComTypeIrAdapterUSB,
                                                 sim::LineAdapterKind::UsbInfrared},
                                           Route{"Rs485Bus", ComType::ComTypeRS485, sim::LineAdapterKind::Rs485}),
                         [](const ::testing::TestParamInfo<Route>& info) { return std::string(info.param.Name); });

} // namespace
