/*
 * Gives each test a logger object wired to in-memory loggers, with a virtual clock and fresh
 * global state. SetUp fills the globals before it builds the logger, and tests then drive it
 * through Act and inspect the outcome through Record.
 */
#pragma once

#include "FakeLoggers.h"

#include "core/GlobalState.h"
#include "core/ZoomTable.h"
#include "logger/clsLogger.h"
#include "platform/Clock.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

// A clsLogger whose commands reach simulated loggers directly, on a reset
// global state, with the message boxes recorded.
struct LoggerFixture : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    testing_support::RecordingMessageBoxes boxes;
    // Not owned: the object belongs to the transports moved into logger, so this pointer dangles
    // once logger is reset.
    FakeLoggers* loggers = nullptr;
    std::unique_ptr<clsLogger> logger;

    void SetUp() override {
        modGlobal = GlobalState{};
        modGlobal.AppTitle = QStringLiteral("Morvale");
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
        modGlobal.ZoomTable = DefaultZoomTable();
        MakeLogger(ProgramRoutines());
    }
    void TearDown() override {
        logger.reset();
        modGlobal = GlobalState{};
    }

    // Calling this again discards the earlier simulated loggers with their Calls and Intercept, so
    // add loggers afterwards.
    void MakeLogger(LoggerRoutines Routines) {
        CommunTransports transports;
        auto fake = std::make_unique<FakeLoggers>();
        loggers = fake.get();
        transports.SockIrDA = std::move(fake);
        logger = std::make_unique<clsLogger>(std::move(transports), std::move(Routines));
    }
    LoggerRecord& Record(int16_t Index) { return modGlobal.Loggers.at(static_cast<std::size_t>(Index)); }
    LoggerReply Act(int32_t Action, const QString& Option = {}) {
        LoggerReply reply;
        logger->ActionLogger(Option, reply, Action);
        return reply;
    }
};
