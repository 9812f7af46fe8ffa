// The graph printed the way the program prints it: through the print setup's
// printer at its own resolution, to a PDF file on A4, read back as the paper shows it.
#include "tests/controls/graph/A4PdfPrintTest.h"

#include "platform/widgets/ControlServer.h"
#include "platform/widgets/Dispatch.h"
#include "ui/main/ControlRegistration.h"
#include "ui/main/GraphMembers.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace main_tests {
namespace {

constexpr int kRasterDpi = 100;
constexpr double kMillimetresPerInch = 25.4;
constexpr uint32_t kThresholdColour = 0x00FF00; // OLE green
constexpr uint32_t kCurveColour = 0xFF0000;     // OLE blue
constexpr double kFirstDay = 45352;             // 1 Mar 2024

// The smallest rectangle around every pixel that is not white.
QRect Inked(const QImage& page) {
    QRect inked;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                inked |= QRect(x, y, 1, 1);
    return inked;
}

// The tallest run of pixels of the colour in any column.
int TallestRun(const QImage& page, QRgb colour) {
    int tallest = 0;
    for (int x = 0; x < page.width(); ++x) {
        int run = 0;
        for (int y = 0; y < page.height(); ++y) {
            run = page.pixel(x, y) == colour ? run + 1 : 0;
            tallest = std::max(tallest, run);
        }
    }
    return tallest;
}

double Millimetres(int pixels) {
    return pixels * kMillimetresPerInch / kRasterDpi;
}

class PrintedPage : public graph_test::A4PdfPrintTest {
protected:
    PrintedPage() : A4PdfPrintTest(kRasterDpi) {}
    void SetUp() override {
        A4PdfPrintTest::SetUp();
        ASSERT_TRUE(
            ui::EnsureControlLibraryRegistered(QStringLiteral(MORVALE_TEST_GRAPH_LIBRARY), ui::GraphProgIds));
        graph.reset(platform::CreateControl(ui::GraphProgId, nullptr));
        ASSERT_TRUE(graph);
        graph->resize(800, 400);
        graph->show();
    }

    // A member of the graph, called by its id as the window calls it.
    QVariant Call(int32_t member, const QVariantList& args,
                  platform::Access access = platform::Access::Method) {
        QVariant result;
        EXPECT_EQ(platform::DispatchOf(graph.get())->Invoke(member, access, args, &result), platform::S_Ok)
            << member;
        return result;
    }

    std::unique_ptr<QWidget> graph;
};

TEST_F(PrintedPage, TheDrawingFillsThePrintableAreaFromNearItsTopWithMarksToScale) {
    using namespace ui::GraphMember;
    Call(printDate, {QStringLiteral("Date of printing: 17.12.2026")}, platform::Access::Let);
    const int id = Call(addSet, {QStringLiteral("Kitchen"), kCurveColour, true, 0}).toInt();
    const QList<double> dates{kFirstDay, kFirstDay + 0.25, kFirstDay + 0.5, kFirstDay + 0.75};
    const QList<double> values{18.5, 21.5, 19.0, 20.0};
    Call(setValues, {id, QVariant::fromValue(dates), QVariant::fromValue(values), 4, 100, 1});
    Call(AddTreshold, {kThresholdColour, 1, true, 20.5});
    Call(PrintDiagram, {true});

    const QImage page = pdf.Raster();
    ASSERT_FALSE(page.isNull());
    const QRect area(qRound(printable.left() * kRasterDpi), qRound(printable.top() * kRasterDpi),
                     qRound(printable.width() * kRasterDpi), qRound(printable.height() * kRasterDpi));
    const QRect inked = Inked(page);
    SCOPED_TRACE(testing::Message() << "printable " << area.x() << "," << area.y() << " " << area.width()
                                    << "x" << area.height() << ", inked " << inked.x() << "," << inked.y()
                                    << " " << inked.width() << "x" << inked.height());
    EXPECT_TRUE(area.adjusted(-1, -1, 1, 1).contains(inked)) << "the drawing inside the printable area";
    EXPECT_LT(Millimetres(inked.top() - area.top()), 25) << "the drawing starts near the top";
    EXPECT_GT(inked.width(), area.width() * 3 / 4) << "the drawing uses the page's width";
    EXPECT_GT(inked.height(), area.height() / 2) << "the drawing uses the page's height";
    // A threshold line's end marks stay small on paper: a few tenths of a millimetre to a millimetre or two.
    const int mark = TallestRun(page, qRgb(0, 255, 0));
    EXPECT_GT(mark, 0) << "the threshold line is printed";
    EXPECT_LT(Millimetres(mark), 2.5);

    // Every word lies on the page, the print date whole.
    const QString text = pdf.Text();
    EXPECT_TRUE(text.contains(QStringLiteral("Date of printing: 17.12.2026"))) << text.toStdString();
}

} // namespace
} // namespace main_tests
