// Threshold lines, separators and set colours of the extended graph control,
// and the chart on a printed page or in the clipboard picture.
#include "CVELKVizirOzCtrl.h"

#include "DeviceDrawing.h"
#include "GraphDataSets.h"
#include "GraphStrings.h"
#include "LoggerValuesList.h"
#include "PageFont.h"
#include "PrintedTable.h"

#include "platform/widgets/Clipboard.h"
#include "platform/widgets/PrintSetup.h"

#include <QPainter>
#include <QPrinter>

using namespace graph;

namespace {

const char* const kDocumentName = "Diagram printing";
// The page's left and top margin in device pixels; right and bottom have none.
constexpr int kPageMargin = 300;

PrintedColumn PrintedColumnOf(const SetRecord& set) {
    return {set.Color, set.Values, set.Count};
}

} // namespace

int CVELKVizirOzCtrl::AddSeparate(int setID, int Index) {
    return AddSeparatorRecord(Module(), setID, Index);
}

int CVELKVizirOzCtrl::AddTreshold(uint Color, int Visible, bool BigPoints, double Value) {
    const int32_t id = AddThresholdSet(Module(), Color, Visible, BigPoints, Value);
    rescanMinMax();
    return id;
}

void CVELKVizirOzCtrl::ChangeSetColor(int setID, uint Color) {
    SetRecord* set = FindSet(Module(), setID);
    if (!set)
        return;
    set->Color = Color;
    // The list reads the colour when it paints; the chart waits for the host's Refresh.
    if (LoggerValuesList* list = Module().ValuesList)
        list->viewport()->update();
}

std::optional<QRect> CVELKVizirOzCtrl::DrawOffScreen(QPainter& painter, const QRect& bounds,
                                                     const QFont& font) {
    GraphModule& module = Module();
    const ScreenDrawingKept kept(module);
    DeviceTable table(Shown(), tableSlot_.SecondSetID != 0 ? 4 : 3, module.Printing ? &printStrip_ : nullptr);
    ChartOptions options = Options(CurveDetail::PerColumn);
    options.font = font;
    options.table = &table;
    DrawChart(painter, bounds, options, module);
    return table.Rect();
}

bool CVELKVizirOzCtrl::ClipControl() {
    // The chart covers the whole picture; what the window shows lies beneath it.
    QImage picture = frame_.copy();
    if (picture.size() != size()) {
        picture = QImage(size(), QImage::Format_RGB32);
        picture.fill(ColourOf(backColor_));
    }
    {
        QPainter painter(&picture);
        const FlagDuringDrawing clipboard(Module().RenderingToClipboard);
        DrawOffScreen(painter, picture.rect(), font());
    }
    return platform::PutImageOnClipboard(picture);
}

void CVELKVizirOzCtrl::PrintDiagram(short bColor) {
    GraphModule& module = Module();
    module.PrintInColour = bColor != 0;
    const std::shared_ptr<QPrinter> printer = platform::ShowPrintSetup({});
    if (!printer)
        return;
    printer->setDocName(QString::fromLatin1(kDocumentName));
    // The printable area's size, read whole: a page may be wider than 16 bits.
    const QRect page(QPoint(kPageMargin, kPageMargin), QPoint(printer->width() - 1, printer->height() - 1));
    const QSize physical = printer->pageLayout().fullRectPixels(printer->resolution()).size();
    const QFont font = PageFont(physical, Options(CurveDetail::PerColumn).roundWhole);
    QPainter painter;
    if (!painter.begin(printer.get()))
        return;
    {
        const FlagDuringDrawing printing(module.Printing);
        const std::optional<QRect> tableRect = DrawOffScreen(painter, page, font);
        if (module.ValuesList && tableRect) {
            painter.setClipRect(tableRect->adjusted(1, 0, 0, 0));
            PrintTable(painter, font, *tableRect, tableLocked_ ? lockRow_ : 0);
            painter.setClipping(false);
        }
    }
    painter.end();
    if (LoggerValuesList* list = module.ValuesList)
        list->MarkRow(0);
    RedrawIfAutoUpdate();
}

void CVELKVizirOzCtrl::PrintTable(QPainter& painter, const QFont& font, const QRect& tableRect, int32_t a) {
    GraphModule& module = Module();
    const SetRecord* first = FindSet(module, tableSlot_.FirstSetID);
    if (!first)
        return;
    const SetRecord* second = tableSlot_.SecondSetID != 0 ? FindSet(module, tableSlot_.SecondSetID) : nullptr;
    const PrintedTableLayout layout =
        LayOutPrintedTable(font, tableRect, TableTitlesFor(language_), second != nullptr);
    DrawPrintedTable(painter, font, layout, a, first->Dates, PrintedColumnOf(*first),
                     second ? std::optional(PrintedColumnOf(*second)) : std::nullopt);
}
