/*
 * Shows the open dialog and then the export dialog, once in English and once in German, and checks
 * the geometry of their controls. The test first supplies two files and one logger record, so the
 * dialogs have something to list, and hands each window to one checking function. That function
 * needs the window to be shown already, because it skips controls that are not visible. The logger
 * table is global state, so each language round empties it before adding its record.
 */
#include "OpenFixture.h"

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "ui/dialogs/frmExport.h"
#include "ui/works/WorkRunner.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace dialogs_tests {
namespace {

// Satisfies the export dialog's constructor: it drops what it is given and answers with a default
// reply, so showing the dialog starts no work.
class NoRunner final : public WorkRunner {
public:
    void SetLoggerAction(int32_t) override {}
    void SetAxle(int32_t) override {}
    void SetFileName(std::vector<QString>) override {}
    void SetLoggerOption(const QString&) override {}
    void SetLoggerArrayPosition(int16_t) override {}
    void ShowModal() override {}
    WorksReply LoggerReply() const override { return {}; }
};

// Every shown control lies inside the window, covers no other, and a label or
// button is wide enough for its text. With MORVALE_SCREENSHOT_DIR set, the
// window is kept there as a picture.
void ExpectWholeAndApart(QWidget& window, const QString& picture) {
    std::vector<QWidget*> shown;
    // Direct children have their geometry in the window's own coordinates, so it can be compared
    // with window.rect() and between siblings without mapping. Widgets nested deeper are not
    // checked.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->objectName().isEmpty())
            shown.push_back(child);
    for (QWidget* control : shown) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(window.rect().contains(control->geometry())) << "cut off by the window";
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap())
            text = label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        // The & marks the shortcut letter and takes no room on screen, so it is removed before
        // measuring. A word-wrapped label leaves the text empty and skips this check.
        if (!text.isEmpty())
            EXPECT_GE(control->width(), control->fontMetrics().horizontalAdvance(QString(text).remove(u'&')))
                << "its text is cut off";
        for (QWidget* other : shown)
            if (other != control && other->objectName() != u"lblLine")
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << "covers " << other->objectName().toStdString();
    }
    const QByteArray folder = qgetenv("MORVALE_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(picture));
}

class DialogLayout : public OpenDialogTest {};

TEST_F(DialogLayout, NothingIsCutOffOrCoveredInEitherLanguage) {
    File(u"a.mv2"_s, u"A1B2C3"_s);
    File(u"b.mv2"_s, u"00B200"_s, QDateTime(QDate(2023, 12, 15), QTime(9, 0)));
    for (bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        UseLanguage(german);
        const QString language = german ? u"de"_s : u"en"_s;
        modGlobal.Loggers.clear();
        const int16_t i = AddLogger(u"A1B2C3"_s);
        LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(i));
        r.LoggerName = u"Kühlhaus Nord"_s;
        r.Source = RecordSource::SourceFile;
        r.LoggerVersion = 4.1f;
        r.SampleCount = 2;
        r.Series.Times = {OleDate::FromDateTime(QDate(2024, 12, 24), QTime(23, 58, 59)),
                          OleDate::FromDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))};

        Open();
        ExpectWholeAndApart(*dialog, u"frmOpen-%1.png"_s.arg(language));
        dialog->close();
        dialog.reset();

        // Declared before the dialog, so it is destroyed after it.
        NoRunner runner;
        ui::frmExport exportDialog(runner);
        exportDialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&exportDialog));
        ExpectWholeAndApart(exportDialog, u"frmExport-%1.png"_s.arg(language));
    }
}

} // namespace
} // namespace dialogs_tests
