#pragma once

#include "platform/MessageBox.h"
#include "platform/ProcessEnd.h"

#include <QString>
#include <QTemporaryDir>

#include <deque>
#include <optional>
#include <vector>

namespace testing_support {

// Answers message boxes from a queue (the first button of the style when the
// queue is empty) and records every box shown.
class RecordingMessageBoxes {
public:
    RecordingMessageBoxes();
    ~RecordingMessageBoxes();
    RecordingMessageBoxes(const RecordingMessageBoxes&) = delete;
    RecordingMessageBoxes& operator=(const RecordingMessageBoxes&) = delete;

    void Answer(int32_t button) { answers_.push_back(button); }
    const std::vector<platform::MessageRequest>& Shown() const { return shown_; }
    void Clear() { shown_.clear(); }

private:
    std::deque<int32_t> answers_;
    std::vector<platform::MessageRequest> shown_;
    platform::MessageBoxHandler previous_;
};

// Records the end of the program instead of ending the test process; the code
// under test sees platform::ProcessEnded thrown.
class RecordingProcessEnd {
public:
    RecordingProcessEnd();
    ~RecordingProcessEnd();
    RecordingProcessEnd(const RecordingProcessEnd&) = delete;
    RecordingProcessEnd& operator=(const RecordingProcessEnd&) = delete;

    std::optional<int> ExitCode() const { return exitCode_; }

private:
    std::optional<int> exitCode_;
    platform::ProcessEndHandler previous_;
};

// An empty folder that holds both registry files for the lifetime of the object.
class TempConfigDir {
public:
    TempConfigDir();
    ~TempConfigDir();
    TempConfigDir(const TempConfigDir&) = delete;
    TempConfigDir& operator=(const TempConfigDir&) = delete;

    QString Path() const { return dir_.path(); }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_;
};

} // namespace testing_support
