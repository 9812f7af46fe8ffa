/*
 * Tests the page font, the layout of the printed values table and whole prints of the control. A
 * print goes from PrintDiagram to the print-setup handler, which the Printing fixture replaces, on
 * to the printer that the handler returns, and into a PDF that is read back as text or pixels. The
 * control also leaves state in Module(), which the tests look at around a print. A second print in
 * a test overwrites the first, so the first one's text or raster has to be taken in between.
 */
#include "ControlFixture.h"
#include "PdfPrinter.h"

#include "controls/graph/PageFont.h"
#include "controls/graph/PrintedTable.h"

#include "platform/widgets/PrintSetup.h"

#include <QFileInfo>

using namespace graph;
using graph_test::ControlTest;
using graph_test::PaintCounter;
using graph_test::PdfPrinter;

namespace {

TEST(PageFont, ThePageSizeGivesHeightAndWeight) {
    struct Case {
        QSize physical;
        int scale, height, weight;
    };
    // The height is 12 and the weight 42 times the scale, so scale 28 would give 1176 and is held
    // at 1000. A page on its side keeps the scale of the upright one.
    for (const Case c : {Case{{4961, 7016}, 6, 72, 252}, Case{{2480, 3508}, 3, 36, 126},
                         Case{{7016, 4961}, 6, 72, 252}, Case{{2479, 3508}, 3, 36, 126},
                         // Past the heaviest weight a font can have.
                         Case{{24000, 30000}, 28, 336, 1000}}) {
        SCOPED_TRACE(c.physical.width());
        EXPECT_EQ(PageScale(c.physical), c.scale);
        const QFont font = PageFont(c.physical);
        EXPECT_EQ(font.pixelSize(), c.height);
        EXPECT_EQ(font.weight(), c.weight);
        EXPECT_EQ(font.family(), QStringLiteral("Liberation Sans"));
    }
}

class PrintedTableLayoutTest : public graph_test::GraphTest {
protected:
    // The default locale belongs to the whole process, so TearDown puts the C locale back for the
    // tests that follow.
    void SetUp() override {
        GraphTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        GraphTest::TearDown();
    }

    const QFont font = PageFont({2480, 3508});
    const TableTitles titles{QStringLiteral("Datum"), QStringLiteral("Zeit"), QStringLiteral("Werte")};

    // A table of the rows with rem pixels left over.
    PrintedTableLayout WithRows(int32_t rows, int32_t rem, bool second = false) const {
        // The first layout is made just for the row height R. The second rectangle is then one row
        // higher than asked, for the titles: 21 rows and 5 pixels left over make 22 * R + 5.
        const int32_t R = LayOutPrintedTable(font, QRect(0, 0, 100, 100), titles, second).R;
        return LayOutPrintedTable(font, QRect(1000, 200, 400, R * (rows + 1) + rem), titles, second);
    }
};

TEST_F(PrintedTableLayoutTest, RowsStandAroundTheLockedPoint) {
    const PrintedTableLayout layout = WithRows(21, 5);
    EXPECT_EQ(layout.J, 21);
    EXPECT_EQ(layout.S, 10);
    EXPECT_EQ(layout.rem, 5);
    EXPECT_EQ(layout.R, MeasureText(font, QStringLiteral("  Werte  ")).height() + 8);
    // The leftover pixels stand above the title row, so the first value row starts one R below
    // them.
    EXPECT_EQ(layout.RowTop(0), 200 + 5 + layout.R);

    struct Case {
        int32_t a, row;
        std::optional<int32_t> point;
    };
    // The locked point a stands in the middle row, S = 21 / 2 = 10, and a row shows point a + row
    // - S. So 95 + 14 - 10 = 99 is the last of 100 points and 3 + 6 - 10 = -1 is none. Row 21 is
    // past the last row, 20, and has no point although 51 would exist.
    for (const Case c : {Case{40, 0, 30}, Case{40, 10, 40}, Case{40, 20, 50}, Case{3, 6, std::nullopt},
                         Case{3, 7, 0}, Case{0, 9, std::nullopt}, Case{0, 10, 0}, Case{0, 11, 1},
                         Case{95, 14, 99}, Case{95, 15, std::nullopt}, Case{40, 21, std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << "a " << c.a << " row " << c.row);
        EXPECT_EQ(layout.PointOfRow(c.row, c.a, 100), c.point);
    }
}

TEST_F(PrintedTableLayoutTest, ASecondSetMovesTheTableLeftByAValueColumn) {
    const PrintedTableLayout one = WithRows(5, 0);
    const PrintedTableLayout two = WithRows(5, 0, true);
    const int32_t valueWidth = MeasureText(font, QStringLiteral("  Werte  ")).width();
    EXPECT_EQ(one.x0, 1050);
    EXPECT_EQ(one.x1 - one.x0, MeasureText(font, QStringLiteral("  11.11.2000  ")).width());
    EXPECT_EQ(one.x2 - one.x1, MeasureText(font, QStringLiteral("  11:11:11  ")).width());
    EXPECT_EQ(one.x3 - one.x2, valueWidth);
    EXPECT_EQ(one.xe, one.x3);
    EXPECT_EQ(two.x0, 1050 - valueWidth);
    // x3 has moved left with x0, so with equal column widths the right edge stays where it was
    // with one set.
    EXPECT_EQ(two.xe, two.x3 + valueWidth);
}

// A control printing to a PDF file through the print-setup seam.
class Printing : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The handler holds this fixture, so TearDown takes it out before the fixture goes. It
        // reads pdf and answer at each call, so a test may change either before it prints; a null
        // printer stands for a cancelled setup.
        platform::SetPrintSetupHandler([this](const platform::PrintSetupRequest& request) {
            ++dialogs;
            EXPECT_EQ(request.owner, nullptr);
            return answer ? pdf->Make() : nullptr;
        });
    }
    void TearDown() override {
        platform::SetPrintSetupHandler({});
        ControlTest::TearDown();
    }

    // Gives the values dates one hour apart, starting at kDay, and returns the id that the table
    // asks for.
    int32_t AddNamedSet(const QString& caption, OleColor colour, const std::vector<double>& values,
                        int32_t scale = 100) {
        const int32_t id = control->addSet(caption, colour, false, 0);
        std::vector<double> dates;
        for (size_t i = 0; i < values.size(); ++i)
            dates.push_back(kDay + static_cast<double>(i) / 24);
        control->setValues(id, dates, values, static_cast<int32_t>(values.size()), scale, 1);
        return id;
    }
    // A second id of 0 means one set alone. The list is looked for after a Grab.
    void ShowTable(int32_t first, int32_t second = 0) {
        control->setHasLoggerValuesTable(true);
        control->AddLoggerToTable(1, first);
        if (second)
            control->AddLoggerToTable(1, second);
        Grab();
        ASSERT_NE(List(), nullptr);
    }

    std::unique_ptr<PdfPrinter> pdf = std::make_unique<PdfPrinter>();
    bool answer = true;
    int dialogs = 0;
};

TEST_F(Printing, ThePageShowsDateCaptionsAndTheValuesTable) {
    control->setPrintDate(QStringLiteral("Gedruckt 17.12.2026"));
    const int32_t a = AddNamedSet(QStringLiteral("Keller"), 0x0000FF, {1.24, 2.5, 3.76});
    AddNamedSet(QStringLiteral("Dachboden"), 0xFF0000, {7, 8, 9});
    control->AddTreshold(0x00FF00, 1, false, 5);
    ShowTable(a);
    EXPECT_EQ(control->PrintStripTop(), 0);
    EXPECT_EQ(control->PrintStripBottom(), 0);

    // An argument of -1 means colour and 0 black and white; Printing must be down again once the
    // call returns.
    control->PrintDiagram(-1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(Module().PrintInColour);
    EXPECT_FALSE(Module().Printing);
    EXPECT_TRUE(pdf->Info().contains(QRegularExpression(QStringLiteral("Title:\\s+Diagram printing"))));
    const QString text = pdf->Text();
    // The table rounds to one decimal: 1.24 prints as 1.2 and 3.76 as 3.8.
    for (const char* expected : {"Gedruckt 17.12.2026", "Keller", "Dachboden", "Datum", "Zeit", "Werte",
                                 "01.03.2024", "01:00:00", "02:00:00", "1.2", "2.5", "3.8"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << " in\n"
                                                                  << text.toStdString();

    // The caption block ended below two captions, the page at the printable area's bottom.
    const std::shared_ptr<QPrinter> printer = pdf->Make();
    // The printer is asked for its measures only. The font is worked out from the full page, as
    // for the print, so that the text height below agrees.
    const QFont font = PageFont(printer->pageLayout().fullRectPixels(printer->resolution()).size());
    EXPECT_EQ(control->PrintStripTop(), 300 + 3 * MeasureText(font, QStringLiteral("T")).height());
    EXPECT_EQ(control->PrintStripBottom(), printer->height());
}

TEST_F(Printing, CurvesAreThreePixelsWideInColourAndOfGrowingWidthInBlackAndWhite) {
    const std::vector<OleColor> colours{0x0000FF, 0x00FF00, 0xFF0000, 0xFF00FF, 0xFFFF00};
    for (size_t n = 0; n < colours.size(); ++n) {
        // Flat curves at 10, 30, 50, 70 and 90 do not meet, so a column of the page crosses each
        // at its full thickness.
        const double v = 10.0 + 20.0 * static_cast<double>(n);
        AddNamedSet(QStringLiteral("S%1").arg(n + 1), colours[n], {v, v, v}, 50);
    }
    // The widths of each set's line in one column of the printed plot.
    const auto widths = [&] {
        const QImage page = pdf->Raster();
        EXPECT_FALSE(page.isNull());
        const int x = page.width() * 2 / 5;
        std::vector<int> found;
        for (const OleColor colour : colours) {
            // Exact colours can be counted because Raster turns smoothing off.
            int run = 0;
            for (int y = 0; y < page.height(); ++y)
                run += page.pixelColor(x, y) == ColourOf(colour);
            found.push_back(run);
        }
        return found;
    };
    control->PrintDiagram(-1);
    EXPECT_EQ(widths(), (std::vector<int>{3, 3, 3, 3, 3}));
    control->PrintDiagram(0);
    EXPECT_FALSE(Module().PrintInColour);
    // The width grows by three a set and falls back to 3 at the fifth. The runs are found by
    // colour, so the curves keep their colours in this print too.
    EXPECT_EQ(widths(), (std::vector<int>{6, 9, 12, 15, 3}));
}

TEST_F(Printing, ACancelledSetupPrintsAndPaintsNothing) {
    AddNamedSet(QStringLiteral("Keller"), 0x0000FF, {1, 2, 3});
    Grab();
    PaintCounter paints(control.get());
    // Drops the paints counted so far, so that the next Take tells of the print alone.
    paints.Take();
    answer = false;
    control->PrintDiagram(1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(Module().PrintInColour);
    EXPECT_EQ(paints.Take(), 0);
    EXPECT_FALSE(QFileInfo::exists(pdf->Path()));
}

TEST_F(Printing, AfterThePageTheScreenKeepsItsStateAndMarksPointZero) {
    control->setServeTips(true);
    const int32_t id = AddNamedSet(QStringLiteral("Keller"), 0x0000FF, {1, 2, 3, 4, 5, 6});
    ShowTable(id);
    List()->MarkRow(4);
    control->setAutoUpdate(false);
    // Copies taken before the print, to be compared with what is there after it.
    const PlotRectangle plot = Module().PlotRect;
    const GraphRange axis = Module().AxisRange;
    const std::vector<HotPointRecord> hot = Module().HotPointList.All();
    const QRect listPlace = List()->geometry();
    const QRect tableRect = Module().TableRect;
    const QFont tableFont = Module().TableFont;
    const TableColumnWidths widths = control->ColumnWidths();
    PaintCounter paints(control.get());
    paints.Take();

    control->PrintDiagram(-1);
    EXPECT_EQ(paints.Take(), 0);
    EXPECT_EQ(List()->LastRow(), 0);
    // The list's rows start with padding, so point 0 is at row PadRows().
    EXPECT_EQ(List()->Rows().MarkedRow(), List()->PadRows());
    EXPECT_EQ(Module().PlotRect, plot);
    EXPECT_EQ(Module().AxisRange, axis);
    EXPECT_EQ(Module().HotPointList.All(), hot);
    EXPECT_EQ(Module().TableRect, tableRect);
    EXPECT_EQ(Module().TableFont, tableFont);
    EXPECT_EQ(List()->geometry(), listPlace);
    EXPECT_EQ(control->ColumnWidths().ValueColumnWidth, widths.ValueColumnWidth);
    EXPECT_EQ(FindSet(Module(), id)->ToIndex, 5);

    // The same print does repaint the screen once updates are on.
    control->setAutoUpdate(true);
    control->PrintDiagram(-1);
    EXPECT_GT(paints.Take(), 0);
}

TEST_F(Printing, AShorterSecondSetLeavesItsLaterCellsEmpty) {
    const int32_t first = AddNamedSet(QStringLiteral("Keller"), 0x0000FF, {1.5, 2.5, 3.5, 4.5});
    const int32_t second = AddNamedSet(QStringLiteral("Dachboden"), 0xFF0000, {7.5, 8.5});
    ShowTable(first, second);
    control->PrintDiagram(-1);
    const QStringList lines = pdf->Text().split(u'\n');
    // Finds the first text line with the value; the -layout option of pdftotext keeps a row's
    // cells on one line.
    const auto lineWith = [&](const char* value) {
        for (const QString& line : lines)
            if (line.contains(QString::fromLatin1(value)))
                return line;
        return QString();
    };
    EXPECT_TRUE(lineWith("1.5").contains(QStringLiteral("7.5")));
    EXPECT_TRUE(lineWith("2.5").contains(QStringLiteral("8.5")));
    const QString third = lineWith("3.5");
    // An empty line would pass the next check without showing anything. The pattern begins at 3.5
    // because the date before it also has digits around a point.
    ASSERT_FALSE(third.isEmpty());
    EXPECT_FALSE(third.contains(QRegularExpression(QStringLiteral("3\\.5.*\\d\\.\\d"))));
}

TEST_F(Printing, ThePrintedTableCentresOnTheLockedPointOrElsePointZero) {
    std::vector<double> values;
    for (int i = 0; i < 200; ++i)
        values.push_back(1000.1 + i);
    const int32_t id = AddNamedSet(QStringLiteral("Keller"), 0x0000FF, values);
    ShowTable(id);
    control->PrintDiagram(-1);
    QString text = pdf->Text();
    EXPECT_TRUE(text.contains(QStringLiteral("1000.1")));
    // Point 150 has the value 1150.1, too far from point 0 for the page.
    EXPECT_FALSE(text.contains(QStringLiteral("1150.1")));

    // A print leaves the list at point 0, so the row is marked after it, and before the lock that
    // takes it.
    List()->MarkRow(150);
    control->LockTableValue();
    ASSERT_TRUE(control->TableLocked());
    control->PrintDiagram(-1);
    text = pdf->Text();
    EXPECT_FALSE(text.contains(QStringLiteral("1000.1")));
    for (const char* around : {"1149.1", "1150.1", "1151.1"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(around))) << around;
}

TEST_F(Printing, APageWiderThanSixteenBitsPrints) {
    // A0 is 841 mm wide, about 39700 pixels at 1200 dpi, which is past 32767. The handler picks up
    // the new printer, since it reads pdf when called.
    pdf = std::make_unique<PdfPrinter>(1200, QPageSize(QPageSize::A0));
    control->setPrintDate(QStringLiteral("Gedruckt 17.12.2026"));
    AddNamedSet(QStringLiteral("Keller"), 0x0000FF, {1, 2, 3});
    ASSERT_GT(pdf->Make()->width(), 32767);
    control->PrintDiagram(-1);
    const QString text = pdf->Text();
    EXPECT_TRUE(text.contains(QStringLiteral("Gedruckt 17.12.2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("Keller")));
}

} // namespace
