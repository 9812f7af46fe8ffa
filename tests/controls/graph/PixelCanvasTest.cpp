/*
 * Draws through a PixelCanvas into small white images and checks the pixels by count, by sample or
 * against a second image. That second image comes from the reference line walk or from the same
 * writes made at once. A canvas is had from For with an active painter and a clip, and For gives
 * nothing where it cannot write directly. Writes that are kept need a Flush before the painter
 * draws or the image is compared.
 */
#include "controls/graph/PixelCanvas.h"

#include "GraphTestSupport.h"
#include "ReferencePixelLine.h"

#include <QPainter>

#include <random>

using namespace graph;

namespace {

constexpr QRgb kInk = 0xFF102030;

// Counts exact matches, so a pixel blended with the white ground would be missing from the sum.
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
    // A line has as many pixels as its longer extent plus one: from (2,20) to (7,3) that is max(5,
    // 17) + 1 = 18.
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
    // The ends lie 2^31 apart, one more than the largest int, and a walk over the whole length
    // would take over two billion steps. The clip keeps columns 10 to 29 and rows 5 to 24, so the
    // diagonal is inside from (10,10) to (24,24) and meets the row at (15,15) and the column at
    // (20,20).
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
            // The second clip keeps columns 5 to 34, so 4 to 5 steps in, 34 to 35 steps out and 35
            // to 36 stays outside.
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

enum class Keeping { None, ByStrips, InLayers };

// Columns, lines and rectangles in three colours that cover one another, many
// of them across the strips' borders, some far outside: kept by strips, with a
// flush and a painter's line among them, they give the pixels of the writes
// made at once; so do they where the last ones go into three layers in turn.
TEST(PixelCanvas, WritesKeptByStripsOrInLayersEndAsTheWritesMadeAtOnce) {
    testing_support::EnsureApplication();
    const QSize size(420, 40);
    for (const QRect& clip : {QRect(QPoint(0, 0), size), QRect(37, 3, 300, 30)}) {
        // Each call replays the same writes, since the generator starts from the same seed, so a
        // difference between the images comes from the keeping.
        auto draw = [&](Keeping keeping) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            std::optional<PixelCanvas> canvas = PixelCanvas::For(painter, clip);
            if (keeping != Keeping::None)
                canvas->KeepByStrips();
            std::vector<PixelCanvas> layers;
            for (int k = 0; keeping == Keeping::InLayers && k < 3; ++k)
                layers.push_back(canvas->Layer());
            std::mt19937 random(5);
            // From -40 to 459 and, below, from -10 to 49, so some shapes hang over or miss the 420
            // by 40 image.
            auto x = [&] { return static_cast<int>(random() % 500) - 40; };
            auto y = [&] { return static_cast<int>(random() % 60) - 10; };
            for (int n = 0; n < 600; ++n) {
                // Three colours against four shapes: within 12 turns each shape comes in each
                // colour.
                const QRgb colour = 0xFF000000 | (0x405060u * (n % 3 + 1));
                // Where there are layers, the last 240 writes go to them 80 at a time; n = 599
                // gives 239 / 80 = 2, the third one.
                PixelCanvas& target = layers.empty() || n < 360 ? *canvas : layers[(n - 360) / 80];
                const int x1 = x();
                switch (n % 4) {
                case 0:
                    target.Column(x1, y(), y(), colour);
                    break;
                case 1:
                    target.Line(QLine(x1, y(), x1 + static_cast<int>(random() % 3) - 1, y()), colour);
                    break;
                case 2:
                    target.Line(QLine(x1, y(), x(), y()), colour);
                    break;
                default:
                    target.Fill(QRect(x1, y(), static_cast<int>(random() % 9) + 1, 5), colour);
                }
                if (n == 300) {
                    // The painter's line has to lie over the first 301 writes and under the later
                    // ones, so the kept ones are flushed before it is drawn.
                    canvas->Flush();
                    painter.setPen(Qt::black);
                    painter.drawLine(0, 20, size.width(), 20);
                }
            }
            // The layers hold the latest writes and are handed over in the order they were filled,
            // before the last Flush. Without layers the vector is empty.
            canvas->MakeLayers(layers);
            canvas->Flush();
            return image;
        };
        const QImage atOnce = draw(Keeping::None);
        EXPECT_TRUE(draw(Keeping::ByStrips) == atOnce) << "clip from " << clip.x();
        EXPECT_TRUE(draw(Keeping::InLayers) == atOnce) << "in layers, clip from " << clip.x();
    }
}

TEST(PixelCanvas, OnlyA32BitImageWithoutTransformIsWrittenDirectly) {
    testing_support::EnsureApplication();
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        EXPECT_TRUE(PixelCanvas::For(painter, image.rect()));
        painter.scale(2, 2);
        // The same painter was accepted before it was scaled, so the transform alone is the reason
        // here, as the format is below.
        EXPECT_FALSE(PixelCanvas::For(painter, image.rect()));
    }
    QImage rgb16(10, 10, QImage::Format_RGB16);
    QPainter other(&rgb16);
    EXPECT_FALSE(PixelCanvas::For(other, rgb16.rect()));
}

} // namespace
