#pragma once

#include <cstdint>
#include <variant>

// The actions of the work window that the logger operations carry out.
namespace LoggerActionCode {
constexpr int32_t RunJobs = 3;
constexpr int32_t Search = 4;
constexpr int32_t Calibrate = 8;
constexpr int32_t WriteText = 9;
constexpr int32_t WriteExtraInfo = 10;
} // namespace LoggerActionCode

// Element 0 of a reply: nothing, the action's Boolean result, or the -1/0/1
// that a calibration hands back.
using ReplyResult = std::variant<std::monostate, bool, int16_t>;

// The two-element reply of every logger action; each call makes it anew.
struct LoggerReply {
    ReplyResult Result;
    bool Failed = false; // a job failed, or a logger that answered was not identified
};
