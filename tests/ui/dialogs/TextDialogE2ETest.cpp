// The free text dialog end to end: the main window as the program makes it, a
// 4.5 logger behind the serial adapter, the dialog opened from the list's
// menu entry and from the start dialog's entry point, and what the logger
// holds afterwards.
#include "tests/ui/main/ProgramFixture.h"

#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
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
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

const char* const kFreezer = "7A0045";

class TextDialogE2E : public main_tests::ProgramWindowTest {
protected:
    void SetUp() override {
        ProgramWindowTest::SetUp();
        QFile form(QDir(program.path()).filePath(u"Form.txt"_s));
        ASSERT_TRUE(form.open(QIODevice::WriteOnly));
        form.write("Lot\t20\nProduct\t20\nPlace\t20\n");
    }
    // The simulator's 4.5 logger found by a search in the window the program makes.
    void FindFreezer() {
        freezer = &simulator.AddLineLogger(*sim::EventLogger(kFreezer, 4.5f, 8));
        ASSERT_NO_FATAL_FAILURE(StartOnTheLine(simulator));
        OpenWindow([](ui::frmMain& main) { ui::InstallTextDialog(main, main_tests::ServicesOf(main)); });
        Search();
    }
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

    sim::LoggerSimulator simulator;
    sim::SimLogger* freezer = nullptr;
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
