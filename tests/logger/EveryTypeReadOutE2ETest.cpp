// Every logger type the simulator plays, with its built-in memory, on every
// route a user has: in infrared range through the IrDA library and on a serial
// line behind the RS232 adapter. Search finds it, the read-out's file holds
// its memory through the end of its data, and the file opens again into the
// series the read-out gave.

#include "ReadOutE2EFixture.h"

#include "data/clsFileWork.h"
#include "logger/clsLogger.h"
#include "sim/BuiltInLoggers.h"
#include "tests/platform/IrMediumFixture.h"

#include "RecordingWindow.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kId = "7A00E2";
// The smallest memory that holds every kind of record of every type's
// built-in recording (type 4.5's samples begin at 1 kB, its restart event
// comes after 1,200 samples).
constexpr uint8_t kMemoryKb = 4;
const float kTypes[] = {1.5f, 3.0f, 3.1f, 4.0f, 4.1f, 4.2f, 4.3f, 4.5f, 5.0f, 5.1f,
                        5.2f, 5.3f, 6.1f, 6.2f, 8.0f, 8.1f, 8.2f, 8.3f, 9.0f, 9.3f};

enum class Route { Infrared, Rs232Adapter };

struct Case {
    float Type;
    Route Way;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << QString::number(c.Type, 'f', 1).toStdString() << (c.Way == Route::Infrared ? " in infrared range" : " behind the RS232 adapter");
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (Route way : {Route::Infrared, Route::Rs232Adapter})
        for (float type : kTypes)
            cases.push_back({type, way});
    return cases;
}

class EveryType : public ReadOutE2E, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ReadOutE2E::SetUp();
        std::optional<sim::SimLoggerSetup> setup = sim::BuiltInLogger(kId, GetParam().Type, kMemoryKb);
        ASSERT_TRUE(setup);
        if (GetParam().Way == Route::Infrared) {
            modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
            simulator = std::make_unique<sim::LoggerSimulator>(sim::SimSettings{0, 1, medium.Folder()});
            simulated[kId] = &simulator->AddInfraredLogger(std::move(*setup));
        } else {
            simulator = std::make_unique<sim::LoggerSimulator>();
            simulated[kId] = &simulator->AddLineLogger(std::move(*setup));
        }
        ASSERT_TRUE(simulator->Start()) << simulator->Error();
        if (GetParam().Way == Route::Rs232Adapter)
            UseLine(*simulator);
    }
    void TearDown() override {
        if (GetParam().Way == Route::Rs232Adapter)
            LeaveLine();
        ReadOutE2E::TearDown();
    }

    ScopedIrMedium medium;
    std::unique_ptr<sim::LoggerSimulator> simulator;
};

TEST_P(EveryType, IsFoundReadIntoItsMemoryAndOpensWithItsSeries) {
    {
        clsLogger logger;
        LoggerReply search;
        logger.ActionLogger(QStringLiteral("LgCo1"), search, LoggerActionCode::Search);
        ASSERT_NE(Found(kId), nullptr) << "found by the search";
        EXPECT_EQ(Found(kId)->LoggerVersion, GetParam().Type);
        modGlobal.Loggers[0].Job = LoggerJob::JobReadOut;
        LoggerReply readOut;
        logger.ActionLogger(QString(), readOut, LoggerActionCode::RunJobs);
        EXPECT_FALSE(readOut.Failed);
    }
    ExpectExactFile(kId);
    const LoggerRecord read = *Found(kId);
    ASSERT_GT(read.SampleCount, 0);

    modGlobal.Loggers.clear();
    testing_support::RecordingWindow window;
    clsFileWork fileWork(window);
    QString result;
    fileWork.OpenFile({read.DataFile}, result);
    EXPECT_EQ(result, QStringLiteral("True"));
    const LoggerRecord* opened = Found(kId);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->ChannelSet, read.ChannelSet);
    EXPECT_EQ(opened->SampleCount, read.SampleCount);
    EXPECT_EQ(opened->Series.Times, read.Series.Times);
    EXPECT_EQ(opened->Series.Values, read.Series.Values);
    EXPECT_EQ(opened->Series.EventCount, read.Series.EventCount);
    for (const platform::MessageRequest& box : boxes.Shown())
        ADD_FAILURE() << box.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BuiltInMemories, EveryType, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string type = std::to_string(static_cast<int>(info.param.Type * 10.0f + 0.5f));
                             return "Type" + type + (info.param.Way == Route::Infrared ? "Infrared" : "Rs232Adapter");
                         });

} // namespace
