#pragma once

#include "core/ExitProgram.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <utility>

// Run-time errors that the original's runtime raised by number (and C++ does
// not raise by itself); checked code throws them so the trap shows the number.
namespace ErrorNumber {
constexpr int32_t InvalidCall = 5;
constexpr int32_t Overflow = 6;
constexpr int32_t OutOfMemory = 7;
constexpr int32_t SubscriptOutOfRange = 9;
constexpr int32_t DivisionByZero = 11;
constexpr int32_t TypeMismatch = 13;
} // namespace ErrorNumber

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int32_t number, const char* description)
        : std::runtime_error(description), number_(number) {}
    int32_t Number() const { return number_; }

private:
    int32_t number_;
};

// An error the user was told of where it happened (a serial port that went
// away): the traps it passes fail their operations without a box of their own.
class ReportedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The error a trap is handling, as the error box shows it.
struct ErrorInfo {
    int32_t Number = 0;
    QString Description;
    QString Source;
    bool Reported = false; // a ReportedError: no box

    static ErrorInfo From(const std::exception& error);
};

// The central error box: position, description, number and source, titled
// AppTitle. Returns the button pressed (OK, without a box, for an error
// already reported).
int32_t ShowErrorMessage(int32_t Position, int32_t Buttons, const ErrorInfo& error);
QString ErrorMessageText(int32_t Position, const ErrorInfo& error);

constexpr int32_t ErrorBoxButtons = 16; // critical icon, OK

// The trap of a procedure whose errors end the program: the error box with the
// procedure's position, then the forced end.
template <class Body> auto TrapFatal(int32_t position, Body&& body) -> decltype(body()) {
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& error) {
        ShowErrorMessage(position, ErrorBoxButtons, ErrorInfo::From(error));
        ExitProgramForced();
    }
}

// The trap of a procedure that reports its error and goes on.
template <class Body> bool TrapAndContinue(int32_t position, Body&& body) {
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const std::exception& error) {
        ShowErrorMessage(position, ErrorBoxButtons, ErrorInfo::From(error));
        return false;
    }
}

// The trap of a routine that reports its error and fails: the routine's
// result, or Failed when it broke off with an error.
template <class Result, class Body> Result TrapOr(int32_t position, Result Failed, Body&& body) {
    Result result = Failed;
    TrapAndContinue(position, [&] { result = std::forward<Body>(body)(); });
    return result;
}
