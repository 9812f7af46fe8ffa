/*
 * Turns window calls into text in one ordered list and gives each created value the next legend
 * row, so a test can compare whole call sequences.
 */
#include "RecordingWindow.h"

#include "core/GlobalState.h"

namespace testing_support {

void RecordingWindow::SetAutoUpdate(View view, bool on) {
    // Indexed by the enumerator's number, so the order must match View's.
    static const char* const kNames[] = {"GraphLegend", "TableLegend", "LoggerList", "Graph"};
    Calls.push_back(std::string(kNames[static_cast<int>(view)]) + (on ? " on" : " off"));
}

void RecordingWindow::CreateValue(int16_t Index) {
    Calls.push_back("CreateValue " + std::to_string(Index));
    modGlobal.Loggers.at(static_cast<size_t>(Index)).LegendRow = rows_++;
}

} // namespace testing_support
