#pragma once

#include "ReadOutE2EFixture.h"

#include "logger/clsLogger.h"

#include <memory>

// One simulated logger on the serial line and the program's logger object:
// searches and jobs run end to end as the work window runs them.
class SerialJobE2E : public ReadOutE2E {
protected:
    // Call from SetUp; the test's further setup of the logger goes through simulated.
    void PutOnLine(sim::SimLoggerSetup Setup) {
        const std::string id = Setup.LoggerID;
        Setup.BlocksAfterMarker = 2; // the serial read stops on silence, not at the marker
        simulated[id] = &simulator.AddLineLogger(std::move(Setup));
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        UseLine(simulator);
        logger = std::make_unique<clsLogger>();
    }
    void TearDown() override {
        logger.reset();
        LeaveLine();
        ReadOutE2E::TearDown();
    }
    LoggerReply Act(int32_t Action, const QString& Option = {}) {
        LoggerReply reply;
        logger->ActionLogger(Option, reply, Action);
        return reply;
    }
    // The table's record of the logger; a failure and the first record when it was not found.
    LoggerRecord& Record(const char* Id) {
        const LoggerRecord* r = Found(Id);
        EXPECT_NE(r, nullptr) << Id;
        return modGlobal.Loggers.at(r ? static_cast<std::size_t>(r - modGlobal.Loggers.data()) : 0);
    }

    sim::LoggerSimulator simulator;
    std::unique_ptr<clsLogger> logger;
};
