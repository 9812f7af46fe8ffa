// The calibration dialog and the km check end to end: the main window as the
// program makes it, simulated loggers on a serial adapter, the dialogs driven
// through their controls, and what the loggers hold afterwards.
#include "TestSupport.h"
#include "WidgetApplication.h"
#include "tests/ui/main/ProgramSetting.h"

#include "comm/clsCRC.h"
#include "controls/loggerlist/LoggerWorks.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "core/SerialControl.h"
#include "sim/BuiltInLoggers.h"
#include "sim/LoggerSimulator.h"
#include "sim/SettingsAreas.h"
#include "sim/TemperaturePattern.h"
#include "ui/calibrate/CalibrationDialogs.h"
#include "ui/calibrate/frmCalibrate.h"
#include "ui/main/ProgramParts.h"
#include "ui/main/frmMain.h"
#include "ui/start/StartDialog.h"
#include "ui/start/UpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Qt::StringLiterals;

class CalibrateE2E : public ::testing::Test {
protected:
    void SetUp() override {
        main_tests::SetUpAsTheProgram(program.path(), temp.path(), data.path());
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrAdapterRS232);
    }
    void TearDown() override {
        window.reset();
        mscComm().SetPortOpen(false);
        mscComm().SetDevicePath(QString());
        main_tests::TearDownTheProgram();
    }

    void StartSimulator() {
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        mscComm().SetDevicePath(QString::fromStdString(simulator.LinePath()));
    }
    // As the program makes it, with the dialogs installed as the program does.
    void OpenMainWindow() {
        ui::MainWindowParts parts = ui::ProgramParts();
        parts.SerialDevices = [] { return QStringList(); };
        parts.CommandLineText = [] { return QString(); };
        window = std::make_unique<ui::frmMain>(std::move(parts));
        ui::frmMain& main = *window;
        services = {&main.Works(), [&main] { main.Fill_lgwLogger(); },
                    [&main](LoggerRecord& r) { main.ReleaseLegends(r); }};
        ui::InstallStartDialog(main, services);
        ui::InstallCalibrationDialogs(main, services);
        window->Show();
        window->FrameEnabled(3);
    }
    void Search() { window->findChild<QToolButton*>(u"tlbLoggerButtons_1"_s)->click(); }
    LoggerRecord& Record(const char* id) {
        const int16_t i = FindLogger(QString::fromLatin1(id), 0, 0);
        EXPECT_GE(i, 0) << id;
        return modGlobal.Loggers.at(static_cast<size_t>(i));
    }
    ui::frmCalibrate& Calibrate(const char* id) {
        const int16_t i = FindLogger(QString::fromLatin1(id), 0, 0);
        dialog = ui::OpenCalibrateDialog(owner, i, Record(id).LoggerVersion, services);
        if (!dialog)
            throw std::runtime_error("no calibration dialog");
        return *dialog;
    }
    template <class T> T& Find(const QString& name) { return *dialog->findChild<T*>(name); }
    LoggerWorks& Works() { return *window->findChild<LoggerWorks*>(u"lgwLogger"_s); }
    static std::string Crc(const std::string& bytes) { return clsCRC().GetCRC(bytes); }

    testing_support::ApplicationFirst application;
    testing_support::TempConfigDir config;
    testing_support::RecordingMessageBoxes boxes;
    QTemporaryDir program;
    QTemporaryDir temp;
    QTemporaryDir data;
    sim::LoggerSimulator simulator;
    std::unique_ptr<ui::frmMain> window;
    ui::DialogServices services;
    QDialog owner; // the start dialog, whose pages of these types come later
    QPointer<ui::frmCalibrate> dialog;
};

TEST_F(CalibrateE2E, OffsetReferencePulseAndPositionReachTheLoggersAndASearchReadsThemBack) {
    sim::SimLogger& room = simulator.AddLineLogger(sim::BuiltInLogger("7A0041", 4.1f, 32).value());
    sim::SimLogger& battery = simulator.AddLineLogger(sim::BuiltInLogger("7A0080", 8.0f, 32).value());
    simulator.AddLineLogger(sim::BuiltInLogger("7A0093", 9.3f, 32).value());
    sim::SimLogger& machine = simulator.AddLineLogger(sim::BuiltInLogger("7A0061", 6.1f, 32).value());
    StartSimulator();
    OpenMainWindow();
    modGlobal.SearchCount = 4;
    Search();
    ASSERT_EQ(GetLastLoggerIndex(), 3);

    // 4.1: an offset of -0.5 at 2 decimals.
    const std::string before41 = room.Memory().substr(0x20, 16);
    Calibrate("7A0041");
    for (int k = 0; k < 16; ++k)
        emit Find<UpDown>(u"udOffset_41"_s).DownClick();
    for (int k = 0; k < 6; ++k)
        emit Find<UpDown>(u"udRound_41"_s).DownClick();
    for (int k = 0; k < 2; ++k)
        emit Find<UpDown>(u"udRound_41"_s).UpClick();
    Find<QPushButton>(u"cmdCalibrate_41"_s).click();
    const std::string after41 = room.Memory().substr(0x20, 16);
    EXPECT_EQ(after41.substr(6, 5), std::string("\x80\x80\x02", 3) + Crc(std::string("\x80\x80\x02", 3)));
    EXPECT_EQ(after41.substr(0, 6), before41.substr(0, 6));
    EXPECT_EQ(after41.substr(11), before41.substr(11));
    Find<QPushButton>(u"cmdClose"_s).click();

    // 8.0: "2,048" typed under German.
    modGlobal.LanguageBase = LanguageBases::German;
    LocaleService::Pin(QLocale(QLocale::German, QLocale::Germany));
    Calibrate("7A0080");
    QLineEdit& reference = Find<QLineEdit>(u"txtReferenz"_s);
    reference.selectAll();
    QTest::keyClicks(&reference, u"2,048"_s);
    Find<QPushButton>(u"cmdCalibrate_80"_s).click();
    const std::string block80 = battery.Memory().substr(0x26, 8);
    EXPECT_EQ(block80, std::string("\x50\x00\xFF\xFF", 4) + Crc(std::string("\x50\x00\xFF\xFF", 4)) + "\xFF\xFF");
    EXPECT_TRUE(boxes.Shown().empty());
    Find<QPushButton>(u"cmdClose"_s).click();
    modGlobal.LanguageBase = LanguageBases::English;
    LocaleService::Pin(QLocale(QLocale::English, QLocale::UnitedKingdom));

    // 9.3: factor 0.01 at 2 decimals in kWh, counter 1234.56.
    Calibrate("7A0093");
    Find<QScrollBar>(u"vsbRound_93"_s).setValue(4 - 2);
    Find<QLineEdit>(u"txtOffset_93"_s).setText(u"0.01"_s);
    Find<QLineEdit>(u"txtCounter_93"_s).setText(u"1234.56"_s);
    Find<QLineEdit>(u"txtUnit_93"_s).setText(u"kWh"_s);
    Find<QPushButton>(u"cmdCalibrate_93"_s).click();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Record("7A0093").State, LoggerState::StateFound);
    Find<QPushButton>(u"cmdClose"_s).click();

    // 6.1: laid flat, it measures its zero; both dialogs close.
    owner.show();
    const std::string before61 = machine.Memory().substr(0x26, 8);
    Calibrate("7A0061");
    Find<QPushButton>(u"cmdCalibrate_61"_s).click();
    EXPECT_FALSE(owner.isVisible());
    EXPECT_NE(machine.Memory().substr(0x26, 8), before61);
    QApplication::processEvents();

    Search();
    const LoggerRecord& r41 = Record("7A0041");
    EXPECT_DOUBLE_EQ(r41.CalValues.at(0), -0.5);
    EXPECT_EQ(r41.Decimals, 2);
    const LoggerRecord& r80 = Record("7A0080");
    EXPECT_NEAR(r80.CalValues.at(0), 2.048, 1e-9);
    EXPECT_NE(r80.State, LoggerState::StateNotCalibrated);
    const LoggerRecord& r93 = Record("7A0093");
    EXPECT_DOUBLE_EQ(r93.CalValues.at(0), 0.01);
    EXPECT_DOUBLE_EQ(r93.CounterReading, 1234.56);
    EXPECT_EQ(r93.Decimals, 2);
    EXPECT_EQ(r93.Unit, u"kWh"_s);
    EXPECT_NE(Record("7A0061").State, LoggerState::StateNotCalibrated);
    EXPECT_TRUE(boxes.Shown().empty());
}

class KmCheckE2E : public CalibrateE2E {
protected:
    // A van's km logger counting from its installation at 1000 km.
    sim::SimLogger& AddVan() {
        sim::SimLoggerSetup setup;
        setup.LoggerID = "7A0090";
        setup.TypeCode = 9.0f;
        setup.Pulses = 5000;
        setup.MemorySizeKb = 2; // a short read-out
        setup.Image = std::string(0x40, '\xFF');
        sim::PutStartAndName(setup.Image, QDateTime(QDate(2024, 4, 2), QTime(7, 0)), "Van 7");
        sim::PlaceAreas(setup.Image, {sim::Calibration90(1, 5000, 1000, 0)});
        return simulator.AddLineLogger(std::move(setup));
    }
    // Read on the van's row, with the km check driven as the user does.
    void ReadWith(const std::function<void(QDialog&)>& user) {
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == u"frm90"_s && top->isVisible())
                    user(static_cast<QDialog&>(*top));
        });
        emit Works().LoggerReadClick(Record("7A0090").WorksRow);
    }
    static void Click(QDialog& check, const char* button) {
        check.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
};

TEST_F(KmCheckE2E, ACorrectedReadingIsWrittenAndNextReadsTheLoggerOut) {
    sim::SimLogger& van = AddVan();
    StartSimulator();
    OpenMainWindow();
    Search();
    ASSERT_EQ(Record("7A0090").CalStep, 1);
    van.Drive(20000);
    const std::string before = van.Memory().substr(0x20, 16);
    bool checked = false;
    ReadWith([&](QDialog& check) {
        checked = true;
        Click(check, "cmdEmend");
        check.findChild<QLineEdit*>(u"txtTachometer"_s)->setText(u"1234"_s);
        Click(check, "cmdEmend");
        Click(check, "cmdCancel");
    });
    EXPECT_TRUE(checked);
    const std::string after = van.Memory().substr(0x20, 16);
    EXPECT_NE(after.substr(0, 8), before.substr(0, 8));
    EXPECT_NE(after.substr(8), before.substr(8));
    // Step 2, the base kept, and 234 km over 20000 pulses: 11.7 m per pulse.
    EXPECT_EQ(after.substr(0, 1), "\x02");
    EXPECT_EQ(after.substr(5, 4), std::string("\x00\x00\x03\xE8", 4));
    EXPECT_EQ(after.substr(9, 4), std::string("\x00\xB2\x87\x20", 4));
    const LoggerRecord& r = Record("7A0090");
    EXPECT_EQ(r.State, LoggerState::StateRead);
    EXPECT_TRUE(QFileInfo::exists(r.DataFile));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(KmCheckE2E, ANewInstallationAtProgramStartRestartsTheLoggerAndReadsNothing) {
    sim::SimLogger& van = AddVan();
    StartSimulator();
    OpenMainWindow();
    Search();
    ASSERT_TRUE(modGlobal.StartSettings.IntervalText.empty()); // as the program starts
    ReadWith([&](QDialog& check) {
        Click(check, "cmdEmend");
        check.findChild<QLineEdit*>(u"txtTachometer"_s)->setText(u"500"_s);
        check.findChild<QCheckBox*>(u"chkInit"_s)->setChecked(true);
        Click(check, "cmdEmend");
    });
    const LoggerRecord& r = Record("7A0090");
    EXPECT_EQ(r.CalStep, 1); // set by a successful restart
    EXPECT_DOUBLE_EQ(r.CalValues.at(1), 500);
    EXPECT_NE(r.State, LoggerState::StateRead);
    EXPECT_FALSE(van.SwitchedOff());
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
