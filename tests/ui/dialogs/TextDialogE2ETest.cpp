// The free text dialog end to end: the main window as the program makes it, a
// 4.5 logger behind the serial adapter, the dialog opened from the list's
// menu entry and from the start dialog's entry point, and what the logger
// holds afterwards.
#include "TestSupport.h"
#include "WidgetApplication.h"
#include "tests/ui/main/ProgramSetting.h"

#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "core/SerialControl.h"
#include "sim/EventPatterns.h"
#include "sim/LoggerSimulator.h"
#include "ui/dialogs/TextDialog.h"
#include "ui/main/frmMain.h"
#include "ui/start/StartEntries.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Qt::StringLiterals;

const char* const kFreezer = "7A0045";

class TextDialogE2E : public ::testing::Test {
protected:
    void SetUp() override {
        main_tests::SetUpAsTheProgram(program.path(), temp.path(), data.path());
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrAdapterRS232);
        QFile form(QDir(program.path()).filePath(u"Form.txt"_s));
        ASSERT_TRUE(form.open(QIODevice::WriteOnly));
        form.write("Lot\t20\nProduct\t20\nPlace\t20\n");
    }
    void TearDown() override {
        window.reset();
        mscComm().SetPortOpen(false);
        mscComm().SetDevicePath(QString());
        main_tests::TearDownTheProgram();
    }
    // The simulator's 4.5 logger found by a search in the window the program makes.
    void FindFreezer() {
        freezer = &simulator.AddLineLogger(*sim::EventLogger(kFreezer, 4.5f, 8));
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        mscComm().SetDevicePath(QString::fromStdString(simulator.LinePath()));
        window = main_tests::OpenAsTheProgram([](ui::frmMain& main) {
            ui::InstallTextDialog(main, {&main.Works(), [&main] { main.Fill_lgwLogger(); },
                                         [&main](LoggerRecord& r) { main.ReleaseLegends(r); }});
        });
        window->FrameEnabled(3);
        Search();
    }
    void Search() { window->findChild<QToolButton*>(u"tlbLoggerButtons_1"_s)->click(); }
    int16_t Index() { return FindLogger(QString::fromLatin1(kFreezer), 0, 0); }
    // The texts typed into the dialog as it opens, written, and the dialog closed.
    void WriteWhenShown(const QStringList& texts) {
        QTimer::singleShot(0, [this, texts] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == u"frmText"_s && top->isVisible()) {
                    for (qsizetype k = 0; k < texts.size(); ++k)
                        top->findChild<QLineEdit*>(u"txtText_%1"_s.arg(k))->setText(texts[k]);
                    top->findChild<QPushButton*>(u"cmdWrite"_s)->click();
                    ++writes;
                    top->findChild<QPushButton*>(u"cmdClose"_s)->click();
                }
        });
    }
    std::string TextArea() { return StrToHex(freezer->Memory().substr(0x30, 16)); }

    testing_support::ApplicationFirst application;
    testing_support::TempConfigDir config;
    testing_support::RecordingMessageBoxes boxes;
    QTemporaryDir program;
    QTemporaryDir temp;
    QTemporaryDir data;
    sim::LoggerSimulator simulator;
    sim::SimLogger* freezer = nullptr;
    std::unique_ptr<ui::frmMain> window;
    int writes = 0;
};

TEST_F(TextDialogE2E, TextsWrittenFromTheListAndTheStartDialogAreReadBackByASearch) {
    FindFreezer();
    ASSERT_GE(Index(), 0);
    ASSERT_EQ(modGlobal.Loggers.at(static_cast<size_t>(Index())).ChargeText, u"Charge 4711\tFrozen peas"_s);

    WriteWhenShown({u"A"_s, QString(), u"C"_s});
    window->Dialogs().BatchText(Index());
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(TextArea().substr(0, 16), "41090943FFFFFFFF");
    Search();
    EXPECT_EQ(modGlobal.Loggers.at(static_cast<size_t>(Index())).ChargeText, u"A\t\tC"_s);

    // Seven characters and the end mark fill a block: an all-FF block follows.
    WriteWhenShown({u"AB"_s, u"CD"_s, u"E"_s});
    ui::ShowTextDialog(Index());
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(TextArea(), "41420943440945FFFFFFFFFFFFFFFFFF");
    Search();
    EXPECT_EQ(modGlobal.Loggers.at(static_cast<size_t>(Index())).ChargeText, u"AB\tCD\tE"_s);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
