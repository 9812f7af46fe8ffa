#pragma once

#include "ConvFixture.h"

#include "MeasurementFiles.h"
#include "RecordingWindow.h"
#include "TestSupport.h"
#include "data/MeasurementSource.h"
#include "data/clsFileWork.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace data_tests {

using testing_support::RecordingWindow;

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
