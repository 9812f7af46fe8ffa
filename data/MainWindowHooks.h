#pragma once

#include <cstdint>

// What opening files asks of the main window; the main window implements it.
class MainWindowHooks {
public:
    // The lists and the graph whose automatic re-arranging a batch switches off:
    // the graph legend lglLogger, the table legend lgtLogger, the logger list
    // lgwLogger and the graph vkgGrafik.
    enum class View { GraphLegend, TableLegend, LoggerList, Graph };

    virtual ~MainWindowHooks() = default;
    virtual void SetAutoUpdate(View view, bool on) = 0;
    virtual void RefreshGraph() = 0;
    // The legend rows of a loaded record (they set its LegendRow).
    virtual void CreateValue(int16_t Index) = 0;
    // Ticks the main box of a graph legend row, which draws the curve.
    virtual void CheckLegendRow(int16_t Row) = 0;
};
