/*
 * The tests open measurement files through the toolbar button, a list of names and text handed
 * over to the window, and check which files reach the work runner. The file chooser and the runner
 * are replaced: the chooser returns what the test put into chosen, and each run is recorded in
 * runs with the state of the window at that time. Handed-over text is worked off by the event
 * loop, so HandOver processes events after passing it on. While a modal dialog or another run is
 * active, such text waits its turn.
 */
#include "MainFixture.h"

#include "resources/StringTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QToolButton>

namespace main_tests {
namespace {

class Files : public MainWindowTest {
public:
    // The window with the open dialog answering from chosen.
    ui::frmMain& LoadWithChooser() {
        ui::frmMain& window = Load();
        // The function reads chosen when it is called, so a test can change the answer between
        // clicks without replacing it.
        window.Neighbours().ChooseFiles = [this] {
            ++asked;
            return chosen;
        };
        return window;
    }
    void HandOver(const QString& text) {
        Window().cmdReadData_HandOver(text);
        QCoreApplication::processEvents();
    }
    QString Marker() const { return Find<QAbstractButton>(QStringLiteral("cmdReadData")).text(); }

    std::optional<std::vector<QString>> chosen; // nothing: cancelled
    int asked = 0;
};

TEST_F(Files, OpeningSwitchesToTheLoggerListOnlyFromOtherViewsAndOnlyWhenSomethingLoaded) {
    struct Case {
        const char* outcome; // the runner's reply, or nullptr when the chooser is cancelled
        int16_t from;
        int16_t to;
    };
    std::vector<Case> cases;
    // Five views with three outcomes give fifteen cases. Only a successful load from view 0 or 2
    // switches to view 3; views 1, 3 and 4 stay, and a failed or cancelled opening changes
    // nothing.
    for (int16_t view : {0, 1, 2, 3, 4}) {
        const bool stays = view == 1 || view == 3 || view == 4;
        cases.push_back({"True", view, stays ? view : int16_t{3}});
        cases.push_back({"False", view, view});
        cases.push_back({nullptr, view, view});
    }
    LoadWithChooser();
    QWidget& toolbar = Find(QStringLiteral("tlbButtons"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.outcome ? c.outcome : "cancelled") + " from view " + std::to_string(c.from));
        // One window serves all the cases, so the records of the previous one are cleared before
        // the click.
        runs.clear();
        asked = 0;
        chosen.reset();
        if (c.outcome)
            chosen = std::vector<QString>{QStringLiteral("/data/a.mv2"), QStringLiteral("/data/b.mvl")};
        replies = {QString::fromLatin1(c.outcome ? c.outcome : "")};
        Window().FrameEnabled(c.from);
        Find<QToolButton>(QStringLiteral("tlbButtons_3")).click();
        ASSERT_EQ(asked, 1);
        ASSERT_EQ(runs.size(), c.outcome ? 1u : 0u);
        if (c.outcome) {
            EXPECT_EQ(runs[0].files, (std::vector<QString>{QStringLiteral("/data/a.mv2"), QStringLiteral("/data/b.mvl")}));
            // The toolbar is off during the run and must be on again afterwards, which is checked
            // below for cancelled openings too.
            EXPECT_FALSE(runs[0].toolbarEnabled);
        }
        EXPECT_EQ(Window().CurrentView(), c.to);
        EXPECT_TRUE(toolbar.isEnabled());
    }
}

TEST_F(Files, ANameListIsSplitAtEveryTabAndNotTested) {
    LoadWithChooser();
    // The trailing tab yields a third, empty name. The missing file is passed on as well, since
    // this way in leaves the testing to the runner.
    Window().FileOpen(QStringLiteral("/data/one.mv2\t/missing/two.mv2\t"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].files, (std::vector<QString>{QStringLiteral("/data/one.mv2"), QStringLiteral("/missing/two.mv2"),
                                                   QString()}));
    EXPECT_EQ(asked, 0);
}

TEST_F(Files, TheReceiverOpensAnExistingFileWithoutQuotesAndRestoresTheMarker) {
    LoadWithChooser();
    const QString path = File(QStringLiteral("with space.mv2"));
    // Blanks outside the quotes and the quotes themselves are removed, while the space inside the
    // name has to survive.
    HandOver(QStringLiteral(" \"") + path + QStringLiteral("\" "));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].files, std::vector<QString>{path});
    EXPECT_EQ(Marker(), resources::StringTableEntry(3));
    EXPECT_EQ(Marker().size(), 22);
    EXPECT_EQ(Marker(), Marker().toUpper());

    // Only an existing regular file opens.
    for (const QString& text : {QStringLiteral("   "), QString(), folder.path(), path + QStringLiteral(".gone"),
                                QStringLiteral("/dev/null")})
        HandOver(text);
    // The count is still the one from the first hand-over, so none of the five texts started a
    // run.
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(asked, 0) << "a blank hand-over never asks for files";
    EXPECT_EQ(Marker(), resources::StringTableEntry(3));
}

TEST_F(Files, ABlankHandOverOnlyRaisesTheWindow) {
    LoadWithChooser();
    Window().showMinimized();
    // This call brings the window back; the blank text that follows must neither undo it nor start
    // a run.
    Window().RestoreAndRaise();
    HandOver(QStringLiteral("  "));
    EXPECT_FALSE(Window().isMinimized());
    EXPECT_TRUE(runs.empty());
}

TEST_F(Files, HandOversWaitForModalDialogsAndFileOpeningsAndRunInOrder) {
    LoadWithChooser();
    const QString first = File(QStringLiteral("first.mv2"));
    const QString second = File(QStringLiteral("second.mv2"));
    const QString third = File(QStringLiteral("third.mv2"));
    // 99 is a count the test cannot reach, so a callback that never ran does not pass as a result
    // of 0 or 1.
    size_t runsWhileDialogOpen = 99;
    QTimer::singleShot(0, &Window(), [&] {
        QDialog dialog(&Window());
        QTimer::singleShot(0, &dialog, [&] {
            // HandOver processes events, so a text that did not wait would run right here, inside
            // the dialog.
            HandOver(first);
            HandOver(second);
            runsWhileDialogOpen = runs.size();
            dialog.accept();
        });
        dialog.exec();
    });
    size_t runsDuringFirst = 99;
    duringRun = [&] {
        // The third file arrives while the first is still running and the second is waiting. It
        // must queue behind the second, not start inside the first.
        HandOver(third);
        runsDuringFirst = runs.size();
    };
    // The limit of 100 turns makes the test fail instead of hanging when a file never opens.
    for (int turn = 0; turn < 100 && runs.size() < 3; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(runsWhileDialogOpen, 0u);
    EXPECT_EQ(runsDuringFirst, 1u) << "no second file opening inside the first";
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].files, std::vector<QString>{first});
    EXPECT_EQ(runs[1].files, std::vector<QString>{second});
    EXPECT_EQ(runs[2].files, std::vector<QString>{third});
}

} // namespace
} // namespace main_tests
