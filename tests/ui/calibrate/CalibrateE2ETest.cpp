// The calibration dialog and the km check end to end: the main window as the
// program makes it, simulated loggers on a serial adapter, the dialogs driven
// through their controls, and what the loggers hold afterwards.
#include "SkippingClock.h"
#include "tests/ui/main/ProgramFixture.h"

#include "comm/clsCRC.h"
#include "core/Conversions.h"
#include "controls/loggerlist/LoggerWorks.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "platform/MessageBox.h"
#include "sim/BuiltInLoggers.h"
#include "sim/LoggerSimulator.h"
#include "sim/SettingsAreas.h"
#include "sim/TemperaturePattern.h"
#include "ui/calibrate/CalibrationDialogs.h"
#include "ui/calibrate/frmCalibrate.h"
#include "ui/main/frmMain.h"
#include "ui/start/StartDialog.h"
#include "ui/start/UpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace Qt::StringLiterals;

// Runs the dialogs against simulated loggers: the simulator is put on the line, the main window
// installs the dialogs, and a search fills the global logger table that Record reads. The tests
// add their loggers and start the simulator before they search.
class CalibrateE2E : public main_tests::ProgramWindowTest {
protected:
    void StartSimulator() { StartOnTheLine(simulator); }
    // As the program makes it, with the dialogs installed as the program does.
    void OpenMainWindow() {
        OpenWindow([this](ui::frmMain& main) {
            // The services are filled before the two installs because both take them; Calibrate
            // later hands the same ones to the dialogs it opens.
            services = main_tests::ServicesOf(main);
            ui::InstallStartDialog(main, services);
            ui::InstallCalibrationDialogs(main, services);
        });
    }
    // An id that is not found gives a negative index; the check is not fatal, but the cast makes
    // it a huge position and at() throws, which ends the test.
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
    static std::string Crc(const std::string& bytes) { return clsCRC().GetCRC(bytes); }

    sim::LoggerSimulator simulator;
    ui::DialogServices services;
    QDialog owner; // the start dialog, whose pages of these types come later
    QPointer<ui::frmCalibrate> dialog;
};

// Each type is calibrated in turn, three of them with a look into the simulated memory; the second
// search then reads the values back into the records, which shows that writing and reading agree
// on the layout.
TEST_F(CalibrateE2E, OffsetReferencePulseAndPositionReachTheLoggersAndASearchReadsThemBack) {
    sim::SimLogger& room = simulator.AddLineLogger(sim::BuiltInLogger("7A0041", 4.1f, 32).value());
    sim::SimLogger& battery = simulator.AddLineLogger(sim::BuiltInLogger("7A0080", 8.0f, 32).value());
    simulator.AddLineLogger(sim::BuiltInLogger("7A0093", 9.3f, 32).value());
    sim::SimLogger& machine = simulator.AddLineLogger(sim::BuiltInLogger("7A0061", 6.1f, 32).value());
    StartSimulator();
    OpenMainWindow();
    modGlobal.SearchCount = 4;
    Search();
    // The function returns the last index, not a count, so four loggers give 3.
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
    // The window starts at 0x20, so position 6 is address 0x26: three bytes of settings and a
    // two-byte CRC over them. The bytes before and after these five must stay as they were.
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
    // 2.048 V times 10000 is 20480, or 0x5000, stored high byte first. The CRC covers four bytes,
    // the value and two of FF, and two more of FF end the block. The length is given to
    // std::string because the bytes contain a zero.
    EXPECT_EQ(block80, std::string("\x50\x00\xFF\xFF", 4) + Crc(std::string("\x50\x00\xFF\xFF", 4)) + "\xFF\xFF");
    EXPECT_TRUE(boxes.Shown().empty());
    Find<QPushButton>(u"cmdClose"_s).click();
    // Back to the British format, because the next values are typed with a point as decimal sign.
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
    // The owner was shown just above, so being hidden here means that it was closed.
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
        // The click below opens the check and does not return while it is up, so the user's
        // actions are queued first and run in the dialog's event loop. The lambda holds references
        // to this call's variables, so it has to run before the click returns. If no visible frm90
        // is found, user is not called.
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
    // The flag is set inside the callback, since ReadWith itself does not report a km check that
    // never appeared.
    ReadWith([&](QDialog& check) {
        checked = true;
        Click(check, "cmdEmend");
        check.findChild<QLineEdit*>(u"txtTachometer"_s)->setText(u"1234"_s);
        Click(check, "cmdEmend");
        Click(check, "cmdCancel");
    });
    EXPECT_TRUE(checked);
    const std::string after = van.Memory().substr(0x20, 16);
    // The step byte lies in the first eight bytes and the distance per pulse in the second eight,
    // so both halves change.
    EXPECT_NE(after.substr(0, 8), before.substr(0, 8));
    EXPECT_NE(after.substr(8), before.substr(8));
    // Step 2, the base kept, and 234 km over 20000 pulses: 11.7 m per pulse.
    EXPECT_EQ(after.substr(0, 1), "\x02");
    // 0x3E8 is the base of 1000 km, and 0xB28720 is 11700000, the 11.7 m in millionths of a metre;
    // 1234 less 1000 gives the 234 km.
    EXPECT_EQ(after.substr(5, 4), std::string("\x00\x00\x03\xE8", 4));
    EXPECT_EQ(after.substr(9, 4), std::string("\x00\xB2\x87\x20", 4));
    const LoggerRecord& r = Record("7A0090");
    EXPECT_EQ(r.State, LoggerState::StateRead);
    EXPECT_TRUE(QFileInfo::exists(r.DataFile));
    EXPECT_TRUE(boxes.Shown().empty());
}

// The 500 lies below the old base of 1000, so as a corrected reading it would give a negative
// distance; with chkInit set it becomes the new base instead. The check ends there without
// cmdCancel, and no read-out follows.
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

class TwoPointE2E : public CalibrateE2E {
protected:
    QString Info(const char* frame) { return Find<QPlainTextEdit>(QString::fromLatin1(frame)).toPlainText(); }
    QString Caption(const char* button) { return Find<QPushButton>(QString::fromLatin1(button)).text(); }

    testing_support::SkippingClock clock;
    // Declared after the clock so that it is destroyed first and the clock outlives its use.
    platform::ScopedClock useClock{clock};
};

TEST_F(TwoPointE2E, AHumidityLoggerWalksItsStepsToACalibrationThatDeleteTakesAway) {
    using std::chrono::minutes;
    sim::SimLoggerSetup setup = sim::SettingsLogger("7A0050", 5.0f, "Cellar");
    // From 0x28 the bytes are pairs of a point in half percents and its reading: 00 with 00, then
    // C8 (200, so 100 %) with 64 (100). That is a line of gain 1 and offset 0.
    sim::PlaceAreas(setup.Image, {{0x26, HexToStr("FFFF0000C864FFFFFF").value()}}); // calibrated: step FF
    sim::SimLogger& cellar = simulator.AddLineLogger(std::move(setup));
    StartSimulator();
    OpenMainWindow();
    Search();
    ASSERT_EQ(Record("7A0050").CalStep, 255);

    Calibrate("7A0050");
    QPushButton& step = Find<QPushButton>(u"cmdCalibrate_50"_s);
    EXPECT_EQ(Info("txtInfo_50"), LangText(296));
    cellar.SetHumidity(22);
    step.click(); // MP1's recording starts
    EXPECT_EQ(Info("txtInfo_50"), LangText(297));
    EXPECT_EQ(Caption("cmdCalibrate_50"), LangText(259));
    // After 20 minutes the click is refused and the recording goes on: the caption stays and the
    // info box gains a line. Another 15 make 35, which is enough.
    clock.Skip(minutes(20));
    step.click(); // too early
    EXPECT_EQ(Info("txtInfo_50"), LangText(297) + u'\n' + LangText(300));
    EXPECT_EQ(Caption("cmdCalibrate_50"), LangText(259));
    clock.Skip(minutes(15));
    step.click(); // MP1 evaluated
    EXPECT_EQ(Info("txtInfo_50"), LangText(299));
    EXPECT_EQ(Caption("cmdCalibrate_50"), LangText(263));
    cellar.SetHumidity(65);
    step.click(); // MP2's recording starts
    EXPECT_EQ(Info("txtInfo_50"), LangText(298));
    clock.Skip(minutes(35));
    step.click(); // MP2 evaluated, the line written
    EXPECT_EQ(Info("txtInfo_50"), LangText(301));
    EXPECT_EQ(Caption("cmdCalibrate_50"), LangText(261));
    Find<QPushButton>(u"cmdClose"_s).click();

    Search();
    const std::string area = cellar.Memory().substr(0x28, 5);
    // The cast goes through uint8_t, since a plain char may be signed and would turn a reading
    // above 127 negative.
    const auto at = [&](std::size_t k) { return static_cast<double>(static_cast<uint8_t>(area[k])); };
    // The points are stored in half percents: 0x42 is 66, so 33 %, and 0x98 is 152, so 76 %.
    ASSERT_EQ(area.substr(0, 1), "\x42"); // MP1 33 %
    ASSERT_EQ(area.substr(2, 1), "\x98"); // MP2 76 %
    const LoggerRecord& calibrated = Record("7A0050");
    EXPECT_NE(calibrated.State, LoggerState::StateNotCalibrated);
    EXPECT_EQ(calibrated.CalStep, 255);
    // The line runs through the readings at 33 % and 76 %. Readings of 30 and 73, for example,
    // would give a gain of 43 / 43 = 1 and an offset of 73 - 76 = -3.
    const double gain = (at(3) - at(1)) / (76 - 33);
    EXPECT_GT(gain, 0);
    EXPECT_DOUBLE_EQ(calibrated.CalValues.at(0), gain);
    EXPECT_DOUBLE_EQ(calibrated.CalValues.at(1), at(3) - 76 * gain);

    Calibrate("7A0050");
    // The answer is queued before the click, because the question comes up during it and takes its
    // answer from the queue.
    boxes.Answer(platform::MsgBoxResult::Yes);
    Find<QPushButton>(u"cmdCalibrate_50_Clear"_s).click();
    EXPECT_EQ(Info("txtInfo_50"), LangText(296) + u'\n' + LangText(305) + u'\n' + LangText(296));
    Find<QPushButton>(u"cmdClose"_s).click();
    Search();
    EXPECT_EQ(Record("7A0050").State, LoggerState::StateNotCalibrated);
    EXPECT_EQ(boxes.Shown().size(), 1u); // the question only
}

TEST_F(TwoPointE2E, AScaledInputLoggerTakesTwoMeasuredPointsThenTypedOnesInOneClick) {
    sim::SimLogger& tank = simulator.AddLineLogger(sim::SettingsLogger("7A0081", 8.1f, "Pegel Nord"));
    StartSimulator();
    OpenMainWindow();
    Search();
    ASSERT_EQ(Record("7A0081").CalStep, 5);

    Calibrate("7A0081");
    Find<QLineEdit>(u"txtMin_81"_s).setText(u"0"_s);
    Find<QLineEdit>(u"txtMax_81"_s).setText(u"20"_s);
    // The first click takes the raw reading 400 for the typed 0, the second takes 3600 for the
    // typed 20, so each reading must be set before its click.
    tank.SetRawReading(400);
    QPushButton& calibrate = Find<QPushButton>(u"cmdCalibrate_81"_s);
    calibrate.click();
    EXPECT_TRUE(Info("txtInfo_81").endsWith(u"\n\n"_s + LangText(347)));
    tank.SetRawReading(3600);
    calibrate.click();
    EXPECT_TRUE(Info("txtInfo_81").endsWith(LangText(347) + u"\n\n"_s + LangText(348)));
    Find<QPushButton>(u"cmdClose"_s).click();

    Search();
    const LoggerRecord& measured = Record("7A0081");
    EXPECT_EQ(measured.CalStep, 5);
    EXPECT_DOUBLE_EQ(measured.CalValues.at(0), 400);
    EXPECT_DOUBLE_EQ(measured.CalValues.at(2), 3600);
    EXPECT_DOUBLE_EQ(measured.CalValues.at(3), 20);
    EXPECT_NE(measured.State, LoggerState::StateNotCalibrated);

    Calibrate("7A0081");
    // With the box ticked both raw values come from the text fields, so one click completes the
    // calibration.
    Find<QCheckBox>(u"chkHexOn_81"_s).setChecked(true);
    Find<QLineEdit>(u"txtMin_Hex_81"_s).setText(u"1000"_s);
    Find<QLineEdit>(u"txtMax_Hex_81"_s).setText(u"3000"_s);
    Find<QPushButton>(u"cmdCalibrate_81"_s).click();
    EXPECT_TRUE(Info("txtInfo_81").endsWith(LangText(348)));
    const std::string block = tank.Memory().substr(0x30, 16);
    // The raw values are read as decimal despite the control names: 1000 is 0x03E8 at address 0x30
    // and 3000 is 0x0BB8 at 0x36, high byte first.
    EXPECT_EQ(block.substr(0, 2), std::string("\x03\xE8", 2));
    EXPECT_EQ(block.substr(6, 2), std::string("\x0B\xB8", 2));
    EXPECT_EQ(static_cast<uint8_t>(block[15]) & 0xF0, 0x30);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
