#pragma once

#include "ChartDrawing.h"
#include "GraphModule.h"
#include "TableLayout.h"

#include <optional>
#include <vector>

// A drawing onto a printer page or into the clipboard picture leaves the
// screen's state alone: the mouse, the tool tips and the table follow keep
// working in the screen's pixels, and the list window stays where it is.
namespace graph {

// Keeps what the chart records for the screen and puts it back when the
// drawing ends; the table's strip and rectangle the device table keeps apart.
class ScreenDrawingKept {
public:
    explicit ScreenDrawingKept(GraphModule& module);
    ~ScreenDrawingKept();
    ScreenDrawingKept(const ScreenDrawingKept&) = delete;
    ScreenDrawingKept& operator=(const ScreenDrawingKept&) = delete;

private:
    GraphModule& module_;
    PlotRectangle plotRect_;
    GraphRange axisRange_;
    double valueStep_, rightValueStep_, timeStep_;
    HotPoints hotPoints_;
    std::vector<std::pair<int32_t, int32_t>> indexes_; // FromIndex, ToIndex of each set
};

// The values table on a page or in a picture: laid out as on the screen, with
// its rectangle kept here; no list window is made, filled or moved.
class DeviceTable : public ChartTable {
public:
    // printing: the strip's top and bottom on a page, as the caption block leaves them.
    DeviceTable(bool shown, int columns, const PrintStrip* printing)
        : shown_(shown), columns_(columns), printing_(printing) {}

    bool Shown() override { return shown_; }
    QRect Layout(const QFont& font, const QRect& rest) override;
    void Place(const QFont& font, const PlotRectangle& plot) override;

    // The table's rectangle, when the drawing placed the table.
    const std::optional<QRect>& Rect() const { return rect_; }

private:
    bool shown_;
    int columns_;
    const PrintStrip* printing_;
    QRect strip_;
    std::optional<QRect> rect_;
};

// Sets a module flag for the length of one drawing.
class FlagDuringDrawing {
public:
    explicit FlagDuringDrawing(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagDuringDrawing() { flag_ = false; }
    FlagDuringDrawing(const FlagDuringDrawing&) = delete;
    FlagDuringDrawing& operator=(const FlagDuringDrawing&) = delete;

private:
    bool& flag_;
};

} // namespace graph
