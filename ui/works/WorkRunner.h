#pragma once

#include "logger/LoggerReply.h"

#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

// The codes of the runner's own actions besides the logger actions.
namespace LoggerActionCode {
constexpr int32_t OpenFiles = 5;
constexpr int32_t FillTable = 6;
constexpr int32_t Export = 7;
} // namespace LoggerActionCode

// What a run leaves for its caller: the reply of a logger action, or the
// "True"/"False" of opening files.
using WorksReply = std::variant<LoggerReply, QString>;

// How callers reach the work runner: set what the action reads, show the
// runner modally, read the reply. The members keep their values between runs.
class WorkRunner {
public:
    virtual ~WorkRunner() = default;

    virtual void SetLoggerAction(int32_t action) = 0;
    virtual void SetAxle(int32_t axle) = 0;
    virtual void SetFileName(std::vector<QString> files) = 0;
    virtual void SetLoggerOption(const QString& option) = 0;
    virtual void SetLoggerArrayPosition(int16_t index) = 0;
    // Runs the action in the modal window and returns when it has ended.
    virtual void ShowModal() = 0;
    virtual WorksReply LoggerReply() const = 0;
};
