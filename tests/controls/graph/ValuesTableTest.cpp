/*
 * Drives the control's value table through calls a host can make, along with mouse moves and
 * resizes, and reads the outcome back from the list's item model, the scroll bar, the drawn
 * picture and the RemovedFromTable signal. The usual path is ShowTable, which fills the slot and
 * draws, since after a change of logger there is no list until the next drawing. Model rows
 * include the spacer rows, so point i stands in row PadRows() + i, while MarkRow, LastRow and
 * LockRow count points. Sets and list belong to module state that several control instances share,
 * so one instance's end can empty another's table.
 */
#include "ControlFixture.h"

#include "controls/graph/TextMeasure.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>

using namespace graph;
using graph_test::ControlTest;

namespace {

using Row = QList<QVariant>;

class ValuesTable : public ControlTest {
protected:
    // Spacer rows and rows beyond a set's last point come back as an empty string.
    QString Cell(int row, int column) const { return List()->Rows().index(row, column).data().toString(); }
    // The rows whose item data marks them.
    std::vector<int> MarkedRows() const {
        std::vector<int> marked;
        const ValuesTableModel& rows = List()->Rows();
        // Rows are collected in ascending order, so a result can be compared with a plain list.
        // Only column 0 is asked for the mark.
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.index(r, 0).data(Qt::UserRole).toInt() == ValuesTableModel::MarkedItemData)
                marked.push_back(r);
        return marked;
    }
    // In pixels: a table whose point 2 is marked stands at 2 * RowHeight().
    int Scroll() const { return List()->verticalScrollBar()->value(); }

    // A table of the logger over the first set, drawn once.
    void ShowTable(int32_t lglID, int32_t setID) {
        control->setHasLoggerValuesTable(true);
        control->AddLoggerToTable(lglID, setID);
        Grab();
        // A fatal failure leaves only this helper by default; the calling test goes on behind it.
        ASSERT_NE(List(), nullptr);
    }
    void FollowTo(const QPoint& p) {
        // The spy has to exist before the mouse moves, because the move is what starts the timer.
        // wait() then runs the event loop until the timer fires, by default for five seconds at
        // most.
        QSignalSpy followed(control->findChild<QTimer*>(QStringLiteral("FollowTimer")), &QTimer::timeout);
        QTest::mouseMove(control.get(), p);
        ASSERT_TRUE(followed.wait());
    }
};

TEST_F(ValuesTable, SpacerRowsOfHalfAPageSurroundThePointsAndFollowTheListsHeight) {
    // Built by hand and not by AddLoggerToTable, so that the test alone decides the height. The
    // control owns it as its parent.
    auto* list = new LoggerValuesList(control.get());
    list->SetTableFont(control->font());
    // Growing by single pixels stops at the first height that holds ten rows, whatever the font's
    // row height is. Half a page is then five rows, the number the checks below rest on.
    while (list->RowsPerPage() < 10)
        list->resize(300, list->height() + 1);
    list->show();
    // Dates count in days, so 1.0 / 24 is one hour after midnight and 0.5 is noon.
    const auto dates =
        std::make_shared<const std::vector<double>>(std::vector{kDay, kDay + 1.0 / 24, kDay + 0.5});
    const auto values = std::make_shared<const std::vector<double>>(std::vector{1.26, -3.0, 12.0});
    list->FillTable(dates, {1, values, 3}, std::nullopt);
    // Cell, MarkedRows and Scroll go through List(), so the list has to be registered in the
    // module before they are used.
    Module().ValuesList = list;

    // Five spacers, three points, five spacers: the points stand in rows 5 to 7. Filling marks the
    // first point, and with the scroll bar at 0 the spacers above it bring it to the middle of the
    // page.
    EXPECT_EQ(list->Rows().rowCount(), 5 + 3 + 5);
    EXPECT_EQ(MarkedRows(), std::vector<int>{5});
    EXPECT_EQ(Scroll(), 0);
    EXPECT_EQ(Cell(4, 0), QString());
    EXPECT_EQ(Cell(5, 0), QStringLiteral("01.03.2024"));
    EXPECT_EQ(Cell(6, 1), QStringLiteral("01:00:00"));
    EXPECT_EQ(Cell(7, 2), QStringLiteral("12.0"));
    // 1.26 is rounded to one decimal place, and 12.0 above keeps its zero.
    EXPECT_EQ(Cell(5, 2), QStringLiteral("1.3"));
    EXPECT_EQ(Cell(8, 2), QString());

    // MarkRow takes the point's index: point 2 stands in row 5 + 2 = 7 and is brought to the
    // middle by scrolling two rows.
    list->MarkRow(2);
    EXPECT_EQ(MarkedRows(), std::vector<int>{7});
    EXPECT_EQ(Scroll(), 2 * list->RowHeight());
    EXPECT_EQ(list->LastRow(), 2);

    // Two more visible rows make a page of twelve and so six spacers on each side. The mark has to
    // stay with its point, which moves from row 7 to 6 + 2 = 8, and go back when the list shrinks
    // again.
    list->resize(list->width(), list->height() + 2 * list->RowHeight());
    EXPECT_EQ(list->PadRows(), 6);
    EXPECT_EQ(list->Rows().rowCount(), 6 + 3 + 6);
    EXPECT_EQ(MarkedRows(), std::vector<int>{8});
    EXPECT_EQ(Cell(6, 0), QStringLiteral("01.03.2024"));
    list->resize(list->width(), list->height() - 2 * list->RowHeight());
    EXPECT_EQ(list->Rows().rowCount(), 5 + 3 + 5);
    EXPECT_EQ(MarkedRows(), std::vector<int>{7});
}

TEST_F(ValuesTable, TheSlotTellsTheHostWhichSetsLeft) {
    const int32_t s1 = AddSet({1, 2, 3}), s2 = AddSet({4, 5, 6}), s3 = AddSet({7, 8, 9});
    QSignalSpy removed(control.get(), &CVELKVizirOzCtrl::RemovedFromTable);
    ShowTable(7, s1);
    // Date, time and one value column; a second set of the same logger adds column 3.
    EXPECT_EQ(List()->Rows().columnCount(), 3);
    control->AddLoggerToTable(7, s2);
    ASSERT_EQ(List()->Rows().columnCount(), 4);
    const int pad = List()->PadRows();
    EXPECT_EQ(Cell(pad + 1, 3), QStringLiteral("5.0"));
    EXPECT_EQ(List()->columnWidth(3), control->ColumnWidths().ValueColumnWidth);
    EXPECT_TRUE(removed.isEmpty());

    // Another logger replaces the whole slot. Both sets are reported under the old number 7, the
    // first set before the second, and the list is gone at once, not only at the next drawing.
    control->AddLoggerToTable(9, s3);
    EXPECT_EQ(removed, (QList<Row>{{7, s1}, {7, s2}}));
    EXPECT_EQ(List(), nullptr);
    Grab();
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->Rows().columnCount(), 3);
    EXPECT_EQ(Cell(List()->PadRows(), 2), QStringLiteral("7.0"));

    // A logger of a negative number leaves without a word.
    removed.clear();
    // Traced: -2 pushes out logger 9, which is reported; 5 pushes out -2, which is not; 0 pushes
    // out 5, which is reported again. That leaves two events for three calls.
    control->AddLoggerToTable(-2, s1);
    control->AddLoggerToTable(5, s2);
    control->AddLoggerToTable(0, s3);
    EXPECT_EQ(removed, (QList<Row>{{9, s3}, {5, s2}}));
}

TEST_F(ValuesTable, RemovingASetLeavesTheOtherAsTheOnlyValueColumn) {
    const int32_t s1 = AddSet({1, 2, 3}), s2 = AddSet({4, 5, 6});
    QSignalSpy removed(control.get(), &CVELKVizirOzCtrl::RemovedFromTable);
    ShowTable(7, s1);
    control->AddLoggerToTable(7, s2);
    control->RemoveLoggerFromTable(s1);
    EXPECT_EQ(removed, (QList<Row>{{7, s1}}));
    // The second set moves up to first place, so after the next drawing column 2 starts with its
    // 4.0.
    EXPECT_EQ(control->Slot().FirstSetID, s2);
    Grab();
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->Rows().columnCount(), 3);
    EXPECT_EQ(Cell(List()->PadRows(), 2), QStringLiteral("4.0"));

    // Taking the second set deletes its column only.
    control->AddLoggerToTable(7, s1);
    // The address is kept to show that the same list lives on with one column less, where
    // replacing the logger would have deleted it.
    const LoggerValuesList* list = List();
    control->RemoveLoggerFromTable(s1);
    EXPECT_EQ(List(), list);
    EXPECT_EQ(List()->Rows().columnCount(), 3);
    control->RemoveLoggerFromTable(s1); // no longer in the table
    // One event from when the set was the first and one from when it was the second. The repeated
    // call adds none.
    EXPECT_EQ(removed.size(), 2);

    // The last set takes the table down and the lock with it.
    QTest::mouseMove(control.get(), {100, 100});
    control->LockTableValue();
    ASSERT_TRUE(control->TableLocked());
    // The set is deleted from the control itself here and not just taken out of the table; the
    // host still gets its event, with the logger number the slot had before it was emptied.
    control->removeSet(s2);
    EXPECT_EQ(List(), nullptr);
    EXPECT_FALSE(control->TableLocked());
    EXPECT_EQ(control->Slot().lglID, 0);
    EXPECT_EQ(removed.last(), (Row{7, s2}));
    // An empty place in the slot is 0, and such a place must not be reported as if a set had left
    // it.
    for (const Row& event : removed)
        EXPECT_TRUE(event[0].toInt() != 0 && event[1].toInt() != 0);
}

TEST_F(ValuesTable, ColumnsAreMeasuredInTheDrawingsFontAndTitledInTheControlsLanguage) {
    const int32_t s1 = AddSet({1, 2, 3});
    ShowTable(7, s1);
    const QFont font = control->font();
    const TableColumnWidths& widths = control->ColumnWidths();
    // The blanks are part of the measured text and give the columns their margin, so a changed
    // number of blanks changes the widths.
    EXPECT_EQ(widths.DateColumnWidth, MeasureText(font, QStringLiteral("12.12.2005    ")).width());
    EXPECT_EQ(widths.TimeColumnWidth, MeasureText(font, QStringLiteral("13:44:44    ")).width());
    EXPECT_EQ(widths.ValueColumnWidth, MeasureText(font, QStringLiteral("  Werte  ")).width());
    EXPECT_EQ(List()->columnWidth(0), widths.DateColumnWidth);
    EXPECT_EQ(List()->columnWidth(2), widths.ValueColumnWidth);
    EXPECT_EQ(List()->font(), font);
    const QAbstractItemModel& rows = List()->Rows();
    EXPECT_EQ(rows.headerData(0, Qt::Horizontal), QStringLiteral("Datum"));
    EXPECT_EQ(rows.headerData(2, Qt::Horizontal), QStringLiteral("Werte"));
    // The list stands right of the plot, as high as it.
    const PlotRectangle plot = Module().PlotRect;
    EXPECT_EQ(List()->geometry(), Module().TableRect);
    // The last two arguments are width and height. The width is taken from the rectangle itself
    // and is pinned down by the next check on its right edge.
    EXPECT_EQ(Module().TableRect,
              QRect(plot.right + 5, plot.top, Module().TableRect.width(), plot.bottom - plot.top));
    // QRect::right() is the last column inside, one less than left plus width, hence the + 1. 17
    // pixels stay free at the control's right edge.
    EXPECT_EQ(Module().TableRect.right() + 1, control->width() - 17);

    // English titles come with the next list; the value column keeps its German measure.
    control->setLanguage(10100);
    // Logger 8 in place of 7 drops the old list, and the drawing after it builds one with the new
    // titles.
    control->AddLoggerToTable(8, s1);
    Grab();
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->Rows().headerData(0, Qt::Horizontal), QStringLiteral("Date"));
    EXPECT_EQ(List()->Rows().headerData(1, Qt::Horizontal), QStringLiteral("Time"));
    EXPECT_EQ(List()->Rows().headerData(2, Qt::Horizontal), QStringLiteral("Values"));
    EXPECT_EQ(control->ColumnWidths().ValueColumnWidth,
              MeasureText(font, QStringLiteral("  Werte  ")).width());
}

TEST_F(ValuesTable, HidingKeepsTheRowsAndEndsTheLock) {
    const int32_t s1 = AddSet({1, 2, 3});
    ShowTable(7, s1);
    LoggerValuesList* list = List();
    // This row is what LockRow() has to return below, again counted in points without the spacers.
    list->MarkRow(2);
    QTest::mouseMove(control.get(), {120, 90});
    control->LockTableValue();
    EXPECT_TRUE(control->TableLocked());
    EXPECT_EQ(control->LockX(), 120);
    EXPECT_EQ(control->LockRow(), 2);
    // The same call locks and unlocks in turn. The third call locks once more, so that hiding the
    // table has a lock to end.
    control->LockTableValue();
    EXPECT_FALSE(control->TableLocked());
    control->LockTableValue();

    control->setHasLoggerValuesTable(false);
    EXPECT_FALSE(control->TableLocked());
    EXPECT_FALSE(list->isVisible());
    control->LockTableValue(); // no table: nothing
    EXPECT_FALSE(control->TableLocked());
    Grab();

    control->setHasLoggerValuesTable(true);
    Grab();
    // Hiding keeps the very same list object, and with it the last row and its mark.
    EXPECT_EQ(List(), list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->LastRow(), 2);
    EXPECT_EQ(MarkedRows(), std::vector<int>{list->PadRows() + 2});
}

TEST_F(ValuesTable, AGrabShowsTheMarkedRowTheSetsColourAndTheLockLine) {
    // An OLE colour holds red in its lowest byte and blue in the third, so this is pure blue.
    constexpr OleColor kBlue = 0xFF0000;
    const int32_t s1 = AddSet({10, 20, 30, 40}, kBlue);
    ShowTable(7, s1);
    List()->MarkRow(1);
    // The lock line is expected at this x, and the pixel counts below read column 150.
    QTest::mouseMove(control.get(), {150, 100});
    control->LockTableValue();
    const QImage shot = Grab();
    LoggerValuesList* list = List();
    // visualRect answers in coordinates of the viewport, the picture is in those of the control.
    // This offset leads from one to the other.
    const QPoint viewport = list->viewport()->mapTo(control.get(), QPoint(0, 0));

    const QRect marked = list->visualRect(list->Rows().index(list->PadRows() + 1, 1)).translated(viewport);
    EXPECT_EQ(shot.pixelColor(marked.left() + 1, marked.center().y()), QColor(229, 229, 229));
    const QRect unmarked = list->visualRect(list->Rows().index(list->PadRows() + 2, 1)).translated(viewport);
    EXPECT_NE(shot.pixelColor(unmarked.left() + 1, unmarked.center().y()), QColor(229, 229, 229));

    // Value text in blue, date text not.
    auto bluish = [&](const QRect& cell) {
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Smoothed letters blend into the background, so shades count too: blue has to
                // exceed red and green by more than 60. (150, 150, 255) counts, black and grey do
                // not.
                n += c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
            }
        return n;
    };
    // Point 2 and not the marked point 1, so the text is looked at on the usual background.
    const int row = list->PadRows() + 2;
    EXPECT_GT(bluish(list->visualRect(list->Rows().index(row, 2)).translated(viewport)), 5);
    EXPECT_EQ(bluish(list->visualRect(list->Rows().index(row, 0)).translated(viewport)), 0);

    const PlotRectangle plot = Module().PlotRect;
    int red = 0;
    for (int y = plot.top; y <= plot.bottom; ++y)
        red += shot.pixelColor(150, y) == QColor(255, 0, 0);
    // A quarter of the plot's height is enough, which leaves room for gaps in the line. The check
    // after it shows that the line is one pixel wide at mid height.
    EXPECT_GT(red, (plot.bottom - plot.top) / 4);
    EXPECT_EQ(shot.pixelColor(151, (plot.top + plot.bottom) / 2) == QColor(255, 0, 0), false);
}

TEST_F(ValuesTable, AClickOnTheListSelectsNothingAndHandsTheFocusToTheGraph) {
    const int32_t s1 = AddSet({1, 2, 3});
    ShowTable(7, s1);
    LoggerValuesList* list = List();
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    // hasFocus() can be true only within the active window. Clearing the focus first makes sure
    // that the click is what brings it.
    QApplication::setActiveWindow(control.get());
    control->clearFocus();
    const QRect row = list->visualRect(list->Rows().index(list->PadRows() + 2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, row.center());
    EXPECT_TRUE(control->hasFocus());
    // The mark stays on the first point, where filling had put it, although point 2 was clicked.
    EXPECT_EQ(MarkedRows(), std::vector<int>{list->PadRows()});
    EXPECT_FALSE(list->selectionModel() && list->selectionModel()->hasSelection());
}

TEST_F(ValuesTable, ASlotWhoseSetsWentWithAnotherInstanceCountsAsEmpty) {
    const int32_t s1 = AddSet({1, 2, 3});
    control->setServeTips(true);
    ShowTable(7, s1);
    QTest::mouseMove(control.get(), {100, 100});
    control->LockTableValue();
    QSignalSpy removed(control.get(), &CVELKVizirOzCtrl::RemovedFromTable);

    // Any instance's end takes every set of the module with it.
    MakeControl().reset();
    ASSERT_TRUE(Module().SetList.empty());
    Grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(List(), nullptr);
    EXPECT_FALSE(control->TableLocked());
    EXPECT_EQ(control->Slot().lglID, 0);
    QTimer* follow = control->findChild<QTimer*>(QStringLiteral("FollowTimer"));
    // Stopped first, so that isActive() below speaks for the next mouse move alone.
    follow->stop();
    QTest::mouseMove(control.get(), {110, 100});
    EXPECT_FALSE(follow->isActive());
    // The set no longer exists, so neither taking it out nor adding it under another logger
    // reports anything.
    control->RemoveLoggerFromTable(s1);
    control->AddLoggerToTable(9, s1);
    EXPECT_TRUE(removed.isEmpty());

    // The instance whose child the list was goes: the next drawing of another makes a new one.
    auto other = MakeControl();
    const int32_t s = other->addSet(QStringLiteral("Other"), 0, false, 0);
    other->setValues(s, std::vector<double>{kDay, kDay + 1}, std::vector<double>{1, 2}, 2, 100, 0);
    other->setHasLoggerValuesTable(true);
    other->AddLoggerToTable(3, s);
    other->grab();
    ASSERT_NE(List(), nullptr);
    // The list is found through the module, so its parent tells which instance drew it.
    EXPECT_EQ(List()->parent(), other.get());
}

TEST_F(ValuesTable, AnUnknownSetChangesNothing) {
    const int32_t s1 = AddSet({1, 2, 3});
    QSignalSpy removed(control.get(), &CVELKVizirOzCtrl::RemovedFromTable);
    control->AddLoggerToTable(7, 99);
    EXPECT_EQ(control->Slot().lglID, 0);
    ShowTable(7, s1);
    // An unknown set must neither push out the present logger nor take the free second place.
    control->AddLoggerToTable(9, 99);
    control->AddLoggerToTable(7, 99);
    EXPECT_EQ(control->Slot().lglID, 7);
    EXPECT_EQ(control->Slot().FirstSetID, s1);
    EXPECT_EQ(control->Slot().SecondSetID, 0);
    EXPECT_EQ(List()->Rows().columnCount(), 3);
    EXPECT_TRUE(removed.isEmpty());
}

TEST_F(ValuesTable, ASecondSetOfAnotherLengthFillsOnlyTheFirstSetsRows) {
    const int32_t s1 = AddSet({1, 2, 3, 4, 5}), shorter = AddSet({10, 20, 30});
    const int32_t longer = AddSet({100, 200, 300, 400, 500, 600, 700, 800});
    ShowTable(7, s1);
    control->AddLoggerToTable(7, shorter);
    // The first set decides the number of rows, here five. The shorter set fills points 0 to 2 and
    // leaves 3 and 4 blank; the longer one is cut after its 500.
    const int pad = List()->PadRows();
    EXPECT_EQ(Cell(pad + 2, 3), QStringLiteral("30.0"));
    EXPECT_EQ(Cell(pad + 3, 3), QString());
    EXPECT_EQ(Cell(pad + 4, 3), QString());

    // A second set in place of the first second set takes over column 3.
    control->AddLoggerToTable(7, longer);
    EXPECT_EQ(List()->Rows().columnCount(), 4);
    EXPECT_EQ(List()->Rows().rowCount(), 2 * pad + 5);
    EXPECT_EQ(Cell(pad + 4, 3), QStringLiteral("500.0"));
    Grab();
    EXPECT_EQ(List()->Rows().rowCount(), 2 * pad + 5);
}

TEST_F(ValuesTable, FollowingTheMouseMarksThePointUnderItButNoneTheFillDidNotHold) {
    const int32_t s1 = AddSet({1, 2, 3});
    control->setServeTips(true);
    ShowTable(7, s1);
    const int h = List()->RowHeight();
    const int pad = List()->PadRows();
    FollowTo(PixelOf(s1, 2) + QPoint(0, 30)); // the row follows the column, whatever the height
    EXPECT_EQ(MarkedRows(), std::vector<int>{pad + 2});
    EXPECT_EQ(Scroll(), 2 * h);

    // The set grew after the fill: its new points have no rows.
    SetValues(s1, {1, 2, 3, 4, 5, 6});
    Grab();
    // Point 5 exists in the set but has no row, so mark and scroll position stay at point 2
    // instead of running into the spacers. Point 1, which the fill did hold, is followed again.
    FollowTo(PixelOf(s1, 5));
    EXPECT_EQ(MarkedRows(), std::vector<int>{pad + 2});
    EXPECT_EQ(Scroll(), 2 * h);
    FollowTo(PixelOf(s1, 1));
    EXPECT_EQ(MarkedRows(), std::vector<int>{pad + 1});
    EXPECT_EQ(Scroll(), h);
}

} // namespace
