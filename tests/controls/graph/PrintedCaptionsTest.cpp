// The captions above the printed chart, printed the way the program prints:
// through the program's printer at its own resolution, to a PDF file on A4.
#include "A4PdfPrintTest.h"
#include "WidgetApplication.h"

#include "controls/graph/CVELKVizirOzCtrl.h"
#include "controls/graph/TextMeasure.h"

#include <gtest/gtest.h>

#include <memory>

namespace graph_test {
namespace {

using graph::MeasureText;
using graph::WrapText;

constexpr int kRasterDpi = 100;
constexpr double kFirstDay = 45352; // 1 Mar 2024
constexpr uint32_t kCaptionColour = 0xFF0000; // OLE blue

// As the graph view captions a humidity logger's temperature: longer than a page is wide.
const QString kLongCaption = QStringLiteral(
    "7A0051 Gewächshaus Nord; Typ 5.1 Feuchte-/Temperaturlogger; Temperatur: Max 24,5 °C / Min 12,3 °C; "
    "Feuchte: Max 88 %rF / Min 41 %rF; 01.03.2024 00:00:00 bis 03.03.2024 23:59:00; Intervall 00:01:00");

// The rightmost column of the image with a pixel that is not white; -1 for none.
int RightmostInk(const QImage& page) {
    for (int x = page.width() - 1; x >= 0; --x)
        for (int y = 0; y < page.height(); ++y)
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                return x;
    return -1;
}

class PrintedCaptions : public graph_test::A4PdfPrintTest {
protected:
    PrintedCaptions() : A4PdfPrintTest(kRasterDpi) {}
    void SetUp() override {
        A4PdfPrintTest::SetUp();
        graph->resize(800, 400);
        graph->show();
    }

    void AddSet(const QString& caption) {
        const int id = graph->addSet(caption, kCaptionColour, false, 0);
        const std::vector<double> dates{kFirstDay, kFirstDay + 1, kFirstDay + 2};
        const std::vector<double> values{12.3, 24.5, 18.0};
        graph->setValues(id, dates, values, 3, 100, 1);
    }

    std::unique_ptr<CVELKVizirOzCtrl> graph = std::make_unique<CVELKVizirOzCtrl>();
};

TEST_F(PrintedCaptions, ALongCaptionWrapsInsideThePrintableWidth) {
    graph->setPrintDate(QStringLiteral("Druckdatum: 17.12.2026"));
    AddSet(kLongCaption);
    graph->PrintDiagram(-1);

    const QImage page = pdf.Raster();
    ASSERT_FALSE(page.isNull());
    const int right = qRound(printable.right() * kRasterDpi);
    EXPECT_LE(RightmostInk(page), right) << "no ink beyond the printable area's right edge";
    // Every word printed, in more than one line.
    const QString text = pdf.Text();
    EXPECT_TRUE(text.simplified().contains(kLongCaption)) << text.toStdString();
    for (const QString& line : text.split(u'\n'))
        EXPECT_FALSE(line.simplified().contains(kLongCaption)) << "the caption in one line";
}

// A word wider than the line breaks inside; short captions keep their one line.
TEST(WrapText, BreaksAtWordsAndInsideAWordTooWideAlone) {
    testing_support::ApplicationFirst application;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    const int width = MeasureText(font, QStringLiteral("Temperatur Feuchte")).width();
    EXPECT_EQ(WrapText(font, QStringLiteral("Keller"), width), QStringList{QStringLiteral("Keller")});
    EXPECT_EQ(WrapText(font, QString(), width), QStringList{QString()});
    const QStringList words = WrapText(font, QStringLiteral("Temperatur Feuchte Temperatur"), width);
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[1], QStringLiteral("Temperatur"));
    const QStringList pieces = WrapText(font, QStringLiteral("Temperatur").repeated(4), width);
    EXPECT_GT(pieces.size(), 1);
    EXPECT_EQ(pieces.join(QString()), QStringLiteral("Temperatur").repeated(4));
    for (const QString& line : words + pieces)
        EXPECT_LE(MeasureText(font, line.trimmed()).width(), width) << line.toStdString();
}

} // namespace
} // namespace graph_test
