/*
 * Paints the main window's icons and two larger pictures with QPainter, so no image files are
 * needed. The icons go through Draw, which hands each lambda a fresh painter; Sheet, Cube, Arrow
 * and Curve are shapes that several of them can share. Callers pick an icon by its place in the
 * list, so the order of the entries is part of the contract. QPixmap needs a running
 * QGuiApplication, so none of this may be called before there is one.
 */
#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace ui {
namespace {

constexpr int kSize = 32;
const QColor kInk(0x20, 0x40, 0x70);
const QColor kPaper(0xF4, 0xF4, 0xEC);
const QColor kAccent(0xD0, 0x60, 0x20);
const QColor kGreen(0x30, 0x90, 0x40);

// Each picture starts from a transparent square, a two pixel ink pen and no brush. The painter is
// new each time, so pens and brushes set by one picture do not reach the next.
QIcon Draw(const std::function<void(QPainter&)>& paint) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kInk, 2));
    paint(painter);
    return QIcon(pixmap);
}

void Sheet(QPainter& p) {
    p.setBrush(kPaper);
    p.drawRect(7, 3, 18, 26);
}

// Outlines with the pen the caller has set and leaves the accent brush behind, so callers set
// their own pen and brush after it.
void Cube(QPainter& p) {
    p.setBrush(QColor(0x60, 0x90, 0xC0));
    p.drawRoundedRect(6, 8, 20, 18, 3, 3);
    p.setBrush(kAccent);
    p.drawEllipse(QPoint(16, 17), 3, 3);
}

// The head is two strokes, a third of the way back and a quarter of the length to each side. From
// (14, 16) to (29, 16) d is (15, 0) and side is (0, 3), as integer division cuts 3.75, so the
// strokes end at (24, 19) and (24, 13). Below four pixels side is zero and the head falls onto the
// shaft.
void Arrow(QPainter& p, QPoint from, QPoint to) {
    p.drawLine(from, to);
    const QPoint d = to - from;
    const QPoint side(-d.y() / 4, d.x() / 4);
    p.drawLine(to, to - d / 3 + side);
    p.drawLine(to, to - d / 3 - side);
}

void Curve(QPainter& p) {
    QPainterPath path(QPoint(6, 24));
    path.cubicTo(QPoint(12, 4), QPoint(18, 28), QPoint(26, 8));
    // drawPath fills even an open path with the current brush, which would turn the line into a
    // patch.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

} // namespace

// The place in this list, counted from 1, is the picture number in the toolbar tables of the main
// window: 1 to 9 for the main toolbar, 10 to 13 for the logger toolbar. An entry put in between
// shifts the ones after it.
IconList ToolbarPictures() {
    return {
        Draw([](QPainter& p) { // exit
            p.drawRect(6, 4, 14, 24);
            p.setPen(QPen(kAccent, 3));
            Arrow(p, QPoint(14, 16), QPoint(29, 16));
        }),
        Draw([](QPainter& p) { // open
            p.setBrush(QColor(0xE8, 0xC0, 0x50));
            p.drawRect(3, 10, 26, 17);
            p.drawLine(3, 10, 10, 5);
            p.drawLine(10, 5, 16, 10);
        }),
        Draw([](QPainter& p) { Cube(p); }), // logger view
        Draw([](QPainter& p) {              // table view
            p.setBrush(kPaper);
            p.drawRect(4, 5, 24, 22);
            for (int y : {11, 16, 21})
                p.drawLine(4, y, 28, y);
            p.drawLine(12, 5, 12, 27);
        }),
        Draw([](QPainter& p) { // graph view
            p.drawLine(4, 4, 4, 28);
            p.drawLine(4, 28, 28, 28);
            p.setPen(QPen(kAccent, 2));
            Curve(p);
        }),
        Draw([](QPainter& p) { // export
            Sheet(p);
            p.setPen(QPen(kGreen, 3));
            Arrow(p, QPoint(12, 16), QPoint(30, 16));
        }),
        Draw([](QPainter& p) { // setup view
            p.setBrush(QColor(0xA0, 0xA0, 0xA0));
            p.drawEllipse(QPoint(16, 16), 11, 11);
            p.setBrush(kPaper);
            p.drawEllipse(QPoint(16, 16), 4, 4);
        }),
        Draw([](QPainter& p) { // print
            p.setBrush(QColor(0xC0, 0xC0, 0xC0));
            // The body comes first, so that the sheets are painted over it: the lower one starts
            // at 20, inside the body, which ends at 24.
            p.drawRect(3, 13, 26, 11);
            p.setBrush(kPaper);
            p.drawRect(9, 4, 14, 9);
            p.drawRect(9, 20, 14, 9);
        }),
        Draw([](QPainter& p) { // help
            p.setBrush(QColor(0x40, 0x80, 0xD0));
            p.drawEllipse(QPoint(16, 16), 13, 13);
            // The pen is changed after the disc, which keeps its ink outline; drawText takes its
            // colour from the pen.
            p.setPen(QPen(Qt::white, 3));
            p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("?"));
        }),
        Draw([](QPainter& p) { // search
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPoint(13, 13), 8, 8);
            p.setPen(QPen(kInk, 4));
            // The handle starts at the rim: on the diagonal a radius of 8 reaches about 6 pixels
            // from the centre at 13.
            p.drawLine(19, 19, 28, 28);
        }),
        Draw([](QPainter& p) { // read all
            Cube(p);
            p.setPen(QPen(kGreen, 3));
            Arrow(p, QPoint(16, 2), QPoint(16, 30));
        }),
        Draw([](QPainter& p) { // start all
            Cube(p);
            p.setBrush(kGreen);
            p.drawPolygon(QPolygon({QPoint(12, 11), QPoint(24, 17), QPoint(12, 23)}));
        }),
        Draw([](QPainter& p) { // remove all
            Cube(p);
            p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 4));
            p.drawLine(6, 6, 26, 26);
            p.drawLine(26, 6, 6, 26);
        }),
    };
}

// Told apart by shape as well as by colour.
IconList StatusPictures() {
    const QColor grey(0x80, 0x80, 0x80);
    const QColor yellow(0xF0, 0xC8, 0x30);
    const QColor red(0xC0, 0x20, 0x20);
    // Entry n, counted from 1, stands for record state n, so the order must follow the state
    // numbers.
    return {
        Draw([](QPainter& p) { // found: a dot
            p.setBrush(QColor(0x60, 0x90, 0xC0));
            p.drawEllipse(QPoint(16, 16), 10, 10);
        }),
        Draw([](QPainter& p) { // read out: a tick
            p.setPen(QPen(kGreen, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygon({QPoint(6, 17), QPoint(13, 25), QPoint(26, 8)}));
        }),
        Draw([](QPainter& p) { // running: a play triangle
            p.setBrush(kAccent);
            p.drawPolygon(QPolygon({QPoint(8, 5), QPoint(27, 16), QPoint(8, 27)}));
        }),
        Draw([grey](QPainter& p) { // switched off: a square
            p.setBrush(grey);
            p.drawRect(7, 7, 18, 18);
        }),
        Draw([](QPainter& p) { // file: a sheet
            Sheet(p);
            p.drawLine(11, 10, 21, 10);
            p.drawLine(11, 16, 21, 16);
            p.drawLine(11, 22, 21, 22);
        }),
        Draw([yellow](QPainter& p) { // no measuring program: a diamond
            p.setBrush(yellow);
            p.drawPolygon(QPolygon({QPoint(16, 4), QPoint(28, 16), QPoint(16, 28), QPoint(4, 16)}));
        }),
        Draw([yellow](QPainter& p) { // no data: a ring
            // With no brush set the middle stays transparent. The pen is centred on the radius, so
            // the ring runs from 6.5 to 11.5 pixels.
            p.setPen(QPen(yellow, 5));
            p.drawEllipse(QPoint(16, 16), 9, 9);
        }),
        Draw([red](QPainter& p) { // not calibrated: a cross
            p.setPen(QPen(red, 5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(8, 8, 24, 24);
            p.drawLine(24, 8, 8, 24);
        }),
    };
}

// A mark of 32 pixels on the left and the text beside it: the text starts at 38 and is 82 wide,
// which fills the width of 120.
QPixmap LogoPicture() {
    QPixmap pixmap(120, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRoundedRect(0, 4, 32, 32, 6, 6);
    p.setPen(QPen(kPaper, 3));
    p.drawLine(7, 28, 16, 12);
    p.drawLine(16, 12, 25, 28);
    p.setPen(kInk);
    QFont font = p.font();
    font.setBold(true);
    // A size in pixels keeps the text within the fixed pixmap whatever the screen's resolution.
    font.setPixelSize(18);
    p.setFont(font);
    p.drawText(QRect(38, 0, 82, 40), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("VELK"));
    return pixmap;
}

QPixmap LoggerPicture() {
    QPixmap pixmap(96, 96);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(0xE0, 0xE4, 0xEA));
    // The three faces meet at (54, 42) and share their other edges, so a corner has to be moved in
    // each polygon that uses it. The shades darken from the top to the right face.
    p.drawPolygon(QPolygon({QPoint(20, 30), QPoint(50, 14), QPoint(84, 26), QPoint(54, 42)}));
    p.setBrush(QColor(0xB8, 0xC4, 0xD4));
    p.drawPolygon(QPolygon({QPoint(20, 30), QPoint(54, 42), QPoint(54, 86), QPoint(20, 72)}));
    p.setBrush(QColor(0x90, 0xA0, 0xB8));
    p.drawPolygon(QPolygon({QPoint(54, 42), QPoint(84, 26), QPoint(84, 70), QPoint(54, 86)}));
    p.setBrush(QColor(0x40, 0x10, 0x10));
    p.drawEllipse(QPoint(37, 56), 6, 8);
    return pixmap;
}

} // namespace ui
