#pragma once

// Read-outs of measuring loggers end to end: a search, a read-out of every
// logger found into measurement files, and the files opened again, each
// giving the series (and sections) its simulated logger recorded.

#include "ReadOutE2EFixture.h"

#include "data/clsFileWork.h"
#include "logger/clsLogger.h"
#include "sim/SensorPatterns.h"

#include "GeneratedSeries.h"
#include "RecordingWindow.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

constexpr uint8_t kMemoryKb = 32;
constexpr std::size_t kBytes = std::size_t{kMemoryKb} * 1024;

struct Recorded {
    sim::SimLoggerSetup Setup;
    std::vector<double> Values;
    std::vector<int32_t> Separators; // of the types whose stream has sections
};

inline Recorded Setup(const char* id, float type, uint32_t interval, sim::Channels channels,
                      sim::PatternImage image) {
    sim::SimLoggerSetup setup;
    setup.LoggerID = id;
    setup.TypeCode = type;
    setup.MemorySizeKb = kMemoryKb;
    setup.IntervalSeconds = interval;
    setup.StatusFlags = sim::ChannelOffFlags(channels);
    setup.Image = std::move(image.Memory);
    return {std::move(setup), std::move(image.Values), {}};
}

class SensorReadOut : public ReadOutE2E {
protected:
    // A recorded logger on the simulator's serial line, kept by ID for the checks.
    void PutOnLine(sim::LoggerSimulator& simulator, Recorded what) {
        what.Setup.BlocksAfterMarker = 2; // the serial read stops on silence, not at the marker
        const std::string id = what.Setup.LoggerID;
        simulated[id] = &simulator.AddLineLogger(what.Setup);
        recorded[id] = std::move(what);
    }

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
        EXPECT_EQ(opened->Separators.Indexes, recorded.at(id).Separators);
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
