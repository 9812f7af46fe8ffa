/*
 * Passes each message box request to one process-wide handler and returns its answer. The handler
 * can be swapped at run time and is never empty, so showing a box needs no check.
 */
#include "MessageBox.h"

#include <cstdio>

namespace platform {
namespace {

int32_t AnswerOnConsole(const MessageRequest& request) {
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(request.title), qUtf8Printable(request.text));
    return FirstButtonOf(request.style);
}

MessageBoxHandler& Handler() {
    // Created on first use, so it is ready even for calls during static initialisation.
    static MessageBoxHandler handler = AnswerOnConsole;
    return handler;
}

} // namespace

int32_t FirstButtonOf(int32_t style) {
    // The mask removes icon and default-button bits: style 52 (48 + 4) leaves 4, YesNo, and gives
    // Yes.
    switch (style & MsgBoxStyle::ButtonsMask) {
    case MsgBoxStyle::AbortRetryIgnore:
        return MsgBoxResult::Abort;
    case MsgBoxStyle::YesNoCancel:
    case MsgBoxStyle::YesNo:
        return MsgBoxResult::Yes;
    case MsgBoxStyle::RetryCancel:
        return MsgBoxResult::Retry;
    default:
        return MsgBoxResult::Ok;
    }
}

int32_t ShowMessageBox(const QString& text, int32_t style, const QString& title) {
    return Handler()({text, title, style});
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    MessageBoxHandler previous = std::move(Handler());
    Handler() = handler ? std::move(handler) : MessageBoxHandler(AnswerOnConsole);
    return previous;
}

} // namespace platform
