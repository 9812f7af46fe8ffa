// The pulse-counting loggers end to end: identified by a search with their
// factor, unit and counter, read out into measurement files whose images are
// their memories, and the files opened again give the recorded series and
// the same counter reading.

#include "SensorReadOutFixture.h"

#include "sim/VoltagePatterns.h"
#include "tests/platform/IrMediumFixture.h"

#include <memory>

namespace {

struct Meter {
    Recorded What;
    double CounterReading;
};

Meter WaterMain(const char* id, float type) {
    sim::MeterPattern meter;
    meter.Samples = 800;
    sim::MeterImage image = sim::BuildMeterImage(meter, type, kBytes, 0xFF);
    const double reading = image.Counter * 0.01;
    return {Setup(id, type, meter.IntervalSeconds, sim::Channels::Both, std::move(image)), reading};
}

class CounterReadOut : public SensorReadOut {
protected:
    void ExpectMeter(const char* id) {
        SCOPED_TRACE(id);
        const LoggerRecord* opened = Found(id);
        ASSERT_NE(opened, nullptr);
        EXPECT_DOUBLE_EQ(opened->CounterReading, readings.at(id));
        EXPECT_EQ(opened->Unit, QStringLiteral("m3"));
        for (const LoggerRecord& r : readOuts)
            if (r.LoggerID == opened->LoggerID) {
                EXPECT_DOUBLE_EQ(r.CounterReading, readings.at(id)); // the live counter, then the image's
                EXPECT_EQ(r.CalValues, std::vector<double>{0.01});
                EXPECT_EQ(r.LoggerName, QStringLiteral("Water main"));
            }
    }
    std::map<std::string, double> readings;
};

class SerialCounterReadOut : public CounterReadOut {
protected:
    void SetUp() override {
        CounterReadOut::SetUp();
        Meter meter = WaterMain("7A0093", 9.3f);
        meter.What.Setup.BlocksAfterMarker = 2; // the serial read stops on silence, not at the marker
        simulated["7A0093"] = &simulator.AddLineLogger(meter.What.Setup);
        recorded["7A0093"] = std::move(meter.What);
        readings["7A0093"] = meter.CounterReading;
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        UseLine(simulator);
    }
    void TearDown() override {
        LeaveLine();
        CounterReadOut::TearDown();
    }
    sim::LoggerSimulator simulator;
};

TEST_F(SerialCounterReadOut, Type93) {
    SearchReadAndOpen();
    ExpectMeter("7A0093");
}

class IrDACounterReadOut : public CounterReadOut {
protected:
    void SetUp() override {
        CounterReadOut::SetUp();
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
        simulator = std::make_unique<sim::LoggerSimulator>(sim::SimSettings{0, 1, medium.Folder()});
        Meter meter = WaterMain("7A0031", 3.1f);
        simulated["7A0031"] = &simulator->AddInfraredLogger(meter.What.Setup);
        recorded["7A0031"] = std::move(meter.What);
        readings["7A0031"] = meter.CounterReading;
        ASSERT_TRUE(simulator->Start()) << simulator->Error();
    }
    ScopedIrMedium medium;
    std::unique_ptr<sim::LoggerSimulator> simulator;
};

TEST_F(IrDACounterReadOut, Type31) {
    SearchReadAndOpen();
    ExpectMeter("7A0031");
}

} // namespace
