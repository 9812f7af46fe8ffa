/*
 * Fills the type code, with one decimal in regional form, into the refusal text.
 */
#include "NotConvertibleYet.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"

QString NotConvertibleYetText(float typeCode) {
    return LangText(NotConvertibleYetId)
        .arg(LocaleService::Current().toString(static_cast<double>(typeCode), 'f', 1));
}
