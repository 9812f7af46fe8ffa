/*
 * Translates a caught exception into the number, text and source that the error box shows, and
 * shows that box unless the user already knows of the error.
 */
#include "ErrorBox.h"

#include "core/GlobalState.h"
#include "platform/MessageBox.h"

#include <new>

using namespace Qt::StringLiterals;

ErrorInfo ErrorInfo::From(const std::exception& error) {
    int32_t number = 0;
    // RuntimeError carries its own number, the standard exceptions get the matching one, and
    // anything else, a ReportedError included, keeps 0.
    if (auto* runtime = dynamic_cast<const RuntimeError*>(&error))
        number = runtime->Number();
    else if (dynamic_cast<const std::out_of_range*>(&error))
        number = ErrorNumber::SubscriptOutOfRange;
    else if (dynamic_cast<const std::bad_alloc*>(&error))
        number = ErrorNumber::OutOfMemory;
    else if (dynamic_cast<const std::overflow_error*>(&error))
        number = ErrorNumber::Overflow;
    return {number, QString::fromLocal8Bit(error.what()), u"Morvale"_s,
            dynamic_cast<const ReportedError*>(&error) != nullptr};
}

QString ErrorMessageText(int32_t Position, const ErrorInfo& error) {
    return LangText(103) + QString::number(Position) + u"\r\n"_s + error.Description + u"\r\n"_s +
           LangText(104) + u' ' + QString::number(error.Number) + u"\r\n"_s + error.Source;
}

int32_t ShowErrorMessage(int32_t Position, int32_t Buttons, const ErrorInfo& error) {
    // Callers get OK as if the box had been confirmed, so they need no special case for a reported
    // error.
    if (error.Reported)
        return platform::MsgBoxResult::Ok;
    return platform::ShowMessageBox(ErrorMessageText(Position, error), Buttons, modGlobal.AppTitle);
}
