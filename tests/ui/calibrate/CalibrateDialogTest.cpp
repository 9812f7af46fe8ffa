// The calibration dialog offscreen: the frame of each type code, the common
// caption, closing, and what each type's calibrate button writes and does after.
#include "CalibrateFixture.h"

#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "ui/calibrate/CalibrationDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace calibrate_tests {
namespace {

using namespace Qt::StringLiterals;
using namespace LoggerType;

// V62 shares the frame of V61 and V31 that of V93, while the code 2.0 has none, so its row expects
// an empty list.
TEST_F(CalibrateTest, EachTypeCodeShowsItsOwnFrameOnly) {
    const struct {
        float code;
        QStringList frames;
    } table[]{
        {V41, {u"fra_41"_s}}, {V43, {u"fra_43"_s}}, {V61, {u"fra_61"_s}}, {V62, {u"fra_61"_s}},
        {V80, {u"fra_80"_s}}, {V93, {u"fra_93"_s}}, {V31, {u"fra_93"_s}}, {V50, {u"fra_50"_s}},
        {V81, {u"fra_81"_s}}, {V82, {u"fra_82"_s}}, {V83, {u"fra_83"_s}}, {2.0f, {}},
    };
    for (const auto& row : table) {
        Open(AddLogger(row.code));
        EXPECT_EQ(ShownFrames(), row.frames) << row.code;
        // Without a frame the window stays as designed: Close uncaptioned.
        EXPECT_EQ(Find<QPushButton>(u"cmdClose"_s).text().isEmpty(), row.frames.isEmpty()) << row.code;
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    }
}

// The V62 title is the same German sentence under both languages; only the button caption follows
// the setting. The dialog is opened anew after each change of language, so the texts are checked
// as a fresh window shows them.
TEST_F(CalibrateTest, TheCommonCaptionSpeaksTheLanguageAndPelorBrindSaysItIsNotSupported) {
    const int16_t i = AddLogger(V41, u"0A1B2C"_s);
    Open(i);
    EXPECT_EQ(dialog->windowTitle(), u"Logger 0A1B2C calibration"_s);
    EXPECT_EQ(Find<QPushButton>(u"cmdClose"_s).text(), u"Clo&se"_s);
    UseLanguage(true);
    Open(i);
    EXPECT_EQ(dialog->windowTitle(), u"Logger 0A1B2C kalibrieren"_s);
    EXPECT_EQ(Find<QPushButton>(u"cmdClose"_s).text(), u"&Schliessen"_s);
    for (bool german : {true, false}) {
        UseLanguage(german);
        Open(AddLogger(V62));
        EXPECT_EQ(dialog->windowTitle(), u"Pelor Brind wird nicht unterstützt!"_s);
        EXPECT_EQ(Find<QPushButton>(u"cmdCalibrate_61"_s).text(), german ? u"&Kalibrieren"_s : u"&Calibration"_s);
    }
}

TEST_F(CalibrateTest, AnIndexWithoutARecordOpensNothing) {
    AddLogger(V41);
    // One record exists, so only position 0 is valid: -1 lies below the table, 1 just past its end
    // and 7 well beyond it.
    for (int16_t position : {int16_t{-1}, int16_t{1}, int16_t{7}})
        EXPECT_EQ(ui::OpenCalibrateDialog(owner, position, V41, services), nullptr) << position;
    EXPECT_TRUE(owner.isEnabled());
}

// The button and the window's own close box take different paths: the first asks for a new list
// through the services callback, the second closes the window without that call.
TEST_F(CalibrateTest, CloseRebuildsTheListTheCloseBoxDoesNot) {
    const int16_t i = AddLogger(V43);
    Open(i);
    Find<QPushButton>(u"cmdClose"_s).click();
    EXPECT_EQ(listFills, 1);
    // The click hides the dialog, but its deletion waits for the event loop, so the QPointer turns
    // null only after the events have run.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isNull()); // each opening is a fresh window
    Open(i);
    dialog->close();
    EXPECT_EQ(listFills, 1);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CalibrateTest, EnterInAFrameBoxAndEscapePressCloseAndTheStartDialogAloneTakesInputAfter) {
    const int16_t i = AddLogger(V43);
    Record(i).CalValues[2] = 21.5;
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        Open(i);
        QLineEdit& reference = Find<QLineEdit>(u"txtReferenz_43"_s);
        reference.setText(u"30"_s);
        QTest::keyClick(&reference, key);
        EXPECT_FALSE(dialog->isVisible()) << key;
        EXPECT_DOUBLE_EQ(Record(i).CalValues[2], 21.5) << "nothing stored";
    }
    // One fill for each key: Escape too goes through the Close button, where QDialog's own
    // handling would hide the window without a fill.
    EXPECT_EQ(listFills, 2);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(main.isEnabled()); // until the start dialog closes
}

TEST_F(CalibrateTest, TemperatureOffsetWritesWithoutDetachOrMarkAndStaysOpen) {
    const int16_t i = AddLogger(V41);
    Open(i);
    Find<QPushButton>(u"cmdCalibrate_41"_s).click();
    ASSERT_EQ(runner.runs.size(), 1u);
    // The runner copies the record at the start of the run, so Job still reads JobCalibrate here
    // although ShowModal sets it back to JobNone right after.
    const ScriptedRunner::Run& run = runner.runs[0];
    EXPECT_EQ(run.action, LoggerActionCode::Calibrate);
    // ScriptedRunner starts with the option "left over", so an empty one proves that the dialog
    // set it before the run.
    EXPECT_EQ(run.option, QString());
    EXPECT_EQ(run.record.Job, LoggerJob::JobCalibrate);
    EXPECT_EQ(run.record.State, LoggerState::StateFound);
    EXPECT_TRUE(detached.empty());
    EXPECT_EQ(listFills, 0);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(CalibrateTest, PositionWritesDetachedAndMarkedThenClosesTheStartDialogBeforeItself) {
    const int16_t i = AddLogger(V61);
    Open(i);
    bool dialogOpenAtStartClose = false;
    owner.onClose = [&] { dialogOpenAtStartClose = dialog->isVisible(); };
    // The reply holds the number 0 rather than true and so counts as a failed write; both dialogs
    // close all the same.
    runner.replies.push_back({ReplyResult(int16_t{0}), true});
    Find<QPushButton>(u"cmdCalibrate_61"_s).click();
    EXPECT_EQ(owner.closes, 1);
    ASSERT_EQ(runner.runs.size(), 1u);
    // State and LegendRow come from the copy made at the start of the run. AddLogger gave
    // StateFound and row 2, so StateNotCalibrated and -1 show that marking and detaching both came
    // before the write.
    EXPECT_EQ(runner.runs[0].record.State, LoggerState::StateNotCalibrated);
    EXPECT_EQ(runner.runs[0].record.LegendRow, -1);
    EXPECT_EQ(detached, std::vector<QString>{u"0A1B2C"_s});
    EXPECT_EQ(listFills, 1);
    EXPECT_TRUE(dialogOpenAtStartClose);
    EXPECT_TRUE(boxes.Shown().empty()); // a failed write is the list's red row
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CalibrateTest, PulseWriteGivesFoundOnTrueAndTheTransmissionErrorOtherwise) {
    const int16_t i = AddLogger(V93);
    Record(i).CalValues[0] = 0.5;
    Record(i).CounterReading = 12;
    Open(i);
    // Two replies are queued for two clicks: true lifts the mark to StateFound, while the number 0
    // leaves StateNotCalibrated and brings up the error box.
    runner.replies.push_back({ReplyResult(true), false});
    runner.replies.push_back({ReplyResult(int16_t{0}), true});
    QPushButton& calibrate = Find<QPushButton>(u"cmdCalibrate_93"_s);
    calibrate.click();
    EXPECT_EQ(Record(i).State, LoggerState::StateFound);
    EXPECT_TRUE(boxes.Shown().empty());
    calibrate.click();
    EXPECT_EQ(Record(i).State, LoggerState::StateNotCalibrated);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, LangText(324));
    EXPECT_EQ(boxes.Shown()[0].style, platform::MsgBoxStyle::Critical);
    EXPECT_EQ(boxes.Shown()[0].title, u"Morvale"_s);
    ASSERT_EQ(runner.runs.size(), 2u);
    // Even the write that succeeded ran with the record marked, so the mark is set first and taken
    // back only on success.
    EXPECT_EQ(runner.runs[0].record.State, LoggerState::StateNotCalibrated);
    EXPECT_EQ(detached.size(), 2u);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(CalibrateTest, ReferenceVoltageIsStoredBeforeTheRunAndTheReplyIsNotRead) {
    const int16_t i = AddLogger(V80);
    Record(i).CalValues[0] = 2.048;
    Open(i);
    QLineEdit& reference = Find<QLineEdit>(u"txtReferenz"_s);
    EXPECT_EQ(reference.text(), u"2.5000"_s); // always from the default
    reference.setText(u" 2.048 "_s);
    // The empty reply changes nothing here: no box follows and the dialog stays open, unlike the
    // pulse type, where a reply other than true reports an error.
    runner.replies.push_back({ReplyResult(), true});
    Find<QPushButton>(u"cmdCalibrate_80"_s).click();
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_DOUBLE_EQ(runner.runs[0].record.CalValues[0], 2.048);
    EXPECT_EQ(runner.runs[0].record.State, LoggerState::StateNotCalibrated);
    EXPECT_EQ(runner.runs[0].record.Job, LoggerJob::JobCalibrate);
    EXPECT_EQ(detached.size(), 1u);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(reference.text(), u" 2.048 "_s);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(CalibrateTest, AReferenceThatIsNoNumberOrOutOfRangeIsRefusedWithTheRecordUntouched) {
    const int16_t i = AddLogger(V80);
    Open(i);
    QLineEdit& reference = Find<QLineEdit>(u"txtReferenz"_s);
    const struct {
        QString text;
        int32_t message;
    } table[]{{u"abc"_s, 311}, {QString(), 311}, {u"0"_s, 9150}, {u"6.5536"_s, 9150}, {u"-1"_s, 9150}};
    for (const auto& row : table) {
        boxes.Clear();
        reference.setText(row.text);
        Find<QPushButton>(u"cmdCalibrate_80"_s).click();
        ASSERT_EQ(boxes.Shown().size(), 1u) << row.text.toStdString();
        EXPECT_TRUE(boxes.Shown()[0].text.startsWith(LangText(row.message).left(20))) << row.text.toStdString();
        EXPECT_EQ(boxes.Shown()[0].style, platform::MsgBoxStyle::Exclamation);
    }
    EXPECT_EQ(boxes.Shown()[0].text, u"Please input a reference from 0.0001 V to 6.5535 V."_s);
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(Record(i).State, LoggerState::StateFound);
    EXPECT_EQ(Record(i).Job, LoggerJob::JobNone);
    EXPECT_DOUBLE_EQ(Record(i).CalValues[0], 0.0);
    EXPECT_TRUE(detached.empty());
}

TEST_F(CalibrateTest, AThermocoupleReferenceIsStoredRoundedWithoutAWrite) {
    UseLanguage(true);
    const int16_t i = AddLogger(V43);
    Record(i).CalValues[2] = 21.46;
    Record(i).Unit = u"°C"_s;
    Open(i);
    QLineEdit& reference = Find<QLineEdit>(u"txtReferenz_43"_s);
    QPushButton& calibrate = Find<QPushButton>(u"cmdCalibrate_43"_s);
    // 21.46 appears as 21,5: one decimal after the record's format 0.0, and the comma of the
    // German locale.
    EXPECT_EQ(reference.text(), u"21,5"_s);
    for (const QString& text : {u"abc"_s, QString()}) {
        reference.setText(text);
        // Bad text disables the button instead of raising a message box, so no click can store it.
        EXPECT_FALSE(calibrate.isEnabled()) << text.toStdString();
    }
    reference.setText(u"21,456"_s);
    EXPECT_TRUE(calibrate.isEnabled());
    calibrate.click();
    // 21.456 is expected rounded to two decimals, one more than the box shows at opening.
    EXPECT_DOUBLE_EQ(Record(i).CalValues[2], 21.46);
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(Record(i).Job, LoggerJob::JobNone);
    EXPECT_EQ(listFills, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(owner.isVisible());
}

} // namespace
} // namespace calibrate_tests

namespace calibrate_tests {
namespace {

using namespace Qt::StringLiterals;

TEST_F(CalibrateTest, AnErrorInAHandlerShowsTheErrorBoxAndTheDialogGoesOn) {
    const std::pair<float, QString> buttons[] = {{LoggerType::V41, u"cmdCalibrate_41"_s},
                                                 {LoggerType::V50, u"cmdCalibrate_50"_s},
                                                 {LoggerType::V81, u"cmdCalibrate_81"_s}};
    for (const auto& [type, button] : buttons) {
        const int16_t i = AddLogger(type);
        Record(i).CalStep = 255; // a humidity step the write runs
        Open(i);
        // Boxes and runs outlive the dialog of each round, so both are emptied for the counts
        // below to concern one button.
        boxes.Clear();
        runner.runs.clear();
        // The exception leaves ShowModal after the run was recorded, so the failed click counts as
        // a run and the repeat makes two.
        runner.effect = [](LoggerRecord&) { throw std::runtime_error("write"); };
        Find<QPushButton>(button).click();
        ASSERT_EQ(boxes.Shown().size(), 1u) << button.toStdString();
        EXPECT_TRUE(boxes.Shown()[0].text.contains(u"1301"_s));
        EXPECT_TRUE(dialog->isVisible());
        runner.effect = {};
        Find<QPushButton>(button).click();
        EXPECT_EQ(runner.runs.size(), 2u) << button.toStdString();
    }
}

} // namespace
} // namespace calibrate_tests
