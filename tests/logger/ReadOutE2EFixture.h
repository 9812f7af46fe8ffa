#pragma once

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/Mv2Header.h"
#include "core/SerialControl.h"
#include "core/ZoomTable.h"
#include "platform/Clock.h"
#include "sim/LoggerSimulator.h"

#include "FastClock.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

// Read-outs end to end: a fresh program state with folders of its own for
// dumps and measurement files, the simulated loggers by ID, and the check
// that a measurement file holds a logger's memory.
class ReadOutE2E : public ::testing::Test {
public:
    static constexpr int kSpeed = 5; // of the clock against real time

protected:
    void SetUp() override {
        modGlobal = GlobalState{};
        modGlobal.AppTitle = QStringLiteral("Morvale");
        modGlobal.WaitCount = 10;
        modGlobal.ZoomTable = DefaultZoomTable();
        modGlobal.AppTempPath = temp.path();
        modGlobal.AppMVLPath = data.path();
    }
    void TearDown() override { modGlobal = GlobalState{}; }

    const LoggerRecord* Found(const char* id) {
        const int16_t index = FindLogger(QString::fromLatin1(id), 0, 0);
        return index < 0 ? nullptr : &modGlobal.Loggers[static_cast<std::size_t>(index)];
    }
    // The logger was read and its file's image equals its memory through both end-marker bytes.
    void ExpectExactFile(const char* id) {
        SCOPED_TRACE(id);
        const LoggerRecord* r = Found(id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->State, LoggerState::StateRead);
        QFile file(r->DataFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << r->DataFile.toStdString();
        const std::string image = file.readAll().toStdString().substr(MeasurementFile::Mv2HeaderLength);
        const sim::SimLogger& logger = *simulated.at(id);
        EXPECT_EQ(image, logger.Memory().substr(0, image.size()));
        EXPECT_GT(image.size(), logger.EndOfData() + 1); // both marker bytes
    }
    QStringList DataFiles() const { return QDir(data.path()).entryList(QDir::Files | QDir::Hidden); }

    // The program's serial port on the simulator's line, and back.
    static void UseLine(const sim::LoggerSimulator& simulator) {
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrAdapterRS232);
        mscComm().SetDevicePath(QString::fromStdString(simulator.LinePath()));
    }
    static void LeaveLine() {
        mscComm().SetPortOpen(false);
        mscComm().SetDevicePath(QString());
    }

    testing_support::FastClock clock{kSpeed};
    platform::ScopedClock useClock{clock};
    testing_support::RecordingMessageBoxes boxes;
    QTemporaryDir temp;
    QTemporaryDir data;
    std::map<std::string, sim::SimLogger*> simulated;
};
