/*
 * Draws one chart through a QPainter: background, captions, value and time axes, grid, curves,
 * tool tips and lock line. DrawChart works in stages, first a plot rectangle derived from text
 * sizes, then the axis steps, then the axes themselves and last the curves, clipped to the plot.
 * Each stage receives the results of the earlier ones as const structs, while plot rectangle,
 * ranges, steps and hot points are written back into the GraphModule. The scales must be chosen
 * before the curves, because each curve's geometry is computed from them.
 */
#include "ChartDrawing.h"

#include "AxisSteps.h"
#include "GraphDateTime.h"
#include "TextMeasure.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace graph {
namespace {

const QColor kGridColour(191, 191, 191);
const QColor kRightAxisColour(255, 0, 0);
const QColor kLockLineColour(255, 0, 0);
constexpr int32_t kScreenMarker = 5;
constexpr int32_t kPaperMarker = 25;
constexpr int kPaperPenWidth = 3;
constexpr int kPaperPenStyles = 5;
constexpr double kLabelSpacing = 1.2;
constexpr double kTimeLabelRows = 3.5;
constexpr int kCaptionIndent = 10;

// Device dependent drawing tools: paper draws thicker lines and bigger markers.
struct DeviceStyle {
    // The defaults serve the screen and the clipboard picture; DrawChart replaces all three values
    // only while Printing.
    bool paper = false;
    int penWidth = 1;
    int32_t markerSize = kScreenMarker;
};

QPen MakePen(const QColor& colour, Qt::PenStyle style, int width) {
    QPen pen(colour, width, style);
    // A cosmetic pen stays one device pixel wide under any painter transform; wider pens scale
    // with the painter.
    pen.setCosmetic(width == 1);
    return pen;
}

QPen CurvePen(const SetRecord& set, const DeviceStyle& device, bool printInColour) {
    // A hidden set gets no pen but is still walked by DrawCurves, so its first and last index and
    // its hot points are brought up to date as well.
    if (!set.Visible)
        return Qt::NoPen;
    int width = 1;
    // Without colour the line width tells the sets apart on paper: setID 0 draws 3 wide, setID 1
    // draws 6, setID 4 draws 15, and setID 5 starts again at 3.
    if (device.paper)
        width = printInColour ? kPaperPenWidth : kPaperPenWidth * (1 + set.setID % kPaperPenStyles);
    return MakePen(ColourOf(set.Color), set.IsThreshold ? Qt::DashLine : Qt::SolidLine, width);
}

// Edges of the plot in device pixels. rightFormat is filled only when the right axis is used, so
// it must not be read otherwise.
struct PlotLayout {
    int32_t left, top, right, bottom;
    int32_t leftLabelGap;
    ValueLabelFormat leftFormat, rightFormat;
    int32_t textHeight, rightTextHeight;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

// Picks the text with more characters rather than the wider one, so only one text is measured; on
// equal counts the lower value's text is taken.
QSize LongerLabel(const QFont& font, const ValueLabelFormat& format, double upper, double lower) {
    const QString lowerText = format.Format(lower);
    const QString upperText = format.Format(upper);
    return MeasureText(font, upperText.size() > lowerText.size() ? upperText : lowerText);
}

// The margins come from the labels of FullRange, not of ViewRange, so a change of the view alone
// leaves the plot rectangle where it is.
PlotLayout LayOutPlot(const QRect& rect, const ChartOptions& options, const GraphModule& module) {
    const GraphRange& full = module.FullRange;
    PlotLayout layout{};
    layout.leftFormat = MakeValueLabelFormat(full.Ymax, full.Ymin, module.LeftDecimals);
    const QSize leftLabel = LongerLabel(options.font, layout.leftFormat, full.Ymax, full.Ymin);
    const int32_t W = leftLabel.width();
    const int32_t H = leftLabel.height();
    // Computed by hand because QRect::right() and bottom() lie one pixel further in than x + width
    // and y + height.
    const int32_t R = rect.x() + rect.width();
    const int32_t B = rect.y() + rect.height();
    // A fifth of the label width separates the labels from the axis: a label 50 wide puts the axis
    // 60 pixels in, with a gap of 10.
    layout.left = rect.x() + W + W / 5;
    layout.top = rect.y() + H;
    // Room for the date and time rows below the plot: with H = 16 the strip is 56 high, of which
    // DrawTimeAxis fills about 40, half a row of space and two rows of text.
    layout.bottom = B - ToPixel(kTimeLabelRows * H);
    layout.right = R - H;
    layout.leftLabelGap = W / 5;
    layout.textHeight = H;
    // ChooseValueAxes divides by this height even without a right axis; 0 would turn the right
    // step it starts from into 0.
    layout.rightTextHeight = 1;
    if (options.rightAxisUsed) {
        layout.rightFormat = MakeValueLabelFormat(full.Y2max, full.Y2min, module.RightDecimals);
        const QSize rightLabel = LongerLabel(options.font, layout.rightFormat, full.Y2max, full.Y2min);
        layout.right = R - rightLabel.width() - rightLabel.width() / 5;
        layout.leftLabelGap = rightLabel.width() / 5;
        layout.rightTextHeight = rightLabel.height();
    }
    return layout;
}

// lines counts steps, not labels: DrawValueAxes runs from 0 to lines inclusive, so 5 steps bring 6
// labels. Both axes share this count and the spacing, which lets one row position serve a left and
// a right label.
struct ValueAxes {
    int32_t lines = 0;
    double pixelsPerLine = 0.0;
    double step = 0.0, rightStep = 0.0;
    double Ymax = 0.0, Ymin = 0.0, Y2max = 0.0, Y2min = 0.0; // as the curves are scaled
};

ValueAxes ChooseValueAxes(const PlotLayout& layout, const ChartOptions& options, GraphModule& module) {
    const double P = layout.Height();
    ValueAxes axes;
    axes.Ymax = module.ViewRange.Ymax;
    axes.Ymin = module.ViewRange.Ymin;
    axes.Y2max = module.ViewRange.Y2max;
    axes.Y2min = module.ViewRange.Y2min;
    // A single right-axis value on a whole step would leave the right axis
    // without height: widened by one as the left axis is when its ends meet.
    if (axes.Y2max == axes.Y2min) {
        axes.Y2min -= 1;
        axes.Y2max += 1;
    }
    // Each label gets two text heights: a plot 400 high with text 20 high has room for 10, so a
    // range of 0 to 50 hands a step of 5 to ChooseAxisStep.
    axes.step = (axes.Ymax - axes.Ymin) / (P / (2.0 * layout.textHeight));
    ChooseAxisStep(axes.step, module.LeftDecimals, axes.Ymin, axes.Ymax);
    axes.rightStep = (axes.Y2max - axes.Y2min) / (P / (2.0 * layout.rightTextHeight));
    ChooseAxisStep(axes.rightStep, module.RightDecimals, axes.Y2min, axes.Y2max);
    module.ValueStep = axes.step;
    module.RightValueStep = axes.rightStep;
    // The module gets the ends as they stand after ChooseAxisStep; the lower ends recomputed from
    // the line count at the end of this method stay in axes alone.
    module.AxisRange.Ymax = axes.Ymax;
    module.AxisRange.Ymin = axes.Ymin;
    module.AxisRange.Y2max = axes.Y2max;
    module.AxisRange.Y2min = axes.Y2min;

    // More lines than pixels draw nothing more: the count stops at the plot height.
    const double lineLimit = std::max(P, 0.0);
    double lines = std::min(options.roundWhole((axes.Ymax - axes.Ymin) / axes.step), lineLimit);
    // With a height of 400, a range of 50 and a step of 5 the lines are 40 pixels apart. The value
    // stays fractional and is rounded only when a line is drawn.
    axes.pixelsPerLine = P / (axes.Ymax - axes.Ymin) * axes.step;
    if (options.rightAxisUsed) {
        const double ratio = (axes.Y2max - axes.Y2min) / axes.rightStep;
        // The axis with more steps decides for both. If the left one has 10 and the right one
        // spans 24 in steps of 2, the count becomes 12 and the spacing 33.3 pixels at a height of
        // 400.
        if (std::trunc(ratio) > lines) {
            lines = std::min(options.roundWhole(ratio), lineLimit);
            axes.pixelsPerLine = P / (axes.Y2max - axes.Y2min) * axes.rightStep;
        }
    }
    axes.lines = ToPixel(lines);
    // Makes each axis span exactly lines steps, so that labels and curves share one scale. With
    // Ymax 50, step 5 and 12 lines taken over from the right axis, Ymin becomes -10.
    axes.Ymin = axes.Ymax - axes.lines * axes.step;
    axes.Y2min = axes.Y2max - axes.lines * axes.rightStep;
    return axes;
}

void DrawValueAxes(QPainter& painter, const PlotLayout& layout, const ValueAxes& axes,
                   const ChartOptions& options, const DeviceStyle& device, int32_t tick) {
    if (options.hRasterVisible && axes.lines > 0) {
        painter.setPen(MakePen(kGridColour, Qt::DotLine, device.penWidth));
        // Stops one short of the label loop below, because the last line belongs to the plot's
        // bottom, where DrawAxisLines draws the time axis.
        for (int32_t k = 0; k < axes.lines; ++k) {
            const int32_t y = ToPixel(layout.top + k * axes.pixelsPerLine);
            painter.drawLine(layout.left, y, layout.right, y);
        }
    }
    const QPen axisPen = MakePen(Qt::black, Qt::SolidLine, device.penWidth);
    const QColor foreColour = ColourOf(options.foreColor);
    for (int32_t k = 0; k <= axes.lines; ++k) {
        // Multiplied out from the top for each line instead of added up, so rounding errors do not
        // build up down the axis.
        const int32_t y = ToPixel(layout.top + k * axes.pixelsPerLine);
        painter.setPen(axisPen);
        painter.drawLine(layout.left, y, layout.left - tick, y);
        painter.setPen(foreColour);
        DrawAnchoredText(painter, layout.left - layout.leftLabelGap, ToPixel(y - layout.textHeight / 2.0),
                         TextAnchor::RightTop, layout.leftFormat.Format(axes.Ymax - k * axes.step));
        if (options.rightAxisUsed) {
            painter.setPen(axisPen);
            painter.drawLine(layout.right, y, layout.right + tick, y);
            painter.setPen(kRightAxisColour);
            DrawAnchoredText(painter, layout.right, ToPixel(y - layout.rightTextHeight / 2.0),
                             TextAnchor::LeftTop, layout.rightFormat.Format(axes.Y2max - k * axes.rightStep));
        }
    }
}

// At least one second, since ChooseTimeAxis divides by the result: a span of 0 days gives 1, half
// a day gives 43200.
double WholeSeconds(double days) {
    return std::max(RoundHalfAway(days * SecondsPerDay), 1.0);
}

struct TimeAxis {
    double Xmin = 0.0, Xmax = 0.0; // days, rounded to whole steps
    double stepDays = 0.0;
    double seconds = 1.0; // D
    double pixelsPerStep = 0.0;
};

TimeAxis ChooseTimeAxis(const PlotLayout& layout, const QFont& font, GraphModule& module) {
    // The time is measured twice, as 11:22:22 and 11 hours later as 22:22:22, so that a format
    // with different morning and evening texts is covered by the wider one.
    const QDateTime sample(QDate(2008, 12, 22), QTime(11, 22, 22));
    const QString gap = QStringLiteral("  ");
    const int widest = std::max({MeasureText(font, DateOnlyText(sample) + gap).width(),
                                 MeasureText(font, TimeOnlyText(sample) + gap).width(),
                                 MeasureText(font, TimeOnlyText(sample.addSecs(11 * 3600)) + gap).width()});
    TimeAxis axis;
    const double span = WholeSeconds(module.ViewRange.Xmax - module.ViewRange.Xmin);
    // Each label takes 1.2 times the widest text: 600 pixels and a text 100 wide leave room for 5
    // labels, so a span of one day asks TimeStepSeconds for 17280 seconds per label.
    const double secondsPerLabel = span / (layout.Width() / (kLabelSpacing * widest));
    const double step = TimeStepSeconds(secondsPerLabel);
    axis.stepDays = step / SecondsPerDay;
    // Both ends move outwards to whole steps so that the first label falls on a round time: with a
    // step of 0.25 days, 10.3 to 10.8 becomes 10.25 to 11.
    axis.Xmax = std::ceil(module.ViewRange.Xmax / axis.stepDays) * axis.stepDays;
    axis.Xmin = std::floor(module.ViewRange.Xmin / axis.stepDays) * axis.stepDays;
    axis.seconds = WholeSeconds(axis.Xmax - axis.Xmin);
    // Continuing with a step of 0.25 days over 0.75 days, 600 pixels stand for 64800 seconds, and
    // a step of 21600 seconds is 200 pixels wide.
    axis.pixelsPerStep = layout.Width() / axis.seconds * step;
    module.AxisRange.Xmax = axis.Xmax;
    module.AxisRange.Xmin = axis.Xmin;
    module.TimeStep = axis.stepDays;
    return axis;
}

void DrawTimeAxis(QPainter& painter, const PlotLayout& layout, const TimeAxis& axis,
                  const ChartOptions& options, const DeviceStyle& device, int32_t tick) {
    if (options.vRasterVisible) {
        painter.setPen(MakePen(kGridColour, Qt::DotLine, device.penWidth));
        // x and t advance together, and both are tested: t ends the loop before the axis end, x
        // keeps a line from landing beyond the plot when the sums drift.
        double x = layout.left;
        for (double t = axis.Xmin; t < axis.Xmax && x <= layout.right;
             t += axis.stepDays, x += axis.pixelsPerStep)
            painter.drawLine(ToPixel(x), layout.bottom, ToPixel(x), layout.top);
    }
    // At midnight a time-only text may be empty: the time of 01:00:00 with every 1 made a 0 stands in.
    const QString midnight = TimeOnlyText(QDateTime(QDate(2000, 1, 1), QTime(1, 0))).replace(u'1', u'0');
    const int32_t h = MeasureText(options.font, QStringLiteral("Wg|")).height();
    const QPen axisPen = MakePen(Qt::black, Qt::SolidLine, device.penWidth);
    const QColor foreColour = ColourOf(options.foreColor);
    // A label is centred h pixels to the right of its tick, so the loop ends once that centre
    // would pass the plot's right edge; the last tick is then left out along with its label.
    double x = layout.left;
    for (double t = axis.Xmin; t < axis.Xmax && x + h <= layout.right;
         t += axis.stepDays, x += axis.pixelsPerStep) {
        const QDateTime moment = DateTimeFromOle(t);
        const int32_t px = ToPixel(x);
        painter.setPen(foreColour);
        DrawAnchoredText(painter, px + h, layout.bottom + h / 2, TextAnchor::CentreTop, DateOnlyText(moment));
        const QString time = moment.time() == QTime(0, 0) ? midnight : TimeOnlyText(moment);
        DrawAnchoredText(painter, px + h, layout.bottom + h / 2 + h, TextAnchor::CentreTop, time);
        painter.setPen(axisPen);
        painter.drawLine(px, layout.bottom, px, layout.bottom + tick);
    }
}

// The lines run past the corners by tick, which gives the ends of the time axis their tick marks.
void DrawAxisLines(QPainter& painter, const PlotLayout& layout, bool rightAxisUsed, const DeviceStyle& device,
                   int32_t tick) {
    painter.setPen(MakePen(Qt::black, Qt::SolidLine, device.penWidth));
    painter.drawLine(layout.left - tick, layout.bottom, rightAxisUsed ? layout.right + tick : layout.right,
                     layout.bottom);
    painter.drawLine(layout.left, layout.top, layout.left, layout.bottom + tick);
    if (rightAxisUsed)
        painter.drawLine(layout.right, layout.top, layout.right, layout.bottom + tick);
}

// Returns one set's separator indexes in ascending order, whatever the order in SeparatorList.
// Duplicates stay in, and a set without separators gets an empty list.
std::vector<int32_t> CutsOf(const GraphModule& module, int32_t setID) {
    std::vector<int32_t> cuts;
    for (const SeparatorRecord& s : module.SeparatorList)
        if (s.setID == setID)
            cuts.push_back(s.Index);
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

// Uses the font, pen and clip already set on the painter, so the caller has to choose the colour
// first.
void DrawToolTips(QPainter& painter, const CurveGeometry& geometry, const SetRecord& set,
                  const GraphModule& module) {
    std::unordered_set<int32_t> shown;
    for (const ToolTipRecord& tip : module.ToolTipList) {
        // The range test must come before PointPosition, which gets its date and value by indexing
        // the set's arrays.
        if (tip.setID != set.setID || tip.Index < 0 || tip.Index >= set.Count)
            continue;
        // Only the first tip of a point is shown.
        if (!shown.insert(tip.Index).second)
            continue;
        const QPoint p = PointPosition(geometry, (*set.Dates)[tip.Index], (*set.Values)[tip.Index]);
        const QSize size = MeasureText(painter.font(), tip.Text);
        // Centred over the point with its lower edge one marker size above it: a text of 40 by 12
        // for a point at (100, 80) with marker size 5 starts at (80, 63).
        DrawAnchoredText(painter, p.x() - size.width() / 2, p.y() - size.height() - geometry.markerSize,
                         TextAnchor::LeftTop, tip.Text);
    }
}

// Leaves out the columns of the left and right axis lines but includes one row above the plot and
// the bottom row. A plot from (60, 20) to (660, 420) is clipped to x 61 to 659 and y 19 to 420.
QRect CurveClip(const PlotLayout& layout) {
    return QRect(layout.left + 1, layout.top - 1, layout.right - layout.left - 1,
                 layout.bottom - layout.top + 2);
}

// One set's curve as this drawing walks it.
struct CurveJob {
    // Refers into module.SetList, and points holds raw pointers into the same set's data, so
    // neither the list nor those arrays may be replaced while jobs exist.
    SetRecord& set;
    CurveGeometry geometry;
    QPen pen;
    CurvePaint paint;
    std::vector<int32_t> cuts;
    CurvePoints points;
    CurveIndexes indexes;
};

// True when a set with values was drawn.
bool DrawCurves(QPainter& painter, const PlotLayout& layout, const ValueAxes& axes, const TimeAxis& time,
                const ChartOptions& options, const DeviceStyle& device, GraphModule& module) {
    // Runs in three passes: build a job for each set with values, walk and paint the jobs, then
    // copy the results into the sets and the module.
    const QRect clip = CurveClip(layout);
    painter.setClipRect(clip);
    // The two zeros are the value scale, which each set's copy receives below from the axis it
    // belongs to; the time scale is the same for all sets.
    const CurveGeometry axisGeometry{layout.left,
                                     layout.top,
                                     layout.right,
                                     layout.bottom,
                                     time.Xmin,
                                     layout.Width() / time.seconds,
                                     0.0,
                                     0.0,
                                     device.markerSize,
                                     options.serveTips};
    // Not every painter yields a canvas. Without one the pointers handed on are null and the
    // drawing goes through the painter.
    std::optional<PixelCanvas> canvas = PixelCanvas::For(painter, clip);
    if (canvas)
        canvas->KeepByStrips();
    const bool collapse = options.detail == CurveDetail::PerColumn;
    // The first date of each pixel column depends on the time axis alone, so it is searched once
    // and shared by pointer; the object must outlive the jobs.
    const ColumnDates columnDates(collapse ? axisGeometry : CurveGeometry{});
    std::vector<CurveJob> jobs;
    for (SetRecord& set : module.SetList) {
        // Has to come first, because the code below dereferences Dates and Values.
        if (!set.HasValues)
            continue;
        CurveGeometry geometry = axisGeometry;
        geometry.topValue = set.RightAxis ? axes.Y2max : axes.Ymax;
        geometry.yPerUnit = set.RightAxis ? layout.Height() / (axes.Y2max - axes.Y2min)
                                          : layout.Height() / (axes.Ymax - axes.Ymin);
        const QPen pen = CurvePen(set, device, module.PrintInColour);
        // Solid 1-pixel lines can skip the painter; dashes and wide pens cannot.
        PixelCanvas* lineCanvas =
            canvas && pen.style() == Qt::SolidLine && pen.width() == 1 ? &*canvas : nullptr;
        const CurvePaint paint{options.detail,      lineCanvas,  canvas ? &*canvas : nullptr,
                               ColourOf(set.Color), set.Visible, device.markerSize};
        const CurvePoints points{
            set.setID,   set.Dates->data(), set.Values->data(),  set.Count,         set.DatesSorted,
            set.Visible, set.BigPoints,     set.AlwaysBigPoints, set.Summary.get(), &columnDates};
        jobs.push_back({set, geometry, pen, paint, CutsOf(module, set.setID), points, {}});
    }
    // Tool tips go over their own set's curve and under the next ones.
    const bool tips = !module.ToolTipList.empty();
    // The first callback accepts a set for a layer only if it needs no painter: there are no tool
    // tips, and its line goes to the canvas or the set is hidden. The second one paints a set, on
    // the layer if it gets one.
    DrawInOrder(
        canvas ? &*canvas : nullptr, jobs.size(),
        [&](size_t k) { return !tips && (jobs[k].paint.lineCanvas || !jobs[k].set.Visible); },
        [&](size_t k, PixelCanvas* layer) {
            CurveJob& job = jobs[k];
            // A copy, so that redirecting the output to a layer leaves the job unchanged.
            CurvePaint paint = job.paint;
            if (layer)
                paint.lineCanvas = paint.canvas = layer;
            else
                painter.setPen(job.pen);
            // PaintCurve provides the visitor and the lambda walks the points with it; the index
            // range that comes back is kept in the job until all sets are painted.
            job.indexes = PaintCurve(painter, paint, [&](CurveVisitor& visitor) {
                return WalkCurve(job.geometry, job.points, job.cuts, visitor, collapse);
            });
            // The curve's canvas pixels are flushed before the text is drawn through the painter,
            // otherwise they could end up over the tips.
            if (tips) {
                if (canvas)
                    canvas->Flush();
                painter.setPen(paint.colour);
                DrawToolTips(painter, job.geometry, job.set, module);
            }
        });
    // A separate pass in list order, so the order of the hot points does not depend on the order
    // in which the callbacks ran.
    for (CurveJob& job : jobs) {
        job.set.FromIndex = job.indexes.from;
        job.set.ToIndex = job.indexes.to;
        module.HotPointList.Add(job.geometry, job.set);
    }
    if (canvas)
        canvas->Flush();
    painter.setClipping(false);
    return !jobs.empty();
}

// A fixed width of 1 is enough, because DrawChart leaves this line out on paper.
void DrawLockLine(QPainter& painter, const PlotLayout& layout, int32_t x) {
    painter.setClipRect(CurveClip(layout));
    painter.setPen(MakePen(kLockLineColour, Qt::DotLine, 1));
    painter.drawLine(x, layout.top, x, layout.bottom);
    painter.setClipping(false);
}

} // namespace

// Red sits in the lowest byte: 0x0000FF is red and 0xFF0000 is blue. The top byte is ignored.
QColor ColourOf(OleColor color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QRect DrawCaptionBlock(QPainter& painter, const QRect& bounds, const ChartOptions& options,
                       const GraphModule& module) {
    if (!module.Printing && !module.RenderingToClipboard)
        return bounds;
    painter.save();
    // Measures with the font already set on the painter, so a caller must set it beforehand, as
    // DrawChart does.
    const int32_t h = MeasureText(painter.font(), QStringLiteral("T")).height();
    // Each caption line moves y down before it draws. Starting one row higher puts the first
    // clipboard caption at the very top, while on paper the first row is left to the date. With
    // top 0, h 20 and two lines, paper draws at 20 and 40 and returns a top of 60; the clipboard
    // draws at 0 and 20 and returns 40.
    int32_t y = module.RenderingToClipboard ? bounds.top() - h : bounds.top();
    if (module.Printing) {
        painter.setPen(ColourOf(options.foreColor));
        DrawAnchoredText(painter, bounds.x() + bounds.width(), y, TextAnchor::RightTop, options.printDate);
    }
    const int32_t captionLeft = bounds.left() + kCaptionIndent;
    const int32_t captionWidth = bounds.x() + bounds.width() - captionLeft;
    bool anyCaption = false;
    for (const SetRecord& set : module.SetList) {
        if (!set.HasValues || set.IsThreshold)
            continue;
        painter.setPen(ColourOf(set.Color));
        // A caption longer than the page is wide goes on in lines below.
        for (const QString& line : WrapText(painter.font(), set.Caption, captionWidth)) {
            y += h;
            DrawAnchoredText(painter, captionLeft, y, TextAnchor::LeftTop, line);
        }
        anyCaption = true;
    }
    // Comes before both returns below, so that each path balances the save.
    painter.restore();
    if (!anyCaption)
        return bounds;
    if (module.Printing && options.printStrip)
        *options.printStrip = {y + h, bounds.y() + bounds.height()};
    QRect rest = bounds;
    // setTop keeps the lower edge, so the rectangle gets shorter instead of moving down.
    rest.setTop(y + h);
    return rest;
}

void DrawChart(QPainter& painter, const QRect& bounds, const ChartOptions& options, GraphModule& module) {
    // Cleared before anything else, so that a drawing which stops early leaves no hot points of
    // the previous one behind.
    module.HotPointList.Clear();
    const DeviceStyle device =
        module.Printing ? DeviceStyle{true, kPaperPenWidth, kPaperMarker} : DeviceStyle{};
    painter.save();
    painter.setFont(options.font);
    painter.fillRect(bounds, module.Printing && !options.pageInBackColor ? QColor(Qt::white)
                                                                         : ColourOf(options.backColor));
    const int32_t tick = MeasureText(options.font, QStringLiteral("T")).height() / 4;

    QRect rect = DrawCaptionBlock(painter, bounds, options, module);
    // Asked once and kept, so that Layout and Place are decided by the same answer.
    const bool tableShown = options.table && options.table->Shown();
    if (tableShown)
        rect = options.table->Layout(options.font, rect);
    const PlotLayout layout = LayOutPlot(rect, options, module);
    // Stored before the size test, so the module knows the rectangle even when no plot is drawn.
    module.PlotRect = {layout.left, layout.top, layout.right, layout.bottom};
    // A control too small for a plot draws its background only.
    if (layout.Width() < 1 || layout.Height() < 1) {
        painter.restore();
        return;
    }
    // Also reached only with a plot of at least one pixel each way, which the axis methods need
    // because they divide by its width and height.
    const ValueAxes axes = ChooseValueAxes(layout, options, module);
    DrawValueAxes(painter, layout, axes, options, device, tick);
    const TimeAxis time = ChooseTimeAxis(layout, options.font, module);
    DrawTimeAxis(painter, layout, time, options, device, tick);
    DrawAxisLines(painter, layout, options.rightAxisUsed, device, tick);
    // A drawing without any set with values draws no lock line and leaves the table where it is.
    if (DrawCurves(painter, layout, axes, time, options, device, module)) {
        if (options.lockX && !module.Printing)
            DrawLockLine(painter, layout, *options.lockX);
        if (tableShown)
            options.table->Place(options.font, module.PlotRect);
    }
    painter.restore();
}

} // namespace graph
