// The free text of a 4.5 logger written end to end over the serial adapter:
// the text job after a search, and the next search giving the new text.

#include "ReadOutE2EFixture.h"

#include "core/Conversions.h"
#include "logger/clsLogger.h"
#include "sim/EventPatterns.h"

#include <memory>

namespace {

const char* const kFreezer = "7A0045";

class SerialTextWrite : public ReadOutE2E {
protected:
    void SetUp() override {
        ReadOutE2E::SetUp();
        sim::SimLoggerSetup setup = *sim::EventLogger(kFreezer, 4.5f, 8);
        setup.BlocksAfterMarker = 2; // the serial read stops on silence, not at the marker
        simulated[kFreezer] = &simulator.AddLineLogger(std::move(setup));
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
    LoggerRecord& Freezer() {
        const LoggerRecord* r = Found(kFreezer);
        EXPECT_NE(r, nullptr);
        return modGlobal.Loggers.at(static_cast<std::size_t>(r ? r - modGlobal.Loggers.data() : 0));
    }

    sim::LoggerSimulator simulator;
    std::unique_ptr<clsLogger> logger;
};

TEST_F(SerialTextWrite, TheNextSearchShowsTheWrittenText) {
    ASSERT_FALSE(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Failed);
    EXPECT_EQ(Freezer().ChargeText, QStringLiteral("Charge 4711\tFrozen peas"));

    Freezer().ChargeText = QStringLiteral("Lot 12\tK\u00FChlware \u20AC") + QChar(0xFF);
    Freezer().Job = LoggerJob::JobWriteText;
    EXPECT_FALSE(Act(LoggerActionCode::WriteText).Failed);
    EXPECT_EQ(Freezer().StatusColor, LoggerColor::WindowText);
    EXPECT_EQ(StrToHex(simulated.at(kFreezer)->Memory().substr(0x30, 24)),
              "4C6F74203132094BFC686C776172652080FFFFFFFFFFFFFF");

    Freezer().ChargeText.clear();
    ASSERT_FALSE(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Failed);
    EXPECT_EQ(Freezer().ChargeText, QStringLiteral("Lot 12\tK\u00FChlware \u20AC"));
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
