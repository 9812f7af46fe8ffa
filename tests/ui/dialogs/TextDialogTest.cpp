// The free text dialog offscreen: its fields from "Form.txt" and the record,
// the messages of a file that gives none, Write through a recording work
// runner, and what a field refuses to hold.
#include "TextDialogFixture.h"

#include "core/GlobalState.h"
#include "ui/dialogs/TextDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <optional>

namespace text_tests {
namespace {

using namespace Qt::StringLiterals;

// Follows the circular focus chain as the Tab key does, passing over widgets that Tab does not
// reach. The result is the starting widget itself when no other one takes the focus by Tab.
QWidget* NextByTab(QWidget& from) {
    QWidget* next = from.nextInFocusChain();
    while (next != &from && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

TEST_F(TextDialogTest, TheFieldsComeFromTheFileAndTheRecordsText) {
    // Each line is a label and a length, where 0 does not cut the text, and the blank line makes
    // no field, so Place is field 2. The record's text is split at its tab: "Lot 1234567" is cut
    // to the 6 characters "Lot 12", "Peas" fills the second box and nothing is left for the third.
    WriteForm("&Lot\t6\r\nProduct\t0\r\n\r\nPlace\t3\r\n");
    Open(AddLogger(u"Lot 1234567\tPeas"_s));
    ASSERT_TRUE(dialog->FieldsLoaded());
    EXPECT_EQ(dialog->windowTitle(), u"Delivery data"_s);
    EXPECT_EQ(Box(0).text(), u"Lot 12"_s);
    EXPECT_EQ(Box(1).text(), u"Peas"_s);
    EXPECT_EQ(Box(2).text(), QString());
    EXPECT_EQ(Box(0).maxLength(), 6);
    EXPECT_EQ(Box(2).maxLength(), 3);
    const QLabel& lot = Find<QLabel>(u"lblText_0"_s);
    // The ampersand marks the Alt shortcut, which moves the focus to the label's buddy, so each
    // needs the other.
    EXPECT_EQ(lot.text(), u"&Lot"_s);
    EXPECT_EQ(lot.buddy(), &Box(0));
    EXPECT_EQ(Find<QLabel>(u"lblText_2"_s).text(), u"Place"_s);
    EXPECT_EQ(dialog->findChildren<QLineEdit*>().size(), 3);
    EXPECT_EQ(NextByTab(Box(0)), &Box(1));
    EXPECT_EQ(NextByTab(Box(2)), &Button("cmdWrite"));
    EXPECT_EQ(NextByTab(Button("cmdWrite")), &Button("cmdClose"));
    EXPECT_EQ(Button("cmdWrite").text(), u"W&rite"_s);
    EXPECT_TRUE(Button("cmdWrite").isDefault());
    EXPECT_TRUE(Button("cmdWrite").isEnabled());
    EXPECT_EQ(Button("cmdClose").text(), u"C&ancel"_s);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(TextDialogTest, AFileThatGivesNoFieldsShowsItsMessageAndNoDialog) {
    struct Case {
        const char* what;
        std::optional<QByteArray> form;
        QString message;
    };
    // The third case has one tab too many in its last line. The line number in the message counts
    // the blank second line, hence 3.
    const Case cases[] = {
        {"missing", std::nullopt, u"The file \"Form.txt\" does not exist!"_s},
        {"empty", QByteArray(), u"The file \"Form.txt\" is empty!"_s},
        {"bad third line", QByteArray("A\t1\r\n\r\nB\t1\t2\r\n"),
         u"An error has occurred in the file \"Form.txt\", Line: 3"_s},
    };
    const int16_t i = AddLogger();
    for (const Case& c : cases) {
        QFile::remove(program.filePath(u"Form.txt"_s));
        if (c.form)
            WriteForm(*c.form);
        // Emptied so that the single message expected below belongs to this case.
        boxes.Clear();
        Open(i);
        EXPECT_FALSE(dialog->FieldsLoaded()) << c.what;
        EXPECT_FALSE(dialog->isVisible()) << c.what;
        ASSERT_EQ(boxes.Shown().size(), 1u) << c.what;
        EXPECT_EQ(boxes.Shown()[0].text, c.message) << c.what;
        EXPECT_EQ(boxes.Shown()[0].style, platform::MsgBoxStyle::Critical) << c.what;
    }
    UseLanguage(true);
    QFile::remove(program.filePath(u"Form.txt"_s));
    boxes.Clear();
    Open(i);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Die Datei \"Form.txt\" existiert nicht!"_s);
}

TEST_F(TextDialogTest, WriteHasTheJoinedTextsWrittenWithTheEndMarkAndStaysOpen) {
    WriteForm("A\t10\r\nB\t10\r\nC\t10\r\n");
    const int16_t i = AddLogger(u"old\ttexts"_s);
    Open(i);
    // Outer blanks are trimmed and an emptied box keeps its place, so A, nothing and C join to A,
    // two tabs and C.
    Box(0).setText(u"  A "_s);
    Box(1).clear();
    Box(2).setText(u"C"_s);
    Button("cmdWrite").click();
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(runner.runs[0].action, LoggerActionCode::WriteText);
    EXPECT_EQ(runner.runs[0].record.Job, LoggerJob::JobWriteText);
    // The end mark U+00FF is on the record only during the run: the copy the runner took has it,
    // the record afterwards does not.
    EXPECT_EQ(runner.runs[0].record.ChargeText, u"A\t\tC\u00FF"_s);
    EXPECT_EQ(Record(i).ChargeText, u"A\t\tC"_s);
    EXPECT_EQ(listFills, 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(boxes.Shown().empty());

    Box(1).setText(u"B"_s);
    Button("cmdWrite").click();
    ASSERT_EQ(runner.runs.size(), 2u);
    EXPECT_EQ(Record(i).ChargeText, u"A\tB\tC"_s);
}

TEST_F(TextDialogTest, NineHundredFiftyCharactersAreWrittenAndOneMoreIsRefusedWithAMessage) {
    WriteForm("T\t0\r\nU\t0\r\n");
    const int16_t i = AddLogger();
    Open(i);
    // 474 + 1 tab + 475 = 950 characters, the longest text accepted; the end mark does not count.
    // With 476 in the second box it is 951.
    Box(0).setText(QString(474, u'x'));
    Box(1).setText(QString(475, u'y'));
    Button("cmdWrite").click();
    ASSERT_EQ(runner.runs.size(), 1u);
    const QString written = Record(i).ChargeText;
    EXPECT_EQ(written.size(), 950);

    Box(1).setText(QString(476, u'y'));
    Button("cmdWrite").click();
    // Both counts stand where the first write left them: the length is checked before the runner
    // and the list refill, and the record keeps its text.
    EXPECT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(listFills, 1);
    EXPECT_EQ(Record(i).ChargeText, written);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(
        boxes.Shown()[0].text,
        u"The texts are 951 characters long together; the logger takes at most 950. Please shorten the texts."_s);
    EXPECT_EQ(boxes.Shown()[0].style, platform::MsgBoxStyle::Exclamation);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(TextDialogTest, ATabLineEndOrEndMarkNeverReachesAField) {
    WriteForm("A\t0\r\nB\t0\r\n");
    Open(AddLogger(u"one\rtwo\ttwo"_s));
    EXPECT_EQ(Box(0).text(), u"onetwo"_s);
    // Pasting drops the tab, the line end, the end mark and also U+03A9, which lies above U+00FF,
    // and leaves XYZ!.
    QApplication::clipboard()->setText(u"X\tY\r\nZ\u00FF\u03A9!"_s);
    Box(0).clear();
    Box(0).paste();
    EXPECT_EQ(Box(0).text(), u"XYZ!"_s);
    Box(1).clear();
    Box(1).setFocus();
    QTest::keyClicks(&Box(1), u"a\u00FFb"_s);
    EXPECT_EQ(Box(1).text(), u"ab"_s);
    // The refused key must not move the cursor either: two characters, position 2.
    EXPECT_EQ(Box(1).cursorPosition(), 2);
}

TEST_F(TextDialogTest, ADataSetOpenedFromAFileShowsItsTextsWithWriteDisabled) {
    WriteForm("A\t0\r\n");
    const int16_t i = AddLogger(u"kept"_s);
    // AddLogger marks the record as found by a search, so the source is changed before the dialog
    // is built from it.
    Record(i).Source = RecordSource::SourceFile;
    Open(i);
    EXPECT_EQ(Box(0).text(), u"kept"_s);
    EXPECT_FALSE(Button("cmdWrite").isEnabled());
}

TEST_F(TextDialogTest, AnErrorDuringTheWriteShowsTheErrorBoxAndLeavesNoEndMark) {
    WriteForm("A\t0\r\n");
    const int16_t i = AddLogger();
    Open(i);
    Box(0).setText(u"A"_s);
    // Thrown out of ShowModal after the run is recorded, while the record still carries the end
    // mark.
    runner.effect = [] { throw std::runtime_error("lost"); };
    Button("cmdWrite").click();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(u"1404"_s));
    EXPECT_EQ(Record(i).ChargeText, u"A"_s);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(TextDialogTest, AnIndexThatNamesNoRecordOpensNothing) {
    WriteForm("A\t0\r\n");
    AddLogger();
    bool opened = false;
    QTimer watchdog;
    // An opened dialog would hold the test in its own event loop. The repeating timer closes and
    // notes it, which turns a hang into a failure.
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == u"frmText"_s && top->isVisible()) {
                opened = true;
                top->close();
            }
    });
    watchdog.start(10);
    // One logger was added, so 0 is the only index with a record: -2 lies below it, 1 just past
    // the end and 7 well beyond.
    for (int16_t index : {int16_t(-2), int16_t(1), int16_t(7)})
        ui::OpenTextDialog(index, services);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(TextDialogTest, EscapeClosesWithoutWriting) {
    WriteForm("A\t0\r\n");
    const int16_t i = AddLogger(u"before"_s);
    bool shown = false;
    // Queued before the call, because OpenTextDialog returns only after the dialog has closed; the
    // timer fires in the event loop inside it.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == u"frmText"_s && top->isVisible()) {
                shown = true;
                auto* box = top->findChild<QLineEdit*>(u"txtText_0"_s);
                // An unsaved change, so a write on closing would leave "after" in the record.
                box->setText(u"after"_s);
                QTest::keyClick(box, Qt::Key_Escape);
            }
    });
    ui::OpenTextDialog(i, services);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(Record(i).ChargeText, u"before"_s);
}

} // namespace
} // namespace text_tests
