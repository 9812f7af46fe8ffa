// The limit boxes typed into with real key presses and stepped with their
// arrows, on limit tables of 0 to 255 with the limits 50 and 100; and Enter
// on Execute starting with the values a click on Execute gives.
#include "StartFixture.h"

#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "ui/start/UpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace start_tests {
namespace {

using namespace Qt::StringLiterals;

const QString kUnder = u"txtUnderLimitingValue"_s;
const QString kUpper = u"txtUpperLimitingValue"_s;

// The boxes are driven by real key and mouse events, and the tests read back the dialog's stored
// limits as well as the shown text. The two can differ while a box is being edited, and much of
// what is tested here is when they meet again.
class LimitInputs : public StartDialogTest {
protected:
    // A humidity logger with its threshold on, its tables replaced by 0 to 255, 50 and 100.
    void OpenWithWideTables() {
        const int16_t i = AddTemp(u"0A1B2C"_s);
        // Set before Open, as the flag ticks the threshold box when the dialog opens.
        modGlobal.Loggers.at(static_cast<size_t>(i)).StatusFlags[0] = -1;
        Open(i, LoggerType::V50);
        // The rows are the two values, lower first, then the one lower bound and the one upper
        // bound that both limits share. This has to follow Open, which creates the dialog being
        // filled.
        dialog->FillLimitTables({{50, 100}, {0}, {255}});
        Activate();
    }
    // Focus events reach a box only in an active window, so typing and leaving by Tab depend on
    // this wait. A failed ASSERT here ends just this helper, not the test that called it.
    void Activate() {
        QWidget* window = dialog->Window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Returns a copy, so the snapshots collected in TypeOver do not change with later keys.
    std::vector<double> Stored() const { return dialog->Limits().Value; }
    // Keys typed over the box's whole text; '\b' is Backspace. The stored
    // limits after each key.
    std::vector<std::vector<double>> TypeOver(const QString& box, const QString& keys) {
        QLineEdit& field = Find<QLineEdit>(box);
        field.setFocus();
        // Selects the whole text, so that the first key replaces it and a Backspace as first key
        // empties the box.
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        std::vector<std::vector<double>> stored;
        for (QChar key : keys) {
            if (key == u'\b')
                QTest::keyClick(&field, Qt::Key_Backspace);
            else
                QTest::keyClicks(&field, QString(key));
            // One snapshot for each key, so the result is as long as keys and shows which key
            // changed a limit.
            stored.push_back(Stored());
        }
        return stored;
    }
    // Tab moves the focus on, which makes the box settle its text: a refused or unrounded entry
    // gives way to the limit that is kept.
    void Leave(const QString& box) { QTest::keyClick(&Find<QLineEdit>(box), Qt::Key_Tab); }
    // Clicks one at a time, so clicks beyond a stop are still sent and must change nothing.
    void Arrow(const QString& upDown, Qt::ArrowType arrow, int clicks) {
        for (QToolButton* button : Find<UpDown>(upDown).findChildren<QToolButton*>())
            if (button->arrowType() == arrow)
                for (int k = 0; k < clicks; ++k)
                    QTest::mouseClick(button, Qt::LeftButton);
    }
};

// A typed value is stored as soon as it fits, and the text stays as typed until the box is left.
// For 150 in the lower box, 1 and 15 are stored, 150 is refused because it passes the upper 100,
// and leaving brings back 15. For 300 in the upper box, 3 and 30 lie under the lower 50 and are
// refused, while 300 is cut to 255. Rounding waits for leaving: 20.4 is stored as such and then
// becomes 20, and 20,5 becomes 21.
TEST_F(LimitInputs, TheKeystrokeTable) {
    using Stores = std::vector<std::vector<double>>;
    const struct {
        const char* what;
        bool german;
        QString box;
        QString keys;
        // Each pair is lower limit, then upper limit. Under German the point is dropped from 20.5,
        // so the last key makes 205, which passes 100 and leaves 20 stored.
        Stores stored; // after each key
        QString shown; // before the box is left
        int caret;     // -1: not checked
        QString left;  // after the box is left
        std::vector<double> kept;
    } cases[] = {
        {"an emptied box", false, kUnder, u"\b"_s, {{50, 100}}, u"50"_s, 0, u"50"_s, {50, 100}},
        {"a lone sign", false, kUpper, u"-"_s, {{50, 100}}, u"100"_s, 0, u"100"_s, {50, 100}},
        {"letters", false, kUpper, u"ab"_s, {{50, 100}, {50, 100}}, u"100"_s, 0, u"100"_s, {50, 100}},
        {"150 into the lower box", false, kUnder, u"150"_s, {{1, 100}, {15, 100}, {15, 100}}, u"150"_s, -1,
         u"15"_s, {15, 100}},
        {"300 into the upper box", false, kUpper, u"300"_s, {{50, 100}, {50, 100}, {50, 255}}, u"300"_s, -1,
         u"255"_s, {50, 255}},
        {"30 into the upper box", false, kUpper, u"30"_s, {{50, 100}, {50, 100}}, u"30"_s, -1, u"100"_s, {50, 100}},
        {"20.4 rounded on leaving", false, kUnder, u"20.4"_s, {{2, 100}, {20, 100}, {20, 100}, {20.4, 100}},
         u"20.4"_s, -1, u"20"_s, {20, 100}},
        {"20,5 reads under German", true, kUnder, u"20,5"_s, {{2, 100}, {20, 100}, {20, 100}, {20.5, 100}},
         u"20,5"_s, -1, u"21"_s, {21, 100}},
        {"20.5 does not", true, kUnder, u"20.5"_s, {{2, 100}, {20, 100}, {20, 100}, {20, 100}}, u"205"_s, -1,
         u"20"_s, {20, 100}},
        {"15, stays as typed", true, kUnder, u"15,"_s, {{1, 100}, {15, 100}, {15, 100}}, u"15,"_s, -1, u"15"_s,
         {15, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before opening, so the dialog is built under the decimal mark of this case.
        UseLanguage(c.german);
        OpenWithWideTables();
        EXPECT_EQ(TypeOver(c.box, c.keys), c.stored);
        QLineEdit& field = Find<QLineEdit>(c.box);
        EXPECT_EQ(field.text(), c.shown);
        if (c.caret >= 0) {
            EXPECT_EQ(field.cursorPosition(), c.caret);
        }
        Leave(c.box);
        EXPECT_EQ(field.text(), c.left);
        EXPECT_EQ(Stored(), c.kept);
        // Ends this dialog, so that the next case opens a new one with 50 and 100 again.
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
}

// A refused key restores the text and sets the caret one place before where the key left it: 2
// becomes 1 after the x. At the start it stays at 0.
TEST_F(LimitInputs, ALetterInsideTheTextPutsTheCaretOnePlaceLeft) {
    OpenWithWideTables();
    QLineEdit& field = Find<QLineEdit>(kUpper);
    field.setFocus();
    field.setCursorPosition(1);
    QTest::keyClicks(&field, u"x"_s); // 1x00, the caret after the x
    EXPECT_EQ(field.text(), u"100"_s);
    EXPECT_EQ(field.cursorPosition(), 1);
    field.setCursorPosition(0);
    // Deleting from the front gives 00, then 0, both under the lower limit 50, so 100 is still the
    // stored value when the box becomes empty and is shown again.
    QTest::keyClick(&field, Qt::Key_Delete);
    QTest::keyClick(&field, Qt::Key_Delete);
    QTest::keyClick(&field, Qt::Key_Delete); // empty, the caret at the start
    EXPECT_EQ(field.text(), u"100"_s);
    EXPECT_EQ(field.cursorPosition(), 0);
}

// Unlike typing, the arrows stop one step short of the other limit. From 100, 60 clicks down would
// reach 40 but end at 51, above the lower 50. Then 49 clicks up give 100 again, the lower limit
// stops at 99, and 120 clicks down end at the bound 0 instead of -21.
TEST_F(LimitInputs, TheArrowsStopAtTheOtherLimitAndAtTheBounds) {
    OpenWithWideTables();
    Arrow(u"udUpperLimitingValue"_s, Qt::DownArrow, 60);
    EXPECT_EQ(Stored(), (std::vector<double>{50, 51}));
    EXPECT_EQ(Find<QLineEdit>(kUpper).text(), u"51"_s);
    Arrow(u"udUpperLimitingValue"_s, Qt::UpArrow, 49);
    Arrow(u"udUnderLimitingValue"_s, Qt::UpArrow, 60);
    EXPECT_EQ(Stored(), (std::vector<double>{99, 100}));
    EXPECT_EQ(Find<QLineEdit>(kUnder).text(), u"99"_s);
    Arrow(u"udUnderLimitingValue"_s, Qt::DownArrow, 120);
    EXPECT_EQ(Stored(), (std::vector<double>{0, 100}));
    EXPECT_EQ(Find<QLineEdit>(kUnder).text(), u"0"_s);
}

// An arrow step that ends on a bound shows the bound; the next click changes nothing.
TEST_F(LimitInputs, AVoltageArrowOnItsBoundShowsTheBound) {
    for (bool german : {false, true}) {
        UseLanguage(german);
        Open(AddTemp(u"0A1B2C"_s), LoggerType::V80);
        // The record's flag is not set here, so the threshold is ticked by hand before the arrows
        // are used.
        Find<QCheckBox>(u"chkStartThresholdSwith"_s).setCheckState(Qt::Checked);
        Arrow(u"udUpperLimitingValue"_s, Qt::UpArrow, 2);
        EXPECT_EQ(Stored(), (std::vector<double>{1, 2.5}));
        EXPECT_EQ(Find<QLineEdit>(kUpper).text(), german ? u"2,50"_s : u"2.50"_s);
        Arrow(u"udUnderLimitingValue"_s, Qt::DownArrow, 2);
        EXPECT_EQ(Stored(), (std::vector<double>{0, 2.5}));
        EXPECT_EQ(Find<QLineEdit>(kUnder).text(), german ? u"0,00"_s : u"0.00"_s);
        Find<QPushButton>(u"cmdCancel"_s).click();
    }
}

// 20.5 typed into the upper box of a temperature logger over the lower 20,
// carried out with Enter while the box has the focus, and with a click.
TEST_F(LimitInputs, EnterStartsWithTheValuesOfAClickOnExecute) {
    for (bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "click");
        // Both passes begin with an empty table, so the logger has the same position in each.
        modGlobal.Loggers.clear();
        const int16_t i = AddTemp(u"0A1B2C"_s);
        modGlobal.Loggers.at(static_cast<size_t>(i)).EndMarker = "\xAD\xAD";
        modGlobal.Loggers.at(static_cast<size_t>(i)).StatusFlags[0] = -1;
        Open(i, LoggerType::V40);
        Activate();
        // The lower limit goes first, because the upper entry is judged against it: the first key,
        // 2, lies under 20, and the full 20.5 lies above it.
        TypeOver(kUnder, u"20"_s);
        TypeOver(kUpper, u"20.5"_s);
        // Makes sure that the unrounded 20.5 is what Enter or the click has to deal with.
        ASSERT_EQ(Stored(), (std::vector<double>{20, 20.5}));
        if (enter)
            QTest::keyClick(&Find<QLineEdit>(kUpper), Qt::Key_Return);
        else
            QTest::mouseClick(&Find<QPushButton>(u"cmdCarryOut"_s), Qt::LeftButton);
        // Events are processed until the dialog has given up its window, and the start settings
        // are read after that.
        ASSERT_TRUE(QTest::qWaitFor([this] { return dialog->Window() == nullptr; }));
        EXPECT_EQ(modGlobal.StartSettings.TypeParameters, "5150");
    }
}

} // namespace
} // namespace start_tests
