// The graph legend's swatches and threshold lines, and the popup of both legends.
#include "DataViewFixture.h"

#include "core/SaveSettings.h"
#include "platform/ColorDialog.h"
#include "platform/RegistryStore.h"

#include <deque>

namespace main_tests {
namespace {

// Replaces the colour dialog by a script: the test queues its answers, emits a swatch click, and
// then reads the request, the record, the legends and the recorded graph.
class LegendColours : public DataViewTest {
protected:
    void SetUp() override {
        DataViewTest::SetUp();
        previous_ = platform::SetColorDialogHandler([this](const platform::ColorDialogRequest& request) {
            requests.push_back(request);
            // Stays empty when the queue has run out, so an unexpected dialog counts as cancelled
            // and can still be found in requests.
            std::optional<uint32_t> answer;
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            return answer;
        });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it must be gone before the fixture is.
        platform::SetColorDialogHandler(previous_);
        DataViewTest::TearDown();
    }

    // One entry per expected dialog, used from the front; nullopt stands for Cancel.
    std::deque<std::optional<uint32_t>> answers;
    std::vector<platform::ColorDialogRequest> requests;

private:
    platform::ColorDialogHandler previous_;
};

// Its three bytes differ, so a swap of red and blue would be noticed.
constexpr uint32_t kChosen = 0x123456;

TEST_F(LegendColours, TheXSwatchRecoloursOnlyTheXCurveAndSwatch) {
    const int16_t i = Sampled(QStringLiteral("000051"), LoggerType::V51, 3);
    Window().CreateValue(i);
    LoggerRecord& r = Record(i);
    // Both colours are copied before the click, because r refers to the live record and the click
    // overwrites one of them. The record keeps colours signed, the legends unsigned, hence the
    // casts.
    const uint32_t oldX = static_cast<uint32_t>(r.CurveColorX);
    const uint32_t oldY = static_cast<uint32_t>(r.CurveColorY);
    answers.push_back(kChosen);
    emit GraphLegend().LoggerColorXClick(r.LegendRow);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].color, oldX);
    EXPECT_TRUE(requests[0].showCustomColors);
    EXPECT_EQ(GraphLegend().LoggerXColor(r.LegendRow), kChosen);
    EXPECT_EQ(GraphLegend().LoggerYColor(r.LegendRow), oldY);
    EXPECT_EQ(r.CurveColorX, static_cast<int32_t>(kChosen));
    EXPECT_EQ(Graph().sets.at(r.SetIDX).color, kChosen);
    EXPECT_EQ(Graph().sets.at(r.SetIDY).color, oldY);
    EXPECT_EQ(TableLegend().LoggerXColor(r.TableRow), oldX) << "the table legend's swatches are not handled";
}

TEST_F(LegendColours, AHiddenChannelsNewColourIsUsedAtItsNextTickAndCancelChangesNothing) {
    const int16_t i = Sampled(QStringLiteral("000051"), LoggerType::V51, 3);
    Window().CreateValue(i);
    LoggerRecord& r = Record(i);
    // Unticking takes the Y curve out of the graph, so the new colour can only go to the record
    // and the swatch until the box is ticked again.
    GraphLegend().setLoggerYCheck(r.LegendRow, false);
    answers.push_back(kChosen);
    emit GraphLegend().LoggerColorYClick(r.LegendRow);
    EXPECT_EQ(r.CurveColorY, static_cast<int32_t>(kChosen));
    GraphLegend().setLoggerYCheck(r.LegendRow, true);
    // r is a reference, so SetIDY is the id given by the new tick, not the one from before.
    EXPECT_EQ(Graph().sets.at(r.SetIDY).color, kChosen);

    // Earlier colour changes are already in the log, so the cancelled dialog is measured against
    // this count, not against zero.
    const int changes = Graph().Count(QStringLiteral("ChangeSetColor"));
    const uint32_t x = GraphLegend().LoggerXColor(r.LegendRow);
    answers.push_back(std::nullopt);
    emit GraphLegend().LoggerColorXClick(r.LegendRow);
    EXPECT_EQ(GraphLegend().LoggerXColor(r.LegendRow), x);
    EXPECT_EQ(static_cast<uint32_t>(r.CurveColorX), x);
    EXPECT_EQ(Graph().Count(QStringLiteral("ChangeSetColor")), changes);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(LegendColours, ARowWithoutARecordColoursItsSwatchOnly) {
    // The row is made in the legend directly, so no record has it as LegendRow and there is no
    // curve to recolour.
    const int16_t stray = GraphLegend().CreateValue();
    answers.push_back(kChosen);
    emit GraphLegend().LoggerColorClick(stray);
    EXPECT_EQ(GraphLegend().LoggerColor(stray), kChosen);
    EXPECT_EQ(Graph().Count(QStringLiteral("ChangeSetColor")), 0);
}

TEST_F(LegendColours, ThresholdLinesComeAndGoWithTheirBoxes) {
    // A reference to the live settings: the set ids checked below change under it with each tick.
    ThresholdSettings& t = modGlobal.Threshold;
    t.MaxValue = 31.5;
    t.MaxColor = LoggerColor::Magenta;
    t.MaxOn = false;
    GraphLegend().setTreshold(true);
    GraphLegend().setTresholdColor(1, static_cast<uint32_t>(t.MaxColor));

    GraphLegend().setTresholdCheck(1, true);
    ASSERT_GT(t.MaxSetID, 0);
    EXPECT_TRUE(t.MaxOn);
    // This refers to the entry inside the graph's sets, so it must not be used once the box is
    // unticked and the set is gone.
    const RecordingGraph::Set& line = Graph().sets.at(t.MaxSetID);
    EXPECT_TRUE(line.threshold);
    EXPECT_EQ(line.thresholdValue, 31.5);
    EXPECT_EQ(line.color, static_cast<uint32_t>(LoggerColor::Magenta));
    EXPECT_TRUE(line.bigPoints);

    // Kept because MaxSetID turns to -1 on unticking, and the old id is needed to see that its set
    // has left the graph.
    const int32_t first = t.MaxSetID;
    GraphLegend().setTresholdCheck(1, false);
    EXPECT_EQ(t.MaxSetID, -1);
    EXPECT_FALSE(t.MaxOn);
    EXPECT_EQ(Graph().sets.count(first), 0u);
    GraphLegend().setTresholdCheck(1, true);
    EXPECT_GT(t.MaxSetID, 0);
    EXPECT_EQ(Graph().Count(QStringLiteral("AddTreshold")), 2);

    // The Min line keeps its id as a Double.
    GraphLegend().setTresholdCheck(3, true);
    // Index 1 is the Max line and index 3 the Min line.
    EXPECT_GT(t.MinSetID, 0);
    GraphLegend().setTresholdCheck(3, false);
    EXPECT_EQ(t.MinSetID, -1);
}

TEST_F(LegendColours, TheColourOfAnUndrawnLineIsKeptAndSaved) {
    ThresholdSettings& t = modGlobal.Threshold;
    GraphLegend().setTreshold(true);
    GraphLegend().setTresholdColor(1, static_cast<uint32_t>(t.MaxColor));
    // Switched on beforehand to show that the colour change leaves automatic redrawing on, even
    // with no line to recolour.
    Graph().setAutoUpdate(true);
    answers.push_back(kChosen);
    emit GraphLegend().LoggerTresholdColorClick(1);
    EXPECT_EQ(t.MaxColor, static_cast<int32_t>(kChosen));
    EXPECT_EQ(GraphLegend().TresholdColor(1), kChosen);
    EXPECT_TRUE(Graph().sets.empty());
    EXPECT_TRUE(Graph().autoUpdate());
    SaveSettings();
    // Read back from the registry itself, so the check covers the key and value names as well as
    // the number. Both are looked up as written, and a renamed key would lose the stored colour.
    const std::optional<platform::RegValue> saved = platform::RegReadValue(
        platform::RegistryRoot::CurrentUser, modGlobal.RegistryBase + QStringLiteral("\\Treshold"),
        QStringLiteral("Max Color"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->number, kChosen);
}

TEST_F(LegendColours, BothLegendsOfferRemoveOnlyAndStoreTheRow) {
    const int16_t event = Sampled(QStringLiteral("000045"), LoggerType::V45, 0);
    Window().CreateValue(event);
    const LoggerRecord& r = Record(event);
    // The second argument is the mouse button: 2 opens the popup, 1 merely stores the row. Three
    // releases therefore give two popups, and the last stores row 7 although no record owns it.
    emit GraphLegend().LoggerValueMouseUp(r.LegendRow, 2, 0, 0, 0);
    EXPECT_EQ(Window().ClickedRow(), r.LegendRow);
    emit TableLegend().LoggerValueMouseUp(r.TableRow, 2, 0, 0, 0);
    emit TableLegend().LoggerValueMouseUp(7, 1, 0, 0, 0);
    EXPECT_EQ(Window().ClickedRow(), 7);
    const std::vector<QString> removeOnly{QStringLiteral("mnuDelete")};
    EXPECT_EQ(popups, (std::vector<std::vector<QString>>{removeOnly, removeOnly}));
}

} // namespace
} // namespace main_tests
