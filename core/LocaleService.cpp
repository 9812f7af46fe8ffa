#include "LocaleService.h"

#include <optional>

namespace {

std::optional<QLocale>& Pinned() {
    static std::optional<QLocale> pinned;
    return pinned;
}

} // namespace

QLocale LocaleService::Current() {
    return Pinned().value_or(QLocale::system());
}

void LocaleService::Pin(const QLocale& locale) {
    Pinned() = locale;
}

void LocaleService::Unpin() {
    Pinned().reset();
}

QString LocaleService::ShortDateText(const QDate& date) {
    return Current().toString(date, QLocale::ShortFormat);
}

QString LocaleService::LongTimeText(const QTime& time) {
    return Current().toString(time, QLocale::LongFormat);
}
