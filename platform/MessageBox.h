#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The one entry point for message boxes. The user interface installs a handler
// that shows a real box; tests install one that answers and records. Styles and
// answers carry the codes of the original's message boxes.
namespace platform {

namespace MsgBoxStyle {
constexpr int32_t OkOnly = 0;
constexpr int32_t OkCancel = 1;
constexpr int32_t AbortRetryIgnore = 2;
constexpr int32_t YesNoCancel = 3;
constexpr int32_t YesNo = 4;
constexpr int32_t RetryCancel = 5;
constexpr int32_t Critical = 16;
constexpr int32_t Question = 32;
constexpr int32_t Exclamation = 48;
constexpr int32_t Information = 64;
constexpr int32_t DefaultButton2 = 256;
constexpr int32_t ButtonsMask = 0x0F;
constexpr int32_t IconMask = 0x70;
} // namespace MsgBoxStyle

namespace MsgBoxResult {
constexpr int32_t Ok = 1;
constexpr int32_t Cancel = 2;
constexpr int32_t Abort = 3;
constexpr int32_t Retry = 4;
constexpr int32_t Ignore = 5;
constexpr int32_t Yes = 6;
constexpr int32_t No = 7;
} // namespace MsgBoxResult

struct MessageRequest {
    QString text;
    QString title;
    int32_t style = 0;
};

using MessageBoxHandler = std::function<int32_t(const MessageRequest&)>;

// Shows the box through the installed handler and returns the button pressed.
int32_t ShowMessageBox(const QString& text, int32_t style, const QString& title);

// Installs a handler and returns the one it replaces; an empty handler restores
// the default, which writes the text to standard error and answers with the
// first button of the style.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

int32_t FirstButtonOf(int32_t style);

} // namespace platform
