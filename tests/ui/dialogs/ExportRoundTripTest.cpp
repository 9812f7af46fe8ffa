// The export dialog with the export action itself: an opened 4.1 file cut
// for a sub-period, as a measurement file and as text, and the new
// measurement file listed by the open dialog with the sub-period's times.
#include "MeasurementFiles.h"
#include "OpenFixture.h"
#include "RecordingWindow.h"

#include "core/GlobalState.h"
#include "data/clsFileWork.h"
#include "platform/SaveDialog.h"
#include "ui/dialogs/frmExport.h"
#include "ui/works/ExportData.h"
#include "ui/works/WorkRunner.h"

#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <deque>

using namespace Qt::StringLiterals;

namespace dialogs_tests {
namespace {

// Runs the export action as the work runner does.
class ExportingRunner final : public WorkRunner {
public:
    // The action code and the axle are ignored because this runner can do nothing but export.
    void SetLoggerAction(int32_t) override {}
    void SetAxle(int32_t) override {}
    // The request lives as long as the runner, so a second export overwrites the first one's file,
    // option and index in place.
    void SetFileName(std::vector<QString> files) override { request_.SetFileName = std::move(files); }
    void SetLoggerOption(const QString& option) override { request_.LoggerOption = option; }
    void SetLoggerArrayPosition(int16_t index) override { request_.LoggerArrayPosition = index; }
    // The export runs to its end inside this call, so the written file can be examined as soon as
    // the click returns. The label and the bar take its progress without being shown.
    void ShowModal() override { ExportData(request_, status_, bar_); }
    WorksReply LoggerReply() const override { return {}; }

private:
    ExportRequest request_;
    QLabel status_;
    QProgressBar bar_;
};

// The base supplies Open and Column for the open dialog, which reads the result back at the end.
class ExportRoundTrip : public OpenDialogTest {};

TEST_F(ExportRoundTrip, ASubPeriodAsMeasurementFileAndAsTextIsListedWithItsTimes) {
    modGlobal.LanguageBase = LanguageBases::English;
    const QString source = QDir(data.path()).filePath(u"A1B2C3(150324103000).mv2"_s);
    WriteFile(source, data_tests::Mv2File(0x41, data_tests::Image41({40, 41, 42, 43, 44, 45})));
    testing_support::RecordingWindow window;
    QString result;
    clsFileWork(window).OpenFile({source}, result);
    ASSERT_EQ(modGlobal.Loggers.size(), 1u);
    // This refers to the entry inside modGlobal.Loggers and is still read in the last checks, so
    // that entry has to stay in place throughout the test.
    const LoggerRecord& record = modGlobal.Loggers[0];
    ASSERT_EQ(record.SampleCount, 6);

    QTemporaryDir out;
    // The answers are used up in the order of the two clicks, measurement file first. The handler
    // takes the front without a check, so there must be one answer for each save dialog.
    std::deque<QString> answers{out.filePath(u"cut.mv2"_s), out.filePath(u"cut.txt"_s)};
    const auto previous = platform::SetSaveDialogHandler([&](const platform::SaveDialogRequest&) {
        const QString answer = answers.front();
        answers.pop_front();
        return std::optional<QString>(answer);
    });
    ExportingRunner runner;
    {
        ui::frmExport dialog(runner);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Of the samples 0 to 5 the period keeps 1 to 4, so both ends differ from the source and
        // an uncut copy would fail the last checks. Setting the start first is valid because the
        // end is still at sample 5.
        FindIn<QDateTimeEdit>(dialog, u"dtpFrom"_s).setDateTime(record.Series.Times[1].ToDateTime());
        FindIn<QDateTimeEdit>(dialog, u"dtpTo"_s).setDateTime(record.Series.Times[4].ToDateTime());
        FindIn<QRadioButton>(dialog, u"optMVL"_s).setChecked(true);
        QTest::mouseClick(&FindIn<QPushButton>(dialog, u"cmdExport"_s), Qt::LeftButton);
        FindIn<QRadioButton>(dialog, u"optASCII"_s).setChecked(true);
        QTest::mouseClick(&FindIn<QPushButton>(dialog, u"cmdExport"_s), Qt::LeftButton);
    }
    // The handler refers to the local answers, so it is taken out once the dialog is gone.
    platform::SetSaveDialogHandler(previous);
    EXPECT_TRUE(boxes.Shown().empty());

    QFile text(out.filePath(u"cut.txt"_s));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QByteArray written = text.readAll();
    EXPECT_TRUE(written.contains("A1B2C3"));
    // Equal counts mean that each line feed has a carriage return before it.
    EXPECT_EQ(written.count("\r\n"), written.count('\n'));

    // The open dialog is pointed at the output folder, which holds both exports. A single row
    // shows that the text file is not listed.
    modGlobal.AppMVLPath = out.path();
    Open();
    ASSERT_EQ(Column(0), QStringList{u"A1B2C3"_s});
    EXPECT_EQ(Column(3), QStringList{record.Series.Times[1].Date().toString(u"dd/MM/yyyy"_s) + u' ' +
                                     record.Series.Times[1].Time().toString(u"HH:mm:ss"_s)});
    EXPECT_EQ(Column(4), QStringList{record.Series.Times[4].Date().toString(u"dd/MM/yyyy"_s) + u' ' +
                                     record.Series.Times[4].Time().toString(u"HH:mm:ss"_s)});
}

} // namespace
} // namespace dialogs_tests
