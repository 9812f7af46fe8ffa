#pragma once

#include "core/GlobalState.h"
#include "core/LocaleService.h"

#include <QLocale>

namespace testing_support {

// The program's texts and the regional format of one of its two languages,
// as a user on a German or a British desktop has them.
inline void UseLanguage(bool german) {
    modGlobal.LanguageBase = german ? LanguageBases::German : LanguageBases::English;
    LocaleService::Pin(german ? QLocale(QLocale::German, QLocale::Germany)
                              : QLocale(QLocale::English, QLocale::UnitedKingdom));
}

} // namespace testing_support
