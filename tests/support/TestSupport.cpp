/*
 * Replaces settings of the whole process for as long as an object lives: the constructor keeps the
 * previous one and the destructor puts it back. Nested objects must therefore end in reverse
 * order.
 */
#include "TestSupport.h"

namespace testing_support {

RecordingMessageBoxes::RecordingMessageBoxes() {
    previous_ = platform::SetMessageBoxHandler([this](const platform::MessageRequest& request) {
        shown_.push_back(request);
        // Prepared answers are used up in order; after that the first button is pressed.
        if (answers_.empty())
            return platform::FirstButtonOf(request.style);
        const int32_t answer = answers_.front();
        answers_.pop_front();
        return answer;
    });
}

RecordingMessageBoxes::~RecordingMessageBoxes() {
    platform::SetMessageBoxHandler(std::move(previous_));
}

RecordingProcessEnd::RecordingProcessEnd() {
    previous_ = platform::SetProcessEndHandler([this](int code) { exitCode_ = code; });
}

RecordingProcessEnd::~RecordingProcessEnd() {
    platform::SetProcessEndHandler(std::move(previous_));
}

// An unset variable also reads as empty, so a flag records whether it existed.
TempConfigDir::TempConfigDir()
    : previous_(qgetenv("MORVALE_CONFIG_DIR")),
      hadPrevious_(qEnvironmentVariableIsSet("MORVALE_CONFIG_DIR")) {
    qputenv("MORVALE_CONFIG_DIR", dir_.path().toUtf8());
}

TempConfigDir::~TempConfigDir() {
    if (hadPrevious_)
        qputenv("MORVALE_CONFIG_DIR", previous_);
    else
        qunsetenv("MORVALE_CONFIG_DIR");
}

} // namespace testing_support
