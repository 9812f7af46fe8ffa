// The event loggers end to end: identified by a search (the free text; the
// km reading), read out into measurement files whose images are their
// memories, and the files opened again give the recorded samples or
// ignition steps, their times and the events with the names of "Events.txt".

#include "SensorReadOutFixture.h"

#include "sim/EventPatterns.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

class EventReadOut : public SensorReadOut {
protected:
    void SetUp() override {
        SensorReadOut::SetUp();
        modGlobal.AppPath = events.path();
        QFile file(events.filePath(QStringLiteral("Events.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1\tStarted\r\n2\tRestarted\r\n7\tDoor open\r\n11\tDriver A\r\n12\tDriver B\r\n"
                   "13\tDriver C\r\n30\tStop\r\n51\tEnd\r\n");
    }
    void TearDown() override {
        LeaveLine();
        SensorReadOut::TearDown();
    }
    QTemporaryDir events;
    sim::LoggerSimulator simulator;
};

class SerialEventReadOut : public EventReadOut {
protected:
    void SetUp() override {
        EventReadOut::SetUp();

        sim::FreezerPattern freezer;
        freezer.Samples = 1300; // past the restart
        freezer.DoorEvery = 400;
        freezer.RestartAt = 1000;
        image = sim::BuildFreezerImage(freezer, kBytes, 0xFF);
        PutOnLine(simulator, ::Setup("7A0045", 4.5f, freezer.IntervalSeconds, sim::Channels::Both, image));
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        UseLine(simulator);
    }
    sim::EventImage image;
};

TEST_F(SerialEventReadOut, Type45) {
    SearchReadAndOpen();
    const auto readOut = std::find_if(readOuts.begin(), readOuts.end(),
                                      [](const LoggerRecord& r) { return r.LoggerID == "7A0045"; });
    ASSERT_NE(readOut, readOuts.end());
    EXPECT_EQ(readOut->ChargeText, QStringLiteral("Charge 4711\tFrozen peas")); // from the search
    const LoggerRecord* opened = Found("7A0045");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->ChargeText, readOut->ChargeText);
    ASSERT_EQ(opened->Series.Times.size(), image.Times.size());
    EXPECT_EQ(opened->Series.Times.back(),
              OleDate::FromDateTime(image.Times.back().date(), image.Times.back().time()));
    std::vector<int> codes;
    std::vector<QString> names;
    for (const EventRecord& e : opened->Series.Events) {
        codes.push_back(e.Code);
        names.push_back(e.Name);
    }
    // Doors at samples 400 and 800, the restart at 1000, a door at 1200, the end.
    EXPECT_EQ(codes, (std::vector<int>{1, 7, 7, 2, 7, 51}));
    EXPECT_EQ(names, (std::vector<QString>{"Started", "Door open", "Door open", "Restarted", "Door open", "End"}));
    ASSERT_EQ(opened->Series.EventTimes.size(), 6u);
    for (std::size_t e = 0; e < image.EventTimes.size(); ++e)
        EXPECT_EQ(opened->Series.EventTimes[e],
                  OleDate::FromDateTime(image.EventTimes[e].date(), image.EventTimes[e].time()))
            << e;
    EXPECT_EQ(opened->Series.EventTimes, readOut->Series.EventTimes);
}

// Two vans holding the same trips, one sending its dump on for two blocks
// past the data: both files give the same records.
class SerialVanReadOut : public EventReadOut {
protected:
    void SetUp() override {
        EventReadOut::SetUp();
        pattern.Trips = 40;
        image = sim::BuildVanImage(pattern, kBytes, 0xFF);
        std::vector<double> steps;
        for (std::size_t trip = 0; trip < pattern.Trips; ++trip)
            steps.insert(steps.end(), {0, 5, 0, 5, 5, 0});
        for (const auto& [id, after] : {std::pair{"7A0090", 0}, std::pair{"7A0190", 2}}) {
            sim::SimLoggerSetup setup;
            setup.LoggerID = id;
            setup.TypeCode = 9.0f;
            setup.Image = image.Memory;
            setup.Pulses = image.Records.back().Pulses + 4000; // driven on since: 1 km
            setup.BlocksAfterMarker = static_cast<std::size_t>(after);
            simulated[id] = &simulator.AddLineLogger(setup);
            recorded[id] = {setup, steps, {}};
        }
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        UseLine(simulator);
    }
    sim::VanPattern pattern;
    sim::VanImage image;
};

TEST_F(SerialVanReadOut, Type90) {
    SearchReadAndOpen();
    const double km = std::floor((image.Records.back().Pulses + 4000) * 0.25 / 1000.0) + pattern.BaseKm;
    for (const char* id : {"7A0090", "7A0190"}) {
        SCOPED_TRACE(id);
        const auto readOut = std::find_if(readOuts.begin(), readOuts.end(), [&](const LoggerRecord& r) {
            return r.LoggerID == QString::fromLatin1(id);
        });
        ASSERT_NE(readOut, readOuts.end());
        EXPECT_EQ(readOut->LoggerName, QStringLiteral("Van 7"));
        EXPECT_EQ(readOut->CalValues.at(3), km); // the live km reading
        const LoggerRecord* opened = Found(id);
        ASSERT_NE(opened, nullptr);
        ASSERT_EQ(opened->Series.EventCount, static_cast<int32_t>(image.Records.size()));
        for (std::size_t e = 0; e < image.Records.size(); ++e) {
            const sim::VanRecord& r = image.Records[e];
            EXPECT_EQ(opened->Series.Events[e].Code, r.Code) << e;
            EXPECT_EQ(opened->Series.EventTimes[e], OleDate::FromDateTime(r.Time.date(), r.Time.time())) << e;
            EXPECT_EQ(opened->Series.EventValues[e],
                      std::floor(r.Pulses * 0.25 / 1000.0 + pattern.BaseKm + 0.5))
                << e;
        }
        EXPECT_EQ(opened->Series.Events.front().Name, QStringLiteral("Driver A"));
        EXPECT_EQ(opened->Series.EventValues, readOut->Series.EventValues);
    }
    EXPECT_EQ(Found("7A0090")->Series.IntValues, Found("7A0190")->Series.IntValues);
    std::map<QString, qint64> sizes;
    for (const LoggerRecord& r : readOuts)
        sizes[r.LoggerID] = QFileInfo(r.DataFile).size();
    EXPECT_EQ(sizes.at("7A0190") - sizes.at("7A0090"), 2 * 8); // the two blocks past the data
}

// A block left out of the dump ends the image there, and the first record's
// count holds the marker pair, so the image passes for whole; its records end
// before the status's memory pointer: read again, and given up with the
// message when every dump is so.
TEST_F(SerialVanReadOut, ADumpEndingBeforeTheMemoryPointerIsReadAgain) {
    constexpr std::size_t kAmidTheTrips = 100;
    constexpr int kEveryTry = 3;
    const char* id = "7A0090";
    clsLogger logger;
    LoggerReply found;
    logger.ActionLogger(QStringLiteral("LgCo2"), found, LoggerActionCode::Search);
    ASSERT_NE(Found(id), nullptr);
    for (const int dumps : {kEveryTry, 1}) {
        SCOPED_TRACE(dumps);
        modGlobal.Loggers[static_cast<std::size_t>(FindLogger(QString::fromLatin1(id), 0, 0))].Job =
            LoggerJob::JobReadOut;
        simulator.Faults().DropDumpBlock(kAmidTheTrips, dumps);
        LoggerReply readOut;
        logger.ActionLogger(QString(), readOut, LoggerActionCode::RunJobs);
        if (dumps == kEveryTry) {
            EXPECT_TRUE(readOut.Failed);
            EXPECT_TRUE(DataFiles().isEmpty());
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown().back().text, LangText(324));
        } else {
            EXPECT_FALSE(readOut.Failed);
            ExpectExactFile(id);
            EXPECT_EQ(boxes.Shown().size(), 1u);
        }
    }
}

} // namespace
