#pragma once

#include "ConvFixture.h"

#include "TestSupport.h"
#include "data/MainWindowHooks.h"
#include "data/MeasurementSource.h"
#include "data/clsFileWork.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace data_tests {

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

// A memory image of type 4.1 (one-byte samples in half degrees, ended by the
// marker's first byte, one decimal by its settings block) and the measurement
// file that carries it.
constexpr int kMarker = 0xA0;
std::string Image41(std::initializer_list<int> samples);
std::string Mv2File(int typeByte, const std::string& image, const std::string& times = std::string(14, '\0'));

// English texts, a fresh logger table, recorded message boxes, a folder for files.
class FileWorkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { modGlobal = GlobalState{}; }

    QString Write(const QString& name, const std::string& bytes);
    std::string Read(const QString& path) const;
    QString Open(const std::vector<QString>& files);
    std::vector<QString> Texts() const;
    // Indexes of the records in use.
    std::vector<int16_t> Records() const;

    testing_support::RecordingMessageBoxes boxes_;
    RecordingWindow window_;
    QTemporaryDir folder_;
    std::vector<ProgressEvent> events_;
    platform::VirtualClock clock_;
    platform::ScopedClock scoped_{clock_};
};

} // namespace data_tests
