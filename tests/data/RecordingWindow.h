#pragma once

#include "data/MainWindowHooks.h"

#include <string>
#include <vector>

namespace testing_support {

// The main window as opening files sees it: every call in order, and legend
// rows numbered from 0.
class RecordingWindow : public MainWindowHooks {
public:
    void SetAutoUpdate(View view, bool on) override;
    void RefreshGraph() override { Calls.push_back("Refresh"); }
    void CreateValue(int16_t Index) override;
    void CheckLegendRow(int16_t Row) override { Calls.push_back("Check " + std::to_string(Row)); }

    std::vector<std::string> Calls;

private:
    int16_t rows_ = 0;
};

} // namespace testing_support
