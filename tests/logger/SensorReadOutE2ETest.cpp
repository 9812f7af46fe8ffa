// The thermocouple, humidity and acceleration loggers end to end: found by a
// search, read out into measurement files, and the files opened again give
// the series the simulated loggers recorded.

#include "SensorReadOutFixture.h"

#include "tests/platform/IrMediumFixture.h"

#include <memory>

namespace {

// SearchReadAndOpen looks this ID up and expects the calibration values 600, 1000 and 1.5 on it,
// so the ID and that check have to change together.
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

// The channel choice goes two ways: in the pattern to the image builder, and through Setup into
// the status flags. Both take it from machine.Recorded, so stream and flags agree that the second
// channel is off, which the test sees as ChannelSet 1.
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

class SerialSensorReadOut : public SensorReadOut {
protected:
    void SetUp() override {
        SensorReadOut::SetUp();
        // The list's elements are const, so r is a copy for each turn, which can then be moved
        // into the fixture's maps.
        for (Recorded r : {Kiln(), Greenhouse(), MachineXOnly()})
            PutOnLine(simulator, std::move(r));
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        UseLine(simulator);
    }
    void TearDown() override {
        // The simulator is a member and outlives TearDown, so the line is left while it still
        // exists.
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
        // Copied out first, because cellar is moved into recorded below and its own string can't
        // be relied on after that.
        const std::string id = cellar.Setup.LoggerID;
        simulated[id] = &simulator->AddInfraredLogger(cellar.Setup);
        recorded[id] = std::move(cellar);
        ASSERT_TRUE(simulator->Start()) << simulator->Error();
    }
    // Declared before simulator and so destroyed after it: the medium whose folder the simulator
    // was given outlives it.
    ScopedIrMedium medium;
    std::unique_ptr<sim::LoggerSimulator> simulator;
};

TEST_F(IrDASensorReadOut, Cellar) {
    SearchReadAndOpen();
}

} // namespace
