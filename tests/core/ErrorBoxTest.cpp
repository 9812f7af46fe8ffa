/*
 * Checks the error text, the fatal trap and the program exit against recorders that take the place
 * of real message boxes and of the real process end. A test sets modGlobal, queues an answer if a
 * question will come, calls the function and then reads the recorded boxes and the exit code. The
 * end of the process arrives as a thrown ProcessEnded, which lets the test inspect the state left
 * behind.
 */
#include "core/ErrorBox.h"
#include "core/ExitProgram.h"
#include "core/LoggerTable.h"

#include "CoreFixture.h"
#include "TestSupport.h"

using namespace platform;

namespace {

// The recorders belong to the fixture object, so a test starts with no recorded box and no exit
// code.
struct ErrorBox : CoreTest {
    testing_support::RecordingMessageBoxes boxes;
    testing_support::RecordingProcessEnd end;
};

TEST_F(ErrorBox, GermanTextHasNoBlankAfterThePositionTextAndOneBeforeTheNumber) {
    modGlobal.AppTitle = QStringLiteral("Morvale Version 1.11");
    ShowErrorMessage(200, ErrorBoxButtons,
                     ErrorInfo{5, QStringLiteral("Invalid call"), QStringLiteral("Morvale")});
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Fehler an der Position:200\r\nInvalid call\r\n"
                                                    "Fehler Nummer: 5\r\nMorvale"));
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Morvale Version 1.11"));
    EXPECT_EQ(boxes.Shown()[0].style, MsgBoxStyle::Critical);
}

TEST_F(ErrorBox, EnglishTextAndTheNumbersOfCheckedErrors) {
    modGlobal.LanguageBase = LanguageBases::English;
    // A std::out_of_range gets number 9 and the source text Morvale, while a RuntimeError brings
    // its own number, 11 for DivisionByZero.
    EXPECT_EQ(ErrorMessageText(43, ErrorInfo::From(std::out_of_range("Subscript out of range"))),
              QStringLiteral("Error position:43\r\nSubscript out of range\r\nError number: 9\r\nMorvale"));
    EXPECT_EQ(ErrorInfo::From(RuntimeError(ErrorNumber::DivisionByZero, "Division by zero")).Number, 11);
}

TEST_F(ErrorBox, AFatalTrapShowsTheBoxAndEndsWithoutAsking) {
    // Without a record in the table, the last check would pass even if the fatal end did not clear
    // it.
    AddLogger(QStringLiteral("1"));
    EXPECT_THROW(
        TrapFatal(57, []() -> int { throw RuntimeError(ErrorNumber::TypeMismatch, "Type mismatch"); }),
        ProcessEnded);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(
        boxes.Shown()[0].text.startsWith(QStringLiteral("Fehler an der Position:57\r\nType mismatch")));
    EXPECT_EQ(end.ExitCode(), 0);
    EXPECT_TRUE(modGlobal.Loggers.empty());
}

struct ExitProgramTest : ErrorBox {
    std::vector<QString> unloaded;
    int saves = 0;

    void SetUp() override {
        ErrorBox::SetUp();
        SetSaveSettingsHook([this] { ++saves; });
        for (const char* form : {"frmMain", "frmWorks", "frmStart"})
            RegisterFormUnloader(QString::fromLatin1(form), [this, form] { unloaded.push_back(form); });
        AddLogger(QStringLiteral("1"));
    }
    void TearDown() override {
        // The hook and the unloaders capture this but are held outside the fixture. They must be
        // withdrawn here, or a later exit would call into a destroyed object.
        SetSaveSettingsHook({});
        for (const char* form : {"frmMain", "frmWorks", "frmStart"})
            UnregisterFormUnloader(QString::fromLatin1(form));
        ErrorBox::TearDown();
    }
};

TEST_F(ExitProgramTest, NoReturnsSevenAndChangesNothing) {
    modGlobal.LanguageBase = LanguageBases::English;
    boxes.Answer(MsgBoxResult::No);
    EXPECT_EQ(ExitProgram(false), 7);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Exit Program. Are you sure?"));
    EXPECT_EQ(boxes.Shown()[0].style, MsgBoxStyle::YesNo | MsgBoxStyle::Question);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(unloaded.empty());
    EXPECT_EQ(modGlobal.Loggers.size(), 1u);
    // ExitCode is an optional, so false means that no end was requested; an end with code 0 would
    // count as true.
    EXPECT_FALSE(end.ExitCode());
}

TEST_F(ExitProgramTest, YesSavesUnloadsTheMainWindowLastAndEnds) {
    boxes.Answer(MsgBoxResult::Yes);
    EXPECT_THROW(ExitProgram(false), ProcessEnded);
    EXPECT_EQ(saves, 1);
    // This is the reverse of the order in which SetUp registers the forms.
    EXPECT_EQ(unloaded, (std::vector<QString>{"frmStart", "frmWorks", "frmMain"}));
    EXPECT_TRUE(modGlobal.Loggers.empty());
    EXPECT_EQ(end.ExitCode(), 0);
}

TEST_F(ExitProgramTest, AForcedEndAsksNothingAndSavesNothing) {
    EXPECT_THROW(ExitProgram(true), ProcessEnded);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(unloaded.size(), 3u);
}

TEST_F(ExitProgramTest, AFailedSaveShowsPositionTwoAndStillEnds) {
    SetSaveSettingsHook([] { throw std::runtime_error("disk full"); });
    boxes.Answer(MsgBoxResult::Yes);
    EXPECT_THROW(ExitProgram(false), ProcessEnded);
    // Box 0 is the question answered with Yes, box 1 the report of the failed save.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_TRUE(boxes.Shown()[1].text.startsWith(QStringLiteral("Fehler an der Position:2\r\ndisk full")));
    EXPECT_EQ(unloaded.size(), 3u);
}

} // namespace
