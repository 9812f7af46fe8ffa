/*
 * Drives the open dialog with mouse and key events and checks what its caller gets back, Cancel
 * and FileName, and what it keeps in the registry. A test usually writes measurement files into
 * the data folder, calls Open, which waits for the first scan, and then clicks by control name,
 * row or column. Settings are stored before Open and read back after closing, because closing
 * saves them. Lengths are compared in twips, 15 to a pixel.
 */
#include "OpenFixture.h"

#include "core/GlobalState.h"
#include "core/clsRegistry.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace dialogs_tests {
namespace {

// The list's sort and column widths lie under this key, apart from the dialog's own values under
// modGlobal.RegistryBase.
const QString kListKey = u"SOFTWARE\\VELK GmbH\\Morvale\\Open\\lstInfo"_s;

int32_t StoredDWord(const QString& key, const QString& name) {
    bool found = false;
    return clsRegistry().RegDWord(RegistryRoot::CurrentUser, key, name, found);
}

void StoreDWord(const QString& key, const QString& name, int32_t value) {
    bool done = false;
    clsRegistry().SetRegDWord(RegistryRoot::CurrentUser, key, name, done, value);
}

class OpenDialog : public OpenDialogTest {
protected:
    // Looked up at each call, since Open replaces the dialog and with it the list.
    QTreeWidget& List() { return Find<QTreeWidget>(u"lstInfo"_s); }
    // In the first column: a row is wider than the list.
    QPoint RowPoint(int row) { return {10, List().visualItemRect(List().topLevelItem(row)).center().y()}; }
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTreeWidget& list = List();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, RowPoint(row));
    }
    void ClickHeader(int column) {
        QHeaderView& header = *List().header();
        // Ten pixels into the section keeps the click off the border, where a press would start a
        // column resize instead of a sort.
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                          QPoint(header.sectionViewportPosition(column) + 10, header.height() / 2));
    }
    // Three files whose IDs sort 000001, 000002, 000003.
    QStringList ThreeFiles() {
        // The names run against the IDs, so a list in name order would fail the tests. The paths
        // are returned in ID order: files[0] is c.mv2 and belongs to row 0.
        return {File(u"c.mv2"_s, u"000001"_s), File(u"a.mv2"_s, u"000002"_s), File(u"b.mv2"_s, u"000003"_s)};
    }
};

TEST_F(OpenDialog, AnEmptyFolderShowsItsMessageAndNoList) {
    WriteFile(QDir(data.path()).filePath(u"notes.txt"_s), "text");
    Open();
    EXPECT_TRUE(Find(u"lblStatus"_s).isVisible());
    EXPECT_EQ(Find<QLabel>(u"lblStatus"_s).text(), u"Directory contains no \"*.mvl\" or \"*.mv2\" files."_s);
    EXPECT_FALSE(List().isVisible());
    EXPECT_FALSE(Find(u"prbStatus"_s).isVisible());
    EXPECT_FALSE(Find(u"cmdRead"_s).isEnabled());
    EXPECT_EQ(dialog->windowTitle(), u"Open files"_s);
}

TEST_F(OpenDialog, SelectedRowsComeBackInTheListsOrder) {
    const QStringList files = ThreeFiles();
    Open();
    ASSERT_TRUE(List().isVisible());
    EXPECT_EQ(Column(0), (QStringList{u"000001"_s, u"000002"_s, u"000003"_s}));
    // Row 2 is selected before row 0, yet files[0] comes first in the result: the order is the
    // list's, not that of the clicks.
    ClickRow(2);
    ClickRow(0, Qt::ControlModifier);
    QTest::mouseClick(&Find<QPushButton>(u"cmdRead"_s), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Cancel());
    EXPECT_EQ(dialog->FileName(), (std::vector<QString>{files[0], files[2]}));
}

TEST_F(OpenDialog, ADoubleClickGivesOnlyItsRow) {
    const QStringList files = ThreeFiles();
    Open();
    ClickRow(0);
    // All three rows are selected by now, so files[1] alone in the result shows that the double
    // click replaced the range.
    ClickRow(2, Qt::ShiftModifier);
    DoubleClick(*List().viewport(), RowPoint(1));
    EXPECT_FALSE(dialog->Cancel());
    EXPECT_EQ(dialog->FileName(), std::vector<QString>{files[1]});
}

TEST_F(OpenDialog, OpenWithoutASelectionIsNoCancelAndNoFiles) {
    ThreeFiles();
    Open();
    List().clearSelection();
    QTest::mouseClick(&Find<QPushButton>(u"cmdRead"_s), Qt::LeftButton);
    // An empty FileName comes with a cancel as well, so only Cancel tells the two apart.
    EXPECT_FALSE(dialog->Cancel());
    EXPECT_TRUE(dialog->FileName().empty());
}

TEST_F(OpenDialog, CancelEscapeAndTheCloseBoxCancel) {
    ThreeFiles();
    // Each way gets its own dialog. The Cancel button is looked up through the fixture's dialog,
    // which Open has just replaced; the other two use the reference passed in.
    const std::vector<std::pair<const char*, std::function<void(ui::frmOpen&)>>> ways{
        {"Cancel", [this](ui::frmOpen&) { QTest::mouseClick(&Find<QPushButton>(u"cmdCancel"_s), Qt::LeftButton); }},
        {"Escape", [](ui::frmOpen& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](ui::frmOpen& d) { d.close(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        ui::frmOpen& d = Open();
        // With a row selected, an empty FileName shows that cancelling drops the selection.
        ClickRow(1);
        leave(d);
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(d.Cancel());
        EXPECT_TRUE(d.FileName().empty());
    }
}

TEST_F(OpenDialog, EnterOpensFromTheListButNotFromTheFolderList) {
    const QStringList files = ThreeFiles();
    QDir(data.path()).mkdir(u"sub"_s);
    Open();
    // hasFocus is true only in the active window, so both focus waits below depend on this.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    auto& folders = Find<QListWidget>(u"lstFolder"_s);
    folders.setFocus();
    ASSERT_TRUE(WaitUntil([&] { return folders.hasFocus(); }));
    QTest::keyClick(&folders, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible()) << "Enter in the folder list opens a folder, not the files";
    List().setFocus();
    ASSERT_TRUE(WaitUntil([&] { return List().hasFocus(); }));
    ClickRow(1);
    QTest::keyClick(&List(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Cancel());
    EXPECT_EQ(dialog->FileName(), std::vector<QString>{files[1]});
}

TEST_F(OpenDialog, AFolderChangeStopsTheRunningScanBeforeItsNextFile) {
    for (int i = 0; i < 300; ++i)
        File(u"big%1.mv2"_s.arg(i), QString::number(0x100000 + i, 16).toUpper());
    QDir(data.path()).mkdir(u"small"_s);
    const QString small = QDir(data.path()).filePath(u"small"_s);
    WriteFile(small + u"/x.mv2"_s, Mv2(u"AAAAAA"_s));
    WriteFile(small + u"/y.mv2"_s, Mv2(u"BBBBBB"_s));

    // Built by hand and not through Open, which returns only after the first scan: the progress
    // signal has to be connected before the scan runs.
    dialog = std::make_unique<ui::frmOpen>();
    auto& bar = Find<QProgressBar>(u"prbStatus"_s);
    auto& folders = Find<QListWidget>(u"lstFolder"_s);
    // The bar's values once the switch is requested. Two files give 0 and 50, whereas the old scan
    // of 300 would carry on with a value such as 11 and fail the last check.
    std::vector<int> afterSwitch;
    bool switched = false;
    QObject::connect(&bar, &QProgressBar::valueChanged, [&](int value) {
        if (switched) {
            afterSwitch.push_back(value);
            return;
        }
        if (value < 10)
            return;
        switched = true;
        // Clicked while the scan lets events run, as a user's click arrives.
        QTimer::singleShot(0, &folders, [&] {
            // The folder is found by the path in its UserRole data, so its position in the list
            // does not matter.
            for (int i = 0; i < folders.count(); ++i)
                if (folders.item(i)->data(Qt::UserRole).toString() == small)
                    DoubleClick(*folders.viewport(), folders.visualItemRect(folders.item(i)).center());
        });
    });
    dialog->show();
    ASSERT_TRUE(WaitUntil([&] { return !Find<QTimer>(u"tmrStart"_s).isActive(); }));
    QTest::qWait(0);
    ASSERT_TRUE(switched);
    EXPECT_EQ(dialog->FolderPath(), small);
    EXPECT_EQ(Column(0), (QStringList{u"AAAAAA"_s, u"BBBBBB"_s}));
    // Only the new scan's steps: the old one set no further value.
    for (int value : afterSwitch)
        EXPECT_TRUE(value == 0 || value == 50) << value;
}

TEST_F(OpenDialog, FirstUseOpensCentredWithTheDefaults) {
    ThreeFiles();
    Open();
    const QSize screen = dialog->screen()->size();
    EXPECT_EQ(dialog->size(), QSize(600, 267));
    // One pixel of tolerance covers integer halving: on a screen 800 wide, a dialog of 600 spans
    // 100 to 699, whose center() is 399, not 400.
    EXPECT_NEAR(dialog->geometry().center().x(), screen.width() / 2, 1);
    EXPECT_NEAR(dialog->geometry().center().y(), screen.height() / 2, 1);
    EXPECT_EQ(dialog->FramePosition(), 2000);
    EXPECT_EQ(Find(u"lstDrive"_s).width(), platform::PixelsFromTwips(2000));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(platform::TwipsFromPixels(List().columnWidth(i)), 2505) << i; // 2500 to the nearest pixel
    EXPECT_EQ(List().header()->sortIndicatorSection(), 0);
    EXPECT_EQ(List().header()->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(dialog->FolderPath(), QDir::cleanPath(data.path()));
    QStringList titles;
    for (int i = 0; i < 6; ++i)
        titles.push_back(List().headerItem()->text(i));
    EXPECT_EQ(titles, (QStringList{u"Logger ID:"_s, u"Logger Name:"_s, u"Logger Type:"_s, u"From:"_s, u"To:"_s,
                                   u"Period:"_s}));
}

TEST_F(OpenDialog, ATooWideNavigationColumnIsCutAndSavedSo) {
    StoreDWord(modGlobal.RegistryBase, u"LastFramePosition"_s, 9000);
    Open();
    // The default dialog is 600 pixels or 9000 twips wide, so the stored 9000 is cut to 9000 -
    // 1400 = 7600.
    const float cut = static_cast<float>(platform::TwipsFromPixels(dialog->width())) - 1400;
    EXPECT_EQ(dialog->FramePosition(), cut);
    dialog->close();
    EXPECT_EQ(StoredDWord(modGlobal.RegistryBase, u"LastFramePosition"_s), static_cast<int32_t>(cut));
}

TEST_F(OpenDialog, StoredSortKeysOutsideOneToSixAreBounded) {
    ThreeFiles();
    // The stored key counts from 1, the section from 0: 9 is held to 6 and gives section 5, -1 and
    // 0 are raised to 1 and give 0, and 3 gives 2.
    for (const auto& [stored, column] : {std::pair{9, 5}, std::pair{-1, 0}, std::pair{0, 0}, std::pair{3, 2}}) {
        SCOPED_TRACE(stored);
        StoreDWord(kListKey, u"SortKey"_s, stored);
        Open();
        EXPECT_EQ(List().header()->sortIndicatorSection(), column);
        // Closing saves the sort key again, so it has to come before the next round stores its
        // own.
        dialog->close();
    }
}

TEST_F(OpenDialog, TheCloseBoxSavesEverySetting) {
    ThreeFiles();
    QDir(data.path()).mkdir(u"sub"_s);
    Open();
    // From ascending on column 0, the first click moves the mark and keeps the direction, the
    // second turns it to descending. That is saved as key 3, the section plus one, and order "Up".
    ClickHeader(2);
    ClickHeader(2);
    dialog->SetFolderPath(QDir(data.path()).filePath(u"sub"_s));
    dialog->close();
    EXPECT_TRUE(dialog->Cancel());
    EXPECT_EQ(StoredDWord(kListKey, u"SortKey"_s), 3);
    bool found = false;
    EXPECT_EQ(clsRegistry().RegString(RegistryRoot::CurrentUser, kListKey, u"SortOrder"_s, found), u"Up"_s);
    // The widths are saved as whole pixels made them, 167 pixels or 2505 twips, while the splitter
    // position below is still the exact 2000.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(StoredDWord(kListKey, u"Column_%1"_s.arg(i)), 2505);
    EXPECT_EQ(StoredDWord(modGlobal.RegistryBase, u"LastFramePosition"_s), 2000);
    EXPECT_EQ(clsRegistry().RegString(RegistryRoot::CurrentUser, modGlobal.RegistryBase, u"LastOpenFolder"_s, found),
              QDir::cleanPath(data.path()) + u"/sub"_s);
    EXPECT_EQ(StoredDWord(modGlobal.RegistryBase, u"frmOpen Width"_s), 9000);
}

TEST_F(OpenDialog, HeaderClicksToggleTheDirectionAndMoveTheMark) {
    ThreeFiles();
    Open();
    ClickHeader(0);
    EXPECT_EQ(Column(0), (QStringList{u"000003"_s, u"000002"_s, u"000001"_s}));
    EXPECT_EQ(List().header()->sortIndicatorOrder(), Qt::DescendingOrder);
    ClickHeader(0);
    EXPECT_EQ(Column(0), (QStringList{u"000001"_s, u"000002"_s, u"000003"_s}));
    // The third click leaves column 0 descending, so the next one can show that the direction is
    // not reset.
    ClickHeader(0);
    ClickHeader(1); // another column keeps the direction
    EXPECT_EQ(List().header()->sortIndicatorSection(), 1);
    EXPECT_EQ(List().header()->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(OpenDialog, TheFirstTimeColumnSortsByTimeUnderGerman) {
    UseLanguage(true);
    // As text these dates would sort 02.01., 15.12., 20.11., and by ID 15.12., 02.01., 20.11.;
    // comparing the times gives November, December, January.
    File(u"a.mv2"_s, u"000001"_s, QDateTime(QDate(2023, 12, 15), QTime(9, 0)));
    File(u"b.mv2"_s, u"000002"_s, QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
    File(u"c.mv2"_s, u"000003"_s, QDateTime(QDate(2023, 11, 20), QTime(9, 0)));
    // Zeroing 14 bytes from offset 6 makes this file read "Unbekannt" in the column, and such a
    // row sorts before the known times.
    WriteFile(QDir(data.path()).filePath(u"d.mv2"_s), Mv2().replace(6, 14, std::string(14, '\0')));
    Open();
    ClickHeader(3);
    EXPECT_EQ(Column(3), (QStringList{u"Unbekannt"_s, u"20.11.2023 09:00:00"_s, u"15.12.2023 09:00:00"_s,
                                      u"02.01.2024 09:00:00"_s}));
}

// Drags lblLine from its left edge by dx pixels with the left button held.
void Drag(QWidget& strip, int dx) {
    // sendEvent delivers each event before it returns, so the new width can be read right after
    // Drag. The move names NoButton as its cause and the left button as held, which is how Qt
    // reports a drag.
    const QPoint from(0, strip.height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, from, strip.mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&strip, &press);
    const QPoint to = from + QPoint(dx, 0);
    QMouseEvent move(QEvent::MouseMove, to, strip.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&strip, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, strip.mapToGlobal(to), Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(&strip, &release);
}

TEST_F(OpenDialog, TheSplitterStopsAtBothLimits) {
    ThreeFiles();
    Open();
    QWidget& strip = Find(u"lblLine"_s);
    const int drive = platform::TwipsFromPixels(Find(u"lstDrive"_s).x());
    // The column width a drag by dx pixels asks for.
    const auto widthFor = [&](int dx) { return platform::TwipsFromPixels(strip.x()) + 15 * dx - drive; };
    // Worked out before the drag, because widthFor reads the strip's current position.
    const int wider = widthFor(20);
    Drag(strip, 20);
    EXPECT_EQ(dialog->FramePosition(), wider);
    EXPECT_EQ(Find(u"lstDrive"_s).width(), platform::PixelsFromTwips(wider));
    EXPECT_EQ(strip.x(), Find(u"lstFolder"_s).geometry().right() + 1);
    // Negative, as the column has to shrink: from a width of 2310 it is (1200 - 2310) / 15 = -74.
    // The assertion below makes sure that the division left no remainder.
    const int to1200 = (1200 - widthFor(0)) / 15;
    ASSERT_EQ(widthFor(to1200), 1200);
    // A drag past a limit is ignored, not held at the limit: asking for exactly 1200 leaves the
    // old width, one pixel more is taken as 1215.
    Drag(strip, to1200);
    EXPECT_EQ(dialog->FramePosition(), wider) << "the column stays above 1200";
    Drag(strip, to1200 + 1);
    EXPECT_EQ(dialog->FramePosition(), 1215);
    // The list keeps at least 1200.
    const int widest = platform::TwipsFromPixels(dialog->width()) - 100 - (drive + 100) - 1200;
    // Rounds down to the last whole pixel within the limit, so toWidest is accepted and toWidest +
    // 1 is not. The refused drag leaves the strip in place, which keeps toWidest valid for the
    // next one.
    const int toWidest = (widest - widthFor(0)) / 15;
    Drag(strip, toWidest + 1);
    EXPECT_EQ(dialog->FramePosition(), 1215);
    const int last = widthFor(toWidest);
    Drag(strip, toWidest);
    EXPECT_EQ(dialog->FramePosition(), last);
    EXPECT_GE(platform::TwipsFromPixels(List().width()), 1200);
}

TEST_F(OpenDialog, APlaceThatCannotBeReadLeavesTheFolderAndTheList) {
    ThreeFiles();
    Open();
    auto& places = Find<QComboBox>(u"lstDrive"_s);
    const int before = places.currentIndex();
    const QString folder = dialog->FolderPath();
    places.addItem(u"/gone"_s, u"/nonexistent-place"_s);
    // Selecting by code does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it itself.
    places.setCurrentIndex(places.count() - 1);
    emit places.activated(places.count() - 1);
    EXPECT_EQ(places.currentIndex(), before);
    EXPECT_EQ(dialog->FolderPath(), folder);
    EXPECT_EQ(Column(0).size(), 3);
}

} // namespace
} // namespace dialogs_tests
