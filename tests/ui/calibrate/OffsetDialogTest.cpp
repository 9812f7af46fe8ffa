// The level and dip reference offscreen: opening, the live reading over a
// scripted transport front, the reference box, the mode, Write and closing;
// its rules without widgets; its window in both languages.
#include "CalibrateFixture.h"

#include "FakeLoggers.h"

#include "comm/CommandTable.h"
#include "comm/CommunFactory.h"
#include "comm/clsCommun.h"
#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "sim/SettingsAreas.h"
#include "ui/calibrate/CalibrationDialogs.h"
#include "ui/calibrate/OffsetRules.h"
#include "ui/calibrate/frmOffset.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace calibrate_tests {
namespace {

using namespace Qt::StringLiterals;

// The test's loggers behind each front the dialog makes.
class ToLoggers final : public comm::IrDASocketTransport {
public:
    // The fronts made for the dialog come and go, while the loggers and their call log stay with
    // the test. The transport therefore only refers to them.
    explicit ToLoggers(FakeLoggers& loggers) : loggers_(loggers) {}
    std::string Command(const QString& ID, int32_t Cmd, int16_t ExpectedLen, const std::string& Param) override {
        return loggers_.Command(ID, Cmd, ExpectedLen, Param);
    }
    bool OpenPort() override { return true; }
    bool ClosePort() override { return true; }
    bool LibraryBound() const override { return true; }

private:
    // Borrowed, so the loggers must outlive any front that holds this transport.
    FakeLoggers& loggers_;
};

// Index of the mode in CalValues: 0 selects the water level, another value the dip.
constexpr int32_t kLoggerMode = 5;

// Joins the dialog to simulated loggers. The maker gives a clsCommun whose transport passes
// commands to loggers, tank sets the raw value returned there, and the helpers click, type and
// read the dialog's controls. A reading is complete when the click returns, so tests check its
// result on the next line.
class OffsetTest : public CalibrateTest {
protected:
    void SetUp() override {
        CalibrateTest::SetUp();
        // The connection type has to match the transport that the maker fills in, SockIrDA.
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
        tank = &loggers.Add(sim::SettingsLogger("0A1B2C", LoggerType::V83));
    }
    // The dialog is deleted while the fixture it works with is still set up. If it has already
    // deleted itself, the QPointer is null and the delete does nothing.
    void TearDown() override {
        delete offset.data();
        CalibrateTest::TearDown();
    }
    // A level logger scaled 0 to 10 m over raw 0 to 4000, offset 0.5, at 2 decimals.
    int16_t AddTank(double mode = 0) {
        // The level is raw * 10 / 4000 plus the offset: raw 4000 gives 10.50, and raw 600 gives
        // 1.50 + 0.50 = 2.00. The offset stands at index 4 and the mode at index 5.
        const int16_t i = AddLogger(LoggerType::V83);
        Record(i).CalValues = {0, 0, 4000, 10, 0.5, mode};
        Record(i).Decimals = 2;
        Record(i).NumberFormat = u"0.00"_s;
        return i;
    }
    // Closes the previous dialog first, so a loop can reopen with a new language or record. A
    // missing dialog ends the test with an exception instead of a null access.
    ui::frmOffset& OpenOffset(int16_t i) {
        delete offset.data();
        offset = ui::OpenOffsetDialog(owner, i, services);
        if (!offset)
            throw std::invalid_argument("nothing opened");
        return *offset;
    }
    // A wrong name or a closed dialog throws with the name in the message, which says more than a
    // crash on a null pointer.
    template <class T> T& Control(const QString& name) {
        T* control = offset ? offset->findChild<T*>(name) : nullptr;
        if (!control)
            throw std::invalid_argument("no control " + name.toStdString());
        return *control;
    }
    QString Box() { return Control<QLineEdit>(u"txtOffset"_s).text(); }
    QString Level() { return Control<QLabel>(u"lblOnline"_s).text(); }
    bool Dip() { return Control<QRadioButton>(u"optAbfluss"_s).isChecked(); }
    bool WriteEnabled() { return Control<QPushButton>(u"cmdOK"_s).isEnabled(); }
    void Read(uint16_t raw) {
        tank->SetRawReading(raw);
        Control<QPushButton>(u"cmdOnline"_s).click();
    }
    // Sends key events instead of calling setText, because setText would get round the check of
    // the typed characters.
    void Type(const QString& text) {
        QLineEdit& box = Control<QLineEdit>(u"txtOffset"_s);
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, text);
    }
    // Delivers the focus loss directly to the box, so the test does not depend on which window is
    // active.
    void Leave() {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&Control<QLineEdit>(u"txtOffset"_s), &out);
    }
    // Reduces the call log to the command numbers in the order they were sent.
    std::vector<int32_t> Commands() {
        std::vector<int32_t> sent;
        for (const FakeLoggers::Call& call : loggers.Calls)
            sent.push_back(call.Cmd);
        return sent;
    }

    // Declared before maker and offset, so it is destroyed after them and the references held by
    // the transports stay valid.
    FakeLoggers loggers;
    // Points at the simulated logger held by loggers; set in SetUp and not owned.
    sim::SimLogger* tank = nullptr;
    // Builds a new transport for each front, since clsCommun takes the transports over by move.
    comm::ScopedCommunMaker maker{[this] {
        CommunTransports transports;
        transports.SockIrDA = std::make_unique<ToLoggers>(loggers);
        return std::make_unique<clsCommun>(std::move(transports));
    }};
    // Turns null by itself when the dialog is deleted, which both OpenOffset and TearDown rely on.
    QPointer<ui::frmOffset> offset;
};

TEST_F(OffsetTest, OpensWithZeroInTheRecordsFormatAndTheStoredMode) {
    for (bool german : {false, true}) {
        UseLanguage(german);
        // -1 stands for a stored mode other than 0 and 1, and it counts as dip too.
        for (double mode : {0.0, 1.0, -1.0}) {
            SCOPED_TRACE(mode);
            OpenOffset(AddTank(mode));
            // Selecting dip flips the 0: it stays 0.
            EXPECT_EQ(Box(), german ? u"0,00"_s : u"0.00"_s);
            EXPECT_EQ(Dip(), mode != 0);
            EXPECT_EQ(Control<QRadioButton>(u"optWatterLevel"_s).isChecked(), mode == 0);
            EXPECT_EQ(Level(), u"\n- - -"_s);
            EXPECT_FALSE(WriteEnabled());
            EXPECT_EQ(offset->windowModality(), Qt::WindowModal);
        }
        EXPECT_EQ(offset->windowTitle(), u"Offset"_s);
        EXPECT_EQ(Control<QRadioButton>(u"optWatterLevel"_s).text(), german ? u"Wasserstand"_s : u"Water level"_s);
        EXPECT_EQ(Control<QRadioButton>(u"optAbfluss"_s).text(), u"Abstich"_s);
        EXPECT_EQ(Control<QPushButton>(u"cmdOK"_s).text(), german ? u"S&chreiben"_s : u"W&rite"_s);
        EXPECT_EQ(Control<QPushButton>(u"cmdCancel"_s).text(), german ? u"&Abbrechen"_s : u"C&ancel"_s);
    }
    // Opening alone talks to no logger; a reading has to be asked for.
    EXPECT_TRUE(loggers.Calls.empty());
}

TEST_F(OffsetTest, AnIndexWithoutARecordOpensNothing) {
    AddTank();
    // There is one record, at position 0, so 1 is the first position past the end.
    for (int16_t position : {int16_t{-1}, int16_t{1}, int16_t{7}})
        EXPECT_EQ(ui::OpenOffsetDialog(owner, position, services), nullptr) << position;
    EXPECT_EQ(owner.findChild<ui::frmOffset*>(), nullptr);
}

TEST_F(OffsetTest, AReadingShowsTheLevelInBothBoxesWithTheSignOfTheMode) {
    const struct {
        bool german;
        double mode;
        QString shown;
    } table[]{
        {false, 0, u"10.50"_s}, {true, 0, u"10,50"_s}, {false, 1, u"-10.50"_s}, {true, 1, u"-10,50"_s}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.shown.toStdString());
        UseLanguage(row.german);
        loggers.Calls.clear();
        const int16_t i = AddTank(0);
        OpenOffset(i);
        // The stored mode decides, not the option selected before the reading.
        Record(i).CalValues[kLoggerMode] = row.mode;
        // 0x0FA0 is 4000, the upper raw point: 10 plus the offset 0.5 gives 10.50, shown as -10.50
        // in dip mode.
        Read(0x0FA0);
        EXPECT_EQ(Commands(), (std::vector<int32_t>{comm::Cmd::B3, comm::Cmd::ReadValue}));
        EXPECT_EQ(loggers.Calls.at(0).ID, u"0A1B2C"_s);
        EXPECT_EQ(Level(), u"\n"_s + row.shown);
        EXPECT_EQ(Box(), row.shown);
        EXPECT_EQ(Dip(), row.mode != 0);
        EXPECT_TRUE(WriteEnabled());
        // The inputs must be usable again once the reading has ended.
        for (const char* name : {"txtOffset", "optWatterLevel", "optAbfluss", "cmdOnline", "cmdCancel"})
            EXPECT_TRUE(offset->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()) << name;
    }
}

TEST_F(OffsetTest, NoAnswerOrNoScaleGivesNoReadingAndNoWrite) {
    const struct {
        const char* what;
        int32_t silent; // the command left without an answer, 0 for none
        double upperRaw;
        std::vector<int32_t> sent;
    } table[]{
        {"no answer to the first command", comm::Cmd::B3, 4000, {comm::Cmd::B3}},
        {"no live value", comm::Cmd::ReadValue, 4000, {comm::Cmd::B3, comm::Cmd::ReadValue}},
        {"raw points equal as whole counts", 0, 0.5, {}},
    };
    // Each row starts with a good reading, so that Write is enabled and the box filled before the
    // failure. The hook is cleared first, otherwise the previous row's silence would spoil that
    // reading.
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        loggers.Calls.clear();
        loggers.Intercept = {};
        const int16_t i = AddTank();
        OpenOffset(i);
        Read(0x0FA0);
        ASSERT_TRUE(WriteEnabled());
        // In the last row 0.5 becomes 0 as a whole count and equals the lower raw point. No scale
        // can be formed, so no command is sent at all.
        Record(i).CalValues[2] = row.upperRaw;
        // An empty string stands for no answer, while nullopt lets the simulated logger reply as
        // usual.
        loggers.Intercept = [&row](const QString&, int32_t cmd, const std::string&) -> std::optional<std::string> {
            if (cmd == row.silent)
                return std::string();
            return std::nullopt;
        };
        loggers.Calls.clear();
        Control<QPushButton>(u"cmdOnline"_s).click();
        EXPECT_EQ(Commands(), row.sent);
        EXPECT_EQ(Level(), u"\n- - -"_s);
        EXPECT_FALSE(WriteEnabled());
        EXPECT_EQ(Box(), u"10.50"_s); // the box keeps its text, the value behind it is 0
        // Leaving the box rewrites it from the value behind it, which brings the reset to 0 into
        // view.
        Leave();
        EXPECT_EQ(Box(), u"0.00"_s);
        EXPECT_TRUE(Control<QPushButton>(u"cmdOnline"_s).isEnabled());
    }
    // A missing answer shows as dashes and a disabled Write, not as a message box.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST(OffsetRules, CheckDecimalsCutsToTheMaskAndSignsTheWholeNumber) {
    // Comma and point both separate decimals, and the mask sets how many are kept. -0.5 shows why
    // the sign belongs to the whole number: the integer part alone is 0 and would lose it. A part
    // that is no number counts as 0, so x.5 gives 0.5, and a second separator makes the whole text
    // 0.
    const struct {
        const char* text;
        const char* mask;
        double value;
    } table[]{
        {"1,25", "000000000.0", 1.2}, // cut, not rounded
        {"1.25", "000000000.00", 1.25},
        {"-1.5", "000000000.0", -1.5},
        {"-0.5", "000000000.0", -0.5},
        {"-", "000000000.0", 0},
        {"", "000000000.0", 0},
        {" 7 ", "000000000.0", 7},
        {"1.2.3", "000000000.0", 0},
        {"1,", "000000000.0", 1},
        {",5", "000000000.0", 0.5},
        {"x.5", "000000000.0", 0.5},
        {"1-2", "000000000.0", 0},
        {"12.7", "000000000", 12},
        {"1234567890.5", "000000000.0", 234567890.5}, // nine integer digits from the right
    };
    for (const auto& row : table)
        EXPECT_DOUBLE_EQ(offset_rules::CheckDecimals(QString::fromLatin1(row.text), QString::fromLatin1(row.mask)),
                         row.value)
            << row.text << " with " << row.mask;
    // Comparing with == cannot tell -0 from 0, so the sign bit is asked for directly.
    EXPECT_FALSE(std::signbit(offset_rules::CheckDecimals(u"-0"_s, u"0.0"_s)));
    // The mask keeps the format's decimals and extends the integer part to nine digits.
    EXPECT_EQ(offset_rules::ReferenceMask(u"0.0"_s), u"000000000.0"_s);
}

// At 2 decimals 21474836.47 becomes 2147483647, the largest signed 32-bit number, and .48 is one
// too many. The negative side reaches one further, to -2147483648. At 4 decimals 214748.3648 gives
// 2147483648 and fails as well.
TEST(OffsetRules, AnOffsetFitsWhenItsScaledWholeNumberFitsSigned32Bits) {
    EXPECT_TRUE(offset_rules::OffsetFits(21474836.47, 2));
    EXPECT_FALSE(offset_rules::OffsetFits(21474836.48, 2));
    EXPECT_TRUE(offset_rules::OffsetFits(-21474836.48, 2));
    EXPECT_FALSE(offset_rules::OffsetFits(-21474836.49, 2));
    EXPECT_TRUE(offset_rules::OffsetFits(2147483647, 0));
    EXPECT_FALSE(offset_rules::OffsetFits(214748.3648, 4));
}

TEST_F(OffsetTest, TheBoxTakesDigitsMinusAndOneSeparatorAndShowsWhatItReadsOnLeaving) {
    for (bool german : {false, true}) {
        UseLanguage(german);
        const int16_t i = AddTank();
        Record(i).NumberFormat = u"0.0"_s;
        OpenOffset(i);
        // The letters are refused while typing, and so is the point, because the comma already
        // separates. On leaving, 1,25 is cut to the one decimal of the format and written with the
        // language's own separator.
        Type(u"a1,2.5x"_s);
        EXPECT_EQ(Box(), u"1,25"_s);
        Leave();
        EXPECT_EQ(Box(), german ? u"1,2"_s : u"1.2"_s);
        Type(u"-0.5"_s);
        Leave();
        EXPECT_EQ(Box(), german ? u"-0,5"_s : u"-0.5"_s);
        // A minus alone is accepted while typing, since a number may follow, and reads as 0 on
        // leaving.
        Type(u"-"_s);
        Leave();
        EXPECT_EQ(Box(), german ? u"0,0"_s : u"0.0"_s);
    }
}

TEST_F(OffsetTest, EachOptionFlipsTheReferenceAndLeavesTheLastLevel) {
    const int16_t i = AddTank();
    Record(i).NumberFormat = u"0.0"_s;
    OpenOffset(i);
    Read(600); // 2.0
    Type(u"3.0"_s);
    // The option changes the sign of the typed reference, 3.0 to -3.0, and back again. The level
    // label belongs to the last reading and keeps its 2.0.
    Control<QRadioButton>(u"optAbfluss"_s).click();
    EXPECT_EQ(Box(), u"-3.0"_s);
    Control<QRadioButton>(u"optWatterLevel"_s).click();
    EXPECT_EQ(Box(), u"3.0"_s);
    EXPECT_EQ(Level(), u"\n2.0"_s);
}

TEST_F(OffsetTest, WriteStoresTheOffsetAndModeThatShowTheReferenceOnce) {
    // The new offset is the reference minus the scaled reading without the old offset. As a water
    // level, 3.0 - 1.5 = 1.5; as a dip the reference counts negative, -3.0 - 1.5 = -4.5.
    const struct {
        bool dip;
        double offset;
        double mode;
    } table[]{{false, 1.5, 0}, {true, -4.5, 1}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.dip);
        runner.runs.clear();
        detached.clear();
        const int16_t i = AddTank();
        Record(i).NumberFormat = u"0.0"_s;
        OpenOffset(i);
        Read(600); // 1.5 scaled, 2.0 with the offset 0.5
        // The option comes before the typing, because selecting it flips the number in the box.
        if (row.dip)
            Control<QRadioButton>(u"optAbfluss"_s).click();
        Type(u"3.0"_s);
        runner.replies = {{true, false}};
        Control<QPushButton>(u"cmdOK"_s).click();
        ASSERT_EQ(runner.runs.size(), 1u);
        const ScriptedRunner::Run& run = runner.runs[0];
        EXPECT_EQ(run.action, LoggerActionCode::Calibrate);
        EXPECT_EQ(run.option, QString());
        EXPECT_EQ(run.record.CalStep, 7);
        EXPECT_EQ(run.record.State, LoggerState::StateNotCalibrated);
        EXPECT_EQ(run.record.Job, LoggerJob::JobCalibrate);
        EXPECT_DOUBLE_EQ(run.record.CalValues[4], row.offset);
        EXPECT_DOUBLE_EQ(run.record.CalValues[5], row.mode);
        EXPECT_EQ(detached, std::vector<QString>{u"0A1B2C"_s});
        EXPECT_EQ(Level(), u"\n- - -"_s);
        EXPECT_EQ(Box(), u"3.0"_s);
        EXPECT_TRUE(boxes.Shown().empty());
        // Written with the old offset's reading: a second write needs a new one.
        EXPECT_FALSE(WriteEnabled());
        // The button is disabled, so this click must not add a run.
        Control<QPushButton>(u"cmdOK"_s).click();
        EXPECT_EQ(runner.runs.size(), 1u);
        Read(600);
        EXPECT_TRUE(WriteEnabled());
        EXPECT_TRUE(offset->isVisible());
    }
}

TEST_F(OffsetTest, AFailedWriteSays324AndKeepsTheNewOffsetAndMode) {
    // An explicit false, a number and an empty result are all treated as a failed write.
    const ReplyResult failures[] = {ReplyResult{false}, ReplyResult{int16_t{0}}, ReplyResult{}};
    for (const ReplyResult& failure : failures) {
        boxes.Clear();
        const int16_t i = AddTank();
        OpenOffset(i);
        Read(600);
        // Selecting dip turns the 2.00 of the reading into -2.00, which is the reference being
        // written.
        Control<QRadioButton>(u"optAbfluss"_s).click();
        runner.replies = {{failure, true}};
        Control<QPushButton>(u"cmdOK"_s).click();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, LangText(324));
        EXPECT_EQ(boxes.Shown()[0].style, platform::MsgBoxStyle::Critical);
        EXPECT_EQ(boxes.Shown()[0].title, u"Morvale"_s);
        // The reference -2.00 in dip mode: 2.00 - 1.50.
        EXPECT_DOUBLE_EQ(Record(i).CalValues[4], 0.5);
        EXPECT_DOUBLE_EQ(Record(i).CalValues[5], 1);
        // The record is not rolled back after the failure: the new offset, the mode and step 7
        // stay in it. Write goes off as after a success, so another attempt starts with a new
        // reading.
        EXPECT_EQ(Record(i).CalStep, 7);
        EXPECT_FALSE(WriteEnabled());
    }
}

TEST_F(OffsetTest, AnOffsetBeyondTheLoggersFieldIsRefusedBeforeAnythingChanges) {
    const int16_t i = AddTank();
    OpenOffset(i);
    Read(600);
    // The offset would be 30000000 - 1.5 = 29999998.5, which is 2999999850 as a whole number at 2
    // decimals and so above 2147483647.
    Type(u"30000000"_s); // 3e9 hundredths
    // A copy rather than a reference, so that a change made by the click would show in the
    // comparison.
    const LoggerRecord before = Record(i);
    Control<QPushButton>(u"cmdOK"_s).click();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"The new offset 29999998.50 does not fit into the logger. Please check the reference."_s);
    EXPECT_EQ(boxes.Shown()[0].style, platform::MsgBoxStyle::Exclamation);
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_TRUE(detached.empty());
    EXPECT_EQ(Record(i).State, before.State);
    EXPECT_EQ(Record(i).CalStep, before.CalStep);
    EXPECT_EQ(Record(i).CalValues, before.CalValues);
    EXPECT_EQ(Level(), u"\n2.00"_s);
    // The reading is still valid after the refusal, so a corrected reference can be written
    // straight away.
    EXPECT_TRUE(WriteEnabled());
}

TEST_F(OffsetTest, ClosingWaitsForTheReadingAndEscapeIsCancelEnterNothing) {
    const int16_t i = AddTank();
    OpenOffset(i);
    bool triedDuringReading = false;
    // The hook runs in the middle of the reading, at its first command, and tries both ways of
    // closing. Returning nullopt lets the reading go on and end normally.
    loggers.Intercept = [&](const QString&, int32_t cmd, const std::string&) -> std::optional<std::string> {
        if (cmd == comm::Cmd::B3) {
            offset->close();
            QTest::keyClick(offset, Qt::Key_Escape);
            triedDuringReading = offset->isVisible();
        }
        return std::nullopt;
    };
    Read(0x0FA0);
    EXPECT_TRUE(triedDuringReading);
    EXPECT_EQ(Level(), u"\n10.50"_s);
    // Enter in the box presses nothing; Escape presses Cancel.
    QTest::keyClick(&Control<QLineEdit>(u"txtOffset"_s), Qt::Key_Return);
    EXPECT_TRUE(offset->isVisible());
    EXPECT_TRUE(runner.runs.empty());
    QTest::keyClick(offset, Qt::Key_Escape);
    EXPECT_FALSE(offset->isVisible());
    // The hidden window still exists after the key press, as the line above uses it. It is deleted
    // when pending events are processed.
    QApplication::processEvents();
    EXPECT_TRUE(offset.isNull()); // each opening is a fresh window
}

TEST_F(OffsetTest, AnErrorInAReadingShowsTheErrorBoxAndLeavesTheDialogUsable) {
    OpenOffset(AddTank());
    // Two bytes differ from an empty answer: the logger did reply, but the value cannot be taken
    // from it, and this raises an error instead of showing dashes.
    loggers.Intercept = [](const QString&, int32_t cmd, const std::string&) -> std::optional<std::string> {
        if (cmd == comm::Cmd::ReadValue)
            return std::string("\x0A\x1B", 2); // answered, but too short for a value
        return std::nullopt;
    };
    Read(0x0FA0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The box has to name the handler's number, which tells where the error was caught.
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QString::number(ui::PositionOffsetHandler)));
    EXPECT_TRUE(Control<QPushButton>(u"cmdOnline"_s).isEnabled());
    EXPECT_TRUE(Control<QPushButton>(u"cmdCancel"_s).isEnabled());
    // With the hook removed, a second reading proves that the error left no blocked state behind.
    loggers.Intercept = {};
    Read(0x0FA0);
    EXPECT_EQ(Level(), u"\n10.50"_s);
}

// The real font: every control shows its whole caption inside the window and
// covers no other; each language's window is kept as a screenshot.
TEST_F(OffsetTest, NothingIsCutOrCoveredInEitherLanguage) {
    QDir().mkpath(QStringLiteral(MORVALE_TEST_ARTIFACTS));
    for (bool german : {false, true}) {
        SCOPED_TRACE(german);
        UseLanguage(german);
        // Dip mode together with a reading gives -10.50, a longer text than the dashes shown on
        // opening.
        OpenOffset(AddTank(1));
        Read(0x0FA0);
        // Limited to direct children, because the geometry of deeper widgets is relative to
        // another parent and cannot be compared with the dialog's.
        const QList<QWidget*> controls = offset->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* w : controls) {
            const std::string name = w->objectName().toStdString();
            EXPECT_TRUE(offset->rect().contains(w->geometry())) << name;
            // A line edit's size hint comes from a default number of characters and not from its
            // text, so it says nothing about cut text.
            if (!qobject_cast<QLineEdit*>(w)) {
                EXPECT_GE(w->width(), w->sizeHint().width()) << name;
            }
            // The level text starts with a line break, so its label needs the height of two lines.
            if (qobject_cast<QLabel*>(w)) {
                EXPECT_GE(w->height(), w->sizeHint().height()) << name;
            }
            // The order of the names makes sure that a pair is compared once.
            for (QWidget* other : controls)
                if (other != w && other->objectName() < w->objectName()) {
                    EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                        << name << " and " << other->objectName().toStdString();
                }
        }
        const QString file = u"offset-%1.png"_s.arg(german ? u"de"_s : u"en"_s);
        EXPECT_TRUE(offset->grab().save(QDir(QStringLiteral(MORVALE_TEST_ARTIFACTS)).filePath(file)));
    }
}

} // namespace
} // namespace calibrate_tests
