// The event temperature logger end to end: identified by a search with its
// free text, read out into a measurement file whose image is its memory, and
// the file opened again gives the recorded samples, their times and the
// events with the names of "Events.txt".

#include "SensorReadOutFixture.h"

#include "sim/EventPatterns.h"

#include <QFile>

namespace {

class SerialEventReadOut : public SensorReadOut {
protected:
    void SetUp() override {
        SensorReadOut::SetUp();
        modGlobal.AppPath = events.path();
        QFile file(events.filePath(QStringLiteral("Events.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1\tStarted\r\n2\tRestarted\r\n7\tDoor open\r\n51\tEnd\r\n");
        file.close();

        sim::FreezerPattern freezer;
        freezer.Samples = 1300; // past the restart
        freezer.DoorEvery = 400;
        freezer.RestartAt = 1000;
        image = sim::BuildFreezerImage(freezer, kBytes, 0xFF);
        Recorded what = ::Setup("7A0045", 4.5f, freezer.IntervalSeconds, sim::Channels::Both, image);
        what.Setup.BlocksAfterMarker = 2; // the serial read stops on silence, not at the marker
        simulated["7A0045"] = &simulator.AddLineLogger(what.Setup);
        recorded["7A0045"] = std::move(what);
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        UseLine(simulator);
    }
    void TearDown() override {
        LeaveLine();
        SensorReadOut::TearDown();
    }
    QTemporaryDir events;
    sim::EventImage image;
    sim::LoggerSimulator simulator;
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

} // namespace
