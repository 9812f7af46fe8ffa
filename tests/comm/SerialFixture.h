#pragma once

#include "ScriptedLine.h"

#include "comm/CommandTable.h"
#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "core/SerialControl.h"
#include "platform/Clock.h"

#include "TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A serial transport's world on the virtual clock: a scripted line, the
// program's port (closed: its settings and control lines only), a temporary
// folder for dumps, and the message boxes recorded.
struct SerialFixture : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    testing_support::RecordingMessageBoxes boxes;
    QTemporaryDir temp;
    ScriptedLine line{clock};

    static constexpr const char* kId = "7A0012";

    void SetUp() override {
        modGlobal = GlobalState{};
        modGlobal.AppTempPath = temp.path();
        modGlobal.WaitCount = 10;
        modGlobal.StartSettings.IntervalText = "000384";
        platform::SerialPort& port = mscComm();
        port.SetPortOpen(false);
        port.SetSettings(QStringLiteral("9600,n,8,1"));
        port.SetRTSEnable(false);
        port.SetDTREnable(true);
    }
    void TearDown() override { modGlobal = GlobalState{}; }

    // The logger answers every frame with Code code of Code and Data.
    void AnswerWith(uint8_t Code, const std::string& Data = {}) {
        line.OnWrite(
            [=](ScriptedLine& l, const ScriptedLine::Write&) { l.Deliver(replies::Reply(kId, Code, Data)); });
    }
    // Milliseconds between successive writes.
    std::vector<int64_t> WriteSpacing() const {
        std::vector<int64_t> spacing;
        const auto& writes = line.Writes();
        for (std::size_t i = 1; i < writes.size(); ++i)
            spacing.push_back((writes[i].At - writes[i - 1].At).count());
        return spacing;
    }
    static std::string Hex(const std::string& bytes) { return StrToHex(bytes); }
};
