#include "controls/graph/PixelCanvas.h"

#include "GraphTestSupport.h"
#include "ReferencePixelLine.h"

#include <QPainter>

using namespace graph;

namespace {

constexpr QRgb kInk = 0xFF102030;

int Inked(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == kInk;
    return n;
}

QImage DrawLines(std::initializer_list<QLine> lines, const QRect& clip) {
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    std::optional<PixelCanvas> canvas = PixelCanvas::For(painter, clip);
    EXPECT_TRUE(canvas);
    for (const QLine& line : lines)
        canvas->Line(line, kInk);
    return image;
}

TEST(PixelCanvas, LinesIncludeBothEndsInEveryDirection) {
    testing_support::EnsureApplication();
    const QRect all(0, 0, 40, 30);
    struct Case {
        QLine line;
        int pixels;
    };
    for (const Case& c : {Case{{3, 4, 3, 4}, 1}, Case{{5, 2, 5, 12}, 11}, Case{{5, 12, 5, 2}, 11},
                          Case{{1, 1, 20, 1}, 20}, Case{{2, 3, 12, 8}, 11}, Case{{12, 8, 2, 3}, 11},
                          Case{{2, 20, 7, 3}, 18}, Case{{30, 2, 20, 12}, 11}}) {
        const QImage image = DrawLines({c.line}, all);
        EXPECT_EQ(Inked(image), c.pixels)
            << c.line.x1() << "," << c.line.y1() << " " << c.line.x2() << "," << c.line.y2();
        EXPECT_EQ(image.pixel(c.line.p1()), kInk);
        EXPECT_EQ(image.pixel(c.line.p2()), kInk);
    }
}

TEST(PixelCanvas, FarEndsAreClippedBeforeTheLineIsWalked) {
    testing_support::EnsureApplication();
    const QRect clip(10, 5, 20, 20);
    const QImage image = DrawLines({{-(1 << 30), 15, 1 << 30, 15},
                                    {20, -(1 << 30), 20, 1 << 30},
                                    {-(1 << 30), -(1 << 30), 1 << 30, 1 << 30}},
                                   clip);
    // The row, the column, and the diagonal's 15 pixels inside, two of them shared.
    EXPECT_EQ(Inked(image), 20 + 19 + 13);
    EXPECT_EQ(image.pixel(9, 15), QColor(Qt::white).rgba());
    EXPECT_EQ(image.pixel(10, 15), kInk);
    EXPECT_EQ(image.pixel(29, 15), kInk);
    EXPECT_EQ(image.pixel(30, 15), QColor(Qt::white).rgba());
}

TEST(PixelCanvas, AStepIntoTheNeighbouringColumnHasThePixelsOfTheLineWalk) {
    testing_support::EnsureApplication();
    // A clip that cuts the rows and one of the two columns of some steps.
    for (const QRect& clip : {QRect(0, 0, 40, 30), QRect(5, 6, 30, 12)}) {
        for (int dy = -14; dy <= 14; ++dy) {
            for (const int x : {4, 5, 20, 34, 35}) {
                for (const int dx : {1, -1}) {
                    const QLine line(x, 15, x + dx, 15 + dy);
                    QImage expected(40, 30, QImage::Format_ARGB32_Premultiplied);
                    expected.fill(Qt::white);
                    graph_test::reference::PixelLine(expected, clip, line, kInk);
                    EXPECT_TRUE(DrawLines({line}, clip) == expected)
                        << x << "," << 15 << " " << x + dx << "," << 15 + dy << " clip " << clip.x();
                }
            }
        }
    }
}

TEST(PixelCanvas, OnlyA32BitImageWithoutTransformIsWrittenDirectly) {
    testing_support::EnsureApplication();
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        EXPECT_TRUE(PixelCanvas::For(painter, image.rect()));
        painter.scale(2, 2);
        EXPECT_FALSE(PixelCanvas::For(painter, image.rect()));
    }
    QImage rgb16(10, 10, QImage::Format_RGB16);
    QPainter other(&rgb16);
    EXPECT_FALSE(PixelCanvas::For(other, rgb16.rect()));
}

} // namespace
