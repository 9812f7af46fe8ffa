// The thermocouple, humidity and acceleration loggers end to end: found by a
// search, read out into measurement files, and the files opened again give
// the series the simulated loggers recorded.

#include "ReadOutE2EFixture.h"

#include "data/clsFileWork.h"
#include "logger/clsLogger.h"
#include "sim/SensorPatterns.h"
#include "tests/platform/IrMediumFixture.h"

#include "GeneratedSeries.h"
#include "RecordingWindow.h"

#include <algorithm>
#include <memory>

namespace {

constexpr uint8_t kMemoryKb = 32;

struct Recorded {
    sim::SimLoggerSetup Setup;
    std::vector<double> Values;
};

Recorded Setup(const char* id, float type, uint32_t interval, sim::Channels channels,
               sim::PatternImage image) {
    sim::SimLoggerSetup setup;
    setup.LoggerID = id;
    setup.TypeCode = type;
    setup.MemorySizeKb = kMemoryKb;
    setup.IntervalSeconds = interval;
    setup.StatusFlags = sim::ChannelOffFlags(channels);
    setup.Image = std::move(image.Memory);
    return {std::move(setup), std::move(image.Values)};
}

constexpr std::size_t kBytes = std::size_t{kMemoryKb} * 1024;

Recorded Kiln() {
    sim::KilnPattern kiln;
    kiln.Samples = 720;
    return Setup("7A0043", 4.3f, kiln.IntervalSeconds, sim::Channels::Both,
                 sim::BuildKilnImage(kiln, kBytes, 0xFF));
}

Recorded Greenhouse() {
    sim::GreenhousePattern greenhouse;
    greenhouse.Samples = 600;
    return Setup("7A0051", 5.1f, greenhouse.IntervalSeconds, greenhouse.Recorded,
                 sim::BuildGreenhouseImage(greenhouse, kBytes, 0xFF));
}

Recorded MachineXOnly() {
    sim::MachinePattern machine;
    machine.Samples = 600;
    machine.Recorded = sim::Channels::FirstOnly;
    return Setup("7A0061", 6.1f, machine.IntervalSeconds, machine.Recorded,
                 sim::BuildMachineImage(machine, kBytes, 0xFF));
}

Recorded Cellar() {
    sim::CellarPattern cellar;
    cellar.Samples = 600;
    return Setup("7A0050", 5.0f, cellar.IntervalSeconds, sim::Channels::Both,
                 sim::BuildCellarImage(cellar, kBytes, 0xFF));
}

class SensorReadOut : public ReadOutE2E {
protected:
    // Search, read out every logger found, then open each measurement file
    // into a table of its own.
    void SearchReadAndOpen() {
        clsLogger logger;
        LoggerReply reply;
        logger.ActionLogger(QStringLiteral("LgCo%1").arg(recorded.size()), reply, LoggerActionCode::Search);
        EXPECT_FALSE(reply.Failed);
        for (LoggerRecord& r : modGlobal.Loggers) {
            EXPECT_EQ(r.StatusColor, LoggerColor::WindowText) << r.LoggerID.toStdString();
            r.Job = LoggerJob::JobReadOut;
        }
        const LoggerRecord* kiln = Found("7A0043");
        if (kiln)
            EXPECT_EQ(kiln->CalValues, (std::vector<double>{600.0, 1000.0, 1.5})); // thresholds and reference
        LoggerReply readOut;
        logger.ActionLogger(QString(), readOut, LoggerActionCode::RunJobs);
        EXPECT_FALSE(readOut.Failed);
        for (const auto& [id, what] : recorded)
            ExpectExactFile(id.c_str());
        readOuts = modGlobal.Loggers;

        std::vector<QString> files;
        for (const LoggerRecord& r : readOuts)
            files.push_back(r.DataFile);
        modGlobal.Loggers.clear();
        testing_support::RecordingWindow window;
        clsFileWork fileWork(window);
        QString result;
        fileWork.OpenFile(files, result);
        EXPECT_EQ(result, QStringLiteral("True"));
        for (const auto& [id, what] : recorded)
            ExpectGeneratedSeries(id.c_str(), what.Setup.TypeCode, what.Values);
        EXPECT_TRUE(boxes.Shown().empty()); // none says that a type cannot be converted
    }

    void ExpectGeneratedSeries(const char* id, float type, const std::vector<double>& generated) {
        SCOPED_TRACE(id);
        const LoggerRecord* opened = Found(id);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->Series.Values, data_tests::StoredSeries(type, opened->ChannelSet, generated));
        const auto readOut = std::find_if(readOuts.begin(), readOuts.end(), [&](const LoggerRecord& r) {
            return r.LoggerID == opened->LoggerID;
        });
        ASSERT_NE(readOut, readOuts.end());
        EXPECT_EQ(opened->ChannelSet, readOut->ChannelSet);
        EXPECT_EQ(opened->Series.Values, readOut->Series.Values);
        EXPECT_EQ(opened->Series.Times, readOut->Series.Times);
    }

    std::map<std::string, Recorded> recorded;
    std::vector<LoggerRecord> readOuts;
};

class SerialSensorReadOut : public SensorReadOut {
protected:
    void SetUp() override {
        SensorReadOut::SetUp();
        for (Recorded r : {Kiln(), Greenhouse(), MachineXOnly()}) {
            r.Setup.BlocksAfterMarker = 2; // the serial read stops on silence, not at the marker
            const std::string id = r.Setup.LoggerID;
            simulated[id] = &simulator.AddLineLogger(r.Setup);
            recorded[id] = std::move(r);
        }
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        UseLine(simulator);
    }
    void TearDown() override {
        LeaveLine();
        SensorReadOut::TearDown();
    }
    sim::LoggerSimulator simulator;
};

TEST_F(SerialSensorReadOut, KilnGreenhouseAndMachineWithOneAxisOff) {
    SearchReadAndOpen();
    const LoggerRecord* machine = Found("7A0061");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->ChannelSet, 1);
    const LoggerRecord* greenhouse = Found("7A0051");
    ASSERT_NE(greenhouse, nullptr);
    EXPECT_EQ(greenhouse->ChannelSet, 3);
}

class IrDASensorReadOut : public SensorReadOut {
protected:
    void SetUp() override {
        SensorReadOut::SetUp();
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
        simulator = std::make_unique<sim::LoggerSimulator>(sim::SimSettings{0, 1, medium.Folder()});
        Recorded cellar = Cellar();
        const std::string id = cellar.Setup.LoggerID;
        simulated[id] = &simulator->AddInfraredLogger(cellar.Setup);
        recorded[id] = std::move(cellar);
        ASSERT_TRUE(simulator->Start()) << simulator->Error();
    }
    ScopedIrMedium medium;
    std::unique_ptr<sim::LoggerSimulator> simulator;
};

TEST_F(IrDASensorReadOut, Cellar) {
    SearchReadAndOpen();
}

} // namespace
