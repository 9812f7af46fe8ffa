// The free text of a 4.5 logger written end to end over the serial adapter:
// the text job after a search, and the next search giving the new text.

#include "SerialJobE2EFixture.h"

#include "core/Conversions.h"
#include "sim/EventPatterns.h"

namespace {

const char* const kFreezer = "7A0045";

class SerialTextWrite : public SerialJobE2E {
protected:
    void SetUp() override {
        SerialJobE2E::SetUp();
        PutOnLine(*sim::EventLogger(kFreezer, 4.5f, 8));
    }
    LoggerRecord& Freezer() { return Record(kFreezer); }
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
