// The level and dip reference end to end: the main window as the program
// makes it, a water-level logger on a serial adapter to the simulator, the
// dialog opened through the start dialog's entry point and driven through its
// controls, then a search that reads the new offset and dip back.
#include "tests/ui/main/ProgramFixture.h"

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "sim/LoggerSimulator.h"
#include "sim/SettingsAreas.h"
#include "ui/calibrate/CalibrationDialogs.h"
#include "ui/calibrate/frmOffset.h"
#include "ui/main/frmMain.h"
#include "ui/start/StartDialog.h"
#include "ui/start/StartEntries.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

const char* const kTank = "7A0083";

class OffsetE2E : public main_tests::ProgramWindowTest {
protected:
    void TearDown() override {
        ui::SetOffsetDialogHandler({});
        delete dialog.data();
        ProgramWindowTest::TearDown();
    }
    // A level logger scaled 0 to 10.00 m over raw 0 to 4000 with an offset of 0.50.
    sim::SimLogger& AddTank() {
        sim::SimLoggerSetup setup = sim::SettingsLogger(kTank, LoggerType::V83, "Pegel Ost");
        sim::Scaling8x scale;
        scale.Raw2 = 4000;
        scale.Value2 = 1000;
        scale.Unit = "m";
        scale.Flags = 0x32;
        scale.Long = true;
        scale.Offset = 50;
        sim::PlaceAreas(setup.Image, {sim::ScalingArea(scale)});
        return simulator.AddLineLogger(std::move(setup));
    }
    // As the program makes it, with the reference installed as the program does.
    void OpenMainWindow() {
        ASSERT_NO_FATAL_FAILURE(StartOnTheLine(simulator));
        OpenWindow([this](ui::frmMain& main) {
            services = main_tests::ServicesOf(main);
            ui::InstallStartDialog(main, services);
            ui::InstallCalibrationDialogs(main, services);
            ui::SetOffsetDialogHandler([this](QWidget& owner, int16_t position) {
                dialog = ui::OpenOffsetDialog(owner, position, services);
            });
        });
    }
    int16_t Tank() { return FindLogger(QString::fromLatin1(kTank), 0, 0); }
    const LoggerRecord& Record() { return modGlobal.Loggers.at(static_cast<size_t>(Tank())); }
    template <class T> T& Find(const QString& name) { return *dialog->findChild<T*>(name); }
    QString Level() { return Find<QLabel>(u"lblOnline"_s).text(); }

    sim::LoggerSimulator simulator;
    ui::DialogServices services;
    QDialog owner; // the start dialog, whose pages of these types come elsewhere
    QPointer<ui::frmOffset> dialog;
};

TEST_F(OffsetE2E, ADipReferenceIsWrittenAndASearchReadsTheOffsetAndDipBack) {
    sim::SimLogger& tank = AddTank();
    OpenMainWindow();
    Search();
    ASSERT_GE(Tank(), 0);
    ASSERT_EQ(Record().CalValues, (std::vector<double>{0, 0, 4000, 10, 0.5, 0}));
    ASSERT_EQ(Record().Decimals, 2);

    ASSERT_TRUE(ui::ShowOffsetDialog(owner, Tank()));
    ASSERT_TRUE(dialog);
    tank.SetRawReading(600); // 1.50 scaled, 2.00 with the offset
    Find<QPushButton>(u"cmdOnline"_s).click();
    EXPECT_EQ(Level(), u"\n2.00"_s);
    EXPECT_EQ(Find<QLineEdit>(u"txtOffset"_s).text(), u"2.00"_s);
    Find<QRadioButton>(u"optAbfluss"_s).click();
    QLineEdit& box = Find<QLineEdit>(u"txtOffset"_s);
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, u"3.25"_s);
    Find<QPushButton>(u"cmdOK"_s).click();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Find<QLineEdit>(u"txtOffset"_s).text(), u"3.25"_s);
    EXPECT_FALSE(Find<QPushButton>(u"cmdOK"_s).isEnabled());

    // The same raw value now reads as the reference.
    Find<QPushButton>(u"cmdOnline"_s).click();
    EXPECT_EQ(Level(), u"\n3.25"_s);
    EXPECT_TRUE(Find<QRadioButton>(u"optAbfluss"_s).isChecked());
    Find<QPushButton>(u"cmdCancel"_s).click();

    Search();
    const LoggerRecord& r = Record();
    ASSERT_EQ(r.CalValues.size(), 6u);
    EXPECT_DOUBLE_EQ(r.CalValues[4], -4.75); // -3.25 - 1.50
    EXPECT_DOUBLE_EQ(r.CalValues[5], 1);
    EXPECT_DOUBLE_EQ(r.CalValues[2], 4000);
    EXPECT_DOUBLE_EQ(r.CalValues[3], 10);
    EXPECT_NE(r.State, LoggerState::StateNotCalibrated);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
