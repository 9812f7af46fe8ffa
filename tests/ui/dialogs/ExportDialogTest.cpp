/*
 * Drives the export dialog through real widget events while its two ways out are replaced: a
 * scripted handler answers for the save dialog, and a recording runner stands in for the export
 * itself. Records go into modGlobal.Loggers before Open builds the dialog on them; a click then
 * passes through the save handler and, unless cancelled or refused, ends in the runner. The tests
 * read the outcome from the recorded requests, runs and message boxes and from the stored last
 * folder. No export file is written here, so a destination stays absent after a successful run.
 */
#include "OpenFixture.h"

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/clsRegistry.h"
#include "platform/SaveDialog.h"
#include "ui/dialogs/frmExport.h"
#include "ui/works/WorkRunner.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <deque>

using namespace Qt::StringLiterals;

namespace dialogs_tests {
namespace {

// Records what each run is handed and the period the export reads meanwhile.
class ScriptedRunner final : public WorkRunner {
public:
    // One run as it stood when ShowModal was called. The index starts at -1, which is no valid
    // position, so a hand-over that forgets it shows up in the comparison.
    struct Run {
        int32_t action = 0;
        QString option;
        std::vector<QString> files;
        int16_t index = -1;
        OleDate from;
        OleDate to;
    };
    // The setters fill run_ and ShowModal appends a copy. run_ is not reset afterwards, so a value
    // that a later run does not set still shows what the earlier run was given.
    void SetLoggerAction(int32_t action) override { run_.action = action; }
    void SetAxle(int32_t) override {}
    void SetFileName(std::vector<QString> files) override { run_.files = std::move(files); }
    void SetLoggerOption(const QString& option) override { run_.option = option; }
    void SetLoggerArrayPosition(int16_t index) override { run_.index = index; }
    void ShowModal() override {
        // The period has no setter on the runner: it is read from the loaded dialog while the run
        // is in progress, so it has to be captured here and not after the click. With no period
        // loaded, from and to keep their former values.
        const ExportPeriod* period = LoadedExportPeriod::Current();
        if (period) {
            run_.from = period->dtpFrom();
            run_.to = period->dtpTo();
        }
        runs.push_back(run_);
    }
    WorksReply LoggerReply() const override { return {}; }

    std::vector<Run> runs;

private:
    Run run_;
};

// All times lie on one fixed day, so cases can differ by time alone: At(10, 20) is 10:20:00 on 15
// March 2024.
OleDate At(int hour, int minute = 0, int second = 0) {
    return OleDate::FromDateTime(QDate(2024, 3, 15), QTime(hour, minute, second));
}

class ExportDialog : public DialogTest {
protected:
    // The handler captures this, so it may not outlive the fixture; the one it replaces is kept
    // for TearDown to put back.
    void SetUp() override {
        DialogTest::SetUp();
        previousSave = platform::SetSaveDialogHandler([this](const platform::SaveDialogRequest& request) {
            saves.push_back(request);
            // An empty optional means that the user cancelled. A test that queues no answer
            // therefore cancels each save dialog, yet the request is still recorded.
            std::optional<QString> answer;
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            return answer;
        });
    }
    void TearDown() override {
        // The dialog goes first, while the handler, the runner and the state of the base fixture
        // it was opened with are still in place.
        dialog.reset();
        platform::SetSaveDialogHandler(previousSave);
        DialogTest::TearDown();
    }
    // A data set from 10:00 to 11:00 on 15 March 2024, in six samples.
    int16_t Add(const QString& id, const QString& name, RecordSource source, LoggerState state, float type = 4.1f,
                int samples = 6) {
        const int16_t i = AddLogger(id);
        LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(i));
        r.LoggerName = name;
        r.Source = source;
        r.State = state;
        r.LoggerVersion = type;
        r.SampleCount = samples;
        // Samples are 720 seconds apart: s = 0 gives 10:00, s = 1 gives 10:12 and s = 5 gives
        // 11:00. With samples = 0 no time is added, which makes an empty data set.
        for (int s = 0; s < samples; ++s)
            r.Series.Times.push_back(OleDate::FromDateTime(At(10).ToDateTime().addSecs(s * 720)));
        return i;
    }
    // The record also gets a real file on disk, because the dialog compares a chosen destination
    // with the files of opened data sets. The file is named after the id, so ids must differ
    // within a test.
    int16_t AddFile(const QString& id, const QString& name, float type = 4.1f) {
        const int16_t i = Add(id, name, RecordSource::SourceFile, LoggerState::StateFound, type);
        LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(i));
        r.DataFile = WriteFile(QDir(data.path()).filePath(id + u".mv2"_s), Mv2(id));
        return i;
    }
    ui::frmExport& Open() {
        // On a second call the new dialog is built before the assignment destroys the old one. Use
        // dialog.reset() first where the two must not overlap.
        dialog = std::make_unique<ui::frmExport>(runner);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return *dialog;
    }
    // Looks inside the current dialog, so Open has to come before this and the helpers built on
    // it.
    template <class T = QWidget> T& Find(const QString& name) { return FindIn<T>(*dialog, name); }
    QDateTimeEdit& From() { return Find<QDateTimeEdit>(u"dtpFrom"_s); }
    QDateTimeEdit& To() { return Find<QDateTimeEdit>(u"dtpTo"_s); }
    // Call this before Open, since the caption that depends on the value is checked as soon as the
    // dialog is shown.
    void Zav(int32_t value) {
        bool done = false;
        clsRegistry().SetRegDWord(RegistryRoot::LocalMachine, modGlobal.RegistryBase, u"ZAV"_s, done, value);
    }
    // The found flag is dropped; callers take an empty text as the sign that no folder was
    // remembered.
    QString LastSaveFolder() {
        bool found = false;
        return clsRegistry().RegString(RegistryRoot::CurrentUser, modGlobal.RegistryBase, u"LastSaveFolder"_s, found);
    }
    void Export() { QTest::mouseClick(&Find<QPushButton>(u"cmdExport"_s), Qt::LeftButton); }

    ScriptedRunner runner;
    std::unique_ptr<ui::frmExport> dialog;
    std::vector<platform::SaveDialogRequest> saves;
    std::deque<QString> answers;
    platform::SaveDialogHandler previousSave;
};

// Of four records two qualify: one opened from a file and one found by search and already read
// out. The search result that is merely found and the file without samples stay out. The item data
// carries the position in Loggers, and a record without a name is listed by its bare id.
TEST_F(ExportDialog, ListsOpenedAndReadOutDataSetsWithSamples) {
    const int16_t file = AddFile(u"A1B2C3"_s, u"Tank"_s);
    const int16_t read = Add(u"00B200"_s, QString(), RecordSource::SourceSearch, LoggerState::StateRead);
    Add(u"00C300"_s, u"Found"_s, RecordSource::SourceSearch, LoggerState::StateFound);
    Add(u"00D400"_s, u"Empty"_s, RecordSource::SourceFile, LoggerState::StateFound, 4.1f, 0);
    Open();
    auto& list = Find<QComboBox>(u"cboLoggerName"_s);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.itemText(0), u"Tank (A1B2C3)"_s);
    EXPECT_EQ(list.itemData(0).toInt(), file);
    EXPECT_EQ(list.itemText(1), u"00B200"_s);
    EXPECT_EQ(list.itemData(1).toInt(), read);
    EXPECT_EQ(Find<QLabel>(u"lblLoggerID"_s).text(), u"Logger ID: A1B2C3"_s);
    EXPECT_EQ(Find<QLabel>(u"lblLoggerType"_s).text(), u"Logger Type: TEMP 0.1"_s);
    EXPECT_EQ(Find<QLabel>(u"lblLoggerStart"_s).text(), u"From: 15/03/2024 10:00:00"_s);
    EXPECT_EQ(Find<QLabel>(u"lblLoggerEnde"_s).text(), u"To: 15/03/2024 11:00:00"_s);
    EXPECT_EQ(dialog->dtpFrom(), At(10));
    EXPECT_EQ(dialog->dtpTo(), At(11));
    EXPECT_EQ(dialog->windowTitle(), u"Export"_s);
}

TEST_F(ExportDialog, WithNothingToExportOnlyCloseWorks) {
    Add(u"00C300"_s, u"Found"_s, RecordSource::SourceSearch, LoggerState::StateFound);
    Open();
    EXPECT_EQ(Find<QComboBox>(u"cboLoggerName"_s).count(), 0);
    EXPECT_FALSE(From().isEnabled());
    EXPECT_FALSE(To().isEnabled());
    EXPECT_FALSE(Find(u"cmdExport"_s).isEnabled());
    // Return starts an export when there is data, so this shows that the keyboard cannot get round
    // the disabled button: no save dialog is requested.
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_TRUE(saves.empty());
    QTest::mouseClick(&Find<QPushButton>(u"cmdClose"_s), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ExportDialog, ThePeriodStaysInsideTheSamplesAndFallsBackToTheLastAcceptedValue) {
    AddFile(u"A1B2C3"_s, u"Tank"_s);
    Open();
    struct Case {
        const char* what;
        bool start;
        OleDate set;
        OleDate from;
        OleDate to;
    };
    const std::vector<Case> cases{
        {"start inside", true, At(10, 20), At(10, 20), At(11)},
        {"start before the first sample", true, At(9), At(10), At(11)},
        {"start at the end", true, At(11), At(10), At(11)},
        {"end inside", false, At(10, 30), At(10), At(10, 30)},
        {"start after the end", true, At(10, 40), At(10), At(10, 30)},
        {"end after the last sample", false, At(12), At(10), At(11)},
        {"start inside again", true, At(10, 45), At(10, 45), At(11)},
        {"end before the start", false, At(10, 10), At(10, 45), At(11)},
    };
    // The cases build on each other and must keep their order. A value outside the samples moves
    // to the nearest limit: after 10:20 was accepted, 09:00 gives 10:00. A value that would leave
    // the start at or after the end is dropped: with the end at 10:30, a start of 10:40 leaves
    // 10:00 in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (c.start ? From() : To()).setDateTime(c.set.ToDateTime());
        EXPECT_EQ(dialog->dtpFrom(), c.from);
        EXPECT_EQ(dialog->dtpTo(), c.to);
    }
    // Choosing an entry offers the whole recording again.
    AddFile(u"00B200"_s, u"Pond"_s);
    // The dialog is rebuilt so that its list is made from both records. The start is then changed
    // on entry 1, and returning to entry 0 has to show 10:00 and not the 10:30 just set.
    dialog.reset();
    Open();
    Find<QComboBox>(u"cboLoggerName"_s).setCurrentIndex(1);
    From().setDateTime(At(10, 30).ToDateTime());
    Find<QComboBox>(u"cboLoggerName"_s).setCurrentIndex(0);
    EXPECT_EQ(dialog->dtpFrom(), At(10));
}

TEST_F(ExportDialog, TheDisplayFormatIsTheDateFormatWithTheTime) {
    AddFile(u"A1B2C3"_s, u"Tank"_s);
    Open();
    // In Qt formats capital MM is the month and small mm the minute; mixing them up would still
    // give a plausible text, hence the check of the shown value as well.
    EXPECT_EQ(From().displayFormat(), u"dd/MM/yyyy HH:mm:ss"_s);
    EXPECT_EQ(From().text(), u"15/03/2024 10:00:00"_s);
}

// With ZAV at 1 the text name carries the date, 15 March 2024 as 240315; with 0 it carries the id
// in parentheses and the ending xls. Choosing the measurement file changes the name and filter but
// leaves the caption of the text option alone.
TEST_F(ExportDialog, DefaultNamesAndFiltersByFormatAndSwitch) {
    AddFile(u"A1B2C3"_s, u"Tank"_s);
    struct Case {
        int32_t zav;
        bool mv2;
        QString caption;
        QString name;
        QString filter;
    };
    const std::vector<Case> cases{
        {1, false, u"&txt - File (ASCII)"_s, u"Tank_240315.txt"_s, u"Text (*.txt)"_s},
        {0, false, u"&xls - File (ASCII)"_s, u"Tank (A1B2C3).xls"_s, u"Excel (*.xls)"_s},
        {0, true, u"&xls - File (ASCII)"_s, u"Tank (A1B2C3).mv2"_s, u"Measurement file (*.mv2)"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        Zav(c.zav);
        // Requests pile up over the passes, so they are cleared to let saves[0] belong to the
        // current case. No answer is queued, hence the cancelled export and the empty list of
        // runs.
        saves.clear();
        Open();
        EXPECT_EQ(Find<QRadioButton>(u"optASCII"_s).text(), c.caption);
        if (c.mv2)
            Find<QRadioButton>(u"optMVL"_s).setChecked(true);
        Export();
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(saves[0].fileName, c.name);
        EXPECT_EQ(saves[0].filter, c.filter);
        EXPECT_TRUE(runner.runs.empty()) << "cancelled";
    }
}

TEST_F(ExportDialog, TheSaveDialogStartsInTheLastSaveFolderWhileItExists) {
    AddFile(u"A1B2C3"_s, u"Tank"_s);
    const QString saved = QDir(data.path()).filePath(u"saved"_s);
    QDir().mkpath(saved);
    bool done = false;
    clsRegistry().SetRegString(RegistryRoot::CurrentUser, modGlobal.RegistryBase, u"LastSaveFolder"_s, done, saved);
    Open();
    Export();
    // The folder vanishes while the same dialog stays open, so its existence has to be checked at
    // each export and not once at opening. The second request falls back to AppMVLPath.
    QDir(saved).removeRecursively();
    Export();
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].folder, saved);
    EXPECT_EQ(saves[1].folder, modGlobal.AppMVLPath);
}

TEST_F(ExportDialog, AnOpenedDataSetsFileIsRefusedAlsoThroughALink) {
    const int16_t tank = AddFile(u"A1B2C3"_s, u"Tank"_s);
    const QString file = modGlobal.Loggers.at(static_cast<size_t>(tank)).DataFile;
    const QString link = QDir(data.path()).filePath(u"link.txt"_s);
    // The link has another name and another ending than the opened file, so comparing path texts
    // would miss it; the dialog has to find out which file a path leads to.
    ASSERT_TRUE(QFile::link(file, link));
    Open();
    for (const QString& destination : {file, link}) {
        SCOPED_TRACE(destination.toStdString());
        boxes.Clear();
        answers = {destination};
        Export();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, u"A file with same name is already opened and cannot be overwrite."_s);
        EXPECT_EQ(boxes.Shown()[0].style, platform::MsgBoxStyle::Critical);
        EXPECT_EQ(boxes.Shown()[0].title, u"Morvale"_s);
    }
    // A refused destination must leave no trace: no run is started and its folder is not
    // remembered.
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_TRUE(LastSaveFolder().isEmpty());
}

TEST_F(ExportDialog, AnExistingMeasurementFileIsNeverReplaced) {
    AddFile(u"A1B2C3"_s, u"Tank"_s);
    // This file belongs to no record, so the refusal comes from its existence and not from being
    // open. The upper-case ending checks that the rule ignores case.
    const QString other = WriteFile(QDir(data.path()).filePath(u"other.MV2"_s), Mv2(u"00FF00"_s));
    Open();
    Find<QRadioButton>(u"optMVL"_s).setChecked(true);
    answers = {other};
    Export();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(u"already exists and is not replaced"_s));
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_TRUE(LastSaveFolder().isEmpty());
}

TEST_F(ExportDialog, TypesWithoutACutSwitchToText) {
    // Casting the type to int gives the ids 000009, 000004 and 000008, which keeps the three file
    // names apart.
    for (float type : {9.0f, 4.5f, 8.2f})
        AddFile(u"00000%1"_s.arg(static_cast<int>(type)), QString(), type);
    AddFile(u"A1B2C3"_s, u"Tank"_s, 4.1f);
    Open();
    auto& list = Find<QComboBox>(u"cboLoggerName"_s);
    auto& mvl = Find<QRadioButton>(u"optMVL"_s);
    for (int entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE(entry);
        // Each pass goes back to the 4.1 entry and selects the measurement file there. Otherwise
        // the text option could still be checked from the pass before, and the switch would go
        // untested.
        list.setCurrentIndex(3);
        EXPECT_TRUE(mvl.isEnabled());
        mvl.setChecked(true);
        list.setCurrentIndex(entry);
        EXPECT_FALSE(mvl.isEnabled());
        EXPECT_TRUE(Find<QRadioButton>(u"optASCII"_s).isChecked());
    }
}

TEST_F(ExportDialog, TheHandOverCarriesFileOptionIndexAndThePickersPeriod) {
    AddFile(u"00B200"_s, u"Pond"_s);
    const int16_t tank = AddFile(u"A1B2C3"_s, u"Tank"_s);
    const QString destination = QDir(data.path()).filePath(u"out/tank.mv2"_s);
    // The destination lies in a subfolder of its own, so the remembered folder can be told from
    // the data folder.
    QDir(data.path()).mkdir(u"out"_s);
    Open();
    Find<QComboBox>(u"cboLoggerName"_s).setCurrentIndex(1);
    Find<QRadioButton>(u"optMVL"_s).setChecked(true);
    From().setDateTime(At(10, 12).ToDateTime());
    To().setDateTime(At(10, 48).ToDateTime());
    answers = {destination};
    // Return has to act like a click on the export button. The period set above, 10:12 to 10:48,
    // must reach the run unchanged through LoadedExportPeriod.
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    ASSERT_EQ(runner.runs.size(), 1u);
    const ScriptedRunner::Run& run = runner.runs[0];
    EXPECT_EQ(run.action, LoggerActionCode::Export);
    EXPECT_EQ(run.option, u"MV2"_s);
    EXPECT_EQ(run.files, std::vector<QString>{destination});
    EXPECT_EQ(run.index, tank);
    EXPECT_EQ(run.from, At(10, 12));
    EXPECT_EQ(run.to, At(10, 48));
    EXPECT_EQ(LastSaveFolder(), QDir(data.path()).filePath(u"out"_s));
    // Still open with its choices.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Find<QComboBox>(u"cboLoggerName"_s).currentIndex(), 1);
    EXPECT_TRUE(Find<QRadioButton>(u"optMVL"_s).isChecked());
    EXPECT_EQ(dialog->dtpFrom(), At(10, 12));
    // A second export from the same dialog shows that the first left it usable and that the option
    // is read afresh for each run.
    Find<QRadioButton>(u"optASCII"_s).setChecked(true);
    answers = {destination + u".txt"_s};
    Export();
    ASSERT_EQ(runner.runs.size(), 2u);
    EXPECT_EQ(runner.runs[1].option, u"ASCII"_s);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace
} // namespace dialogs_tests
