/*
 * Defines the shared state and looks up texts by shifting German ids to the current language: with
 * the English base, 110 becomes 10110.
 */
#include "GlobalState.h"

#include "resources/StringTable.h"

GlobalState modGlobal;

QString LangText(int32_t germanId) {
    return resources::StringTableEntry(modGlobal.LanguageBase + germanId - LanguageBases::German);
}
