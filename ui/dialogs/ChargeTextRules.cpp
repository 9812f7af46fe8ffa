/*
 * Converts between the one TAB-joined text of a record and its separate field texts. Splitting
 * filters each part before cutting it to length, so dropped characters do not use up the limit.
 * Joining only trims, so the texts given to it must already be free of TABs for a later split to
 * give the same fields.
 */
#include "ChargeTextRules.h"

#include "core/Windows1252.h"
#include "logger/LoggerBytes.h"

#include <QStringList>

namespace charge_text {
namespace {

constexpr QChar kSeparator = u'\t';

} // namespace

bool FieldTakes(QChar c) {
    if (c == kSeparator || c == u'\r' || c == u'\n' || c == EndMark)
        return false;
    // A character the code page lacks does not survive the way there and back, so it compares
    // unequal.
    return FromWindows1252(ToWindows1252(QString(c))) == c;
}

QString FieldCharacters(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text)
        if (FieldTakes(c))
            kept.append(c);
    return kept;
}

std::vector<QString> FieldTexts(const QString& chargeText, const std::vector<int32_t>& maxLengths) {
    const QStringList parts = chargeText.split(kSeparator);
    std::vector<QString> texts(maxLengths.size());
    for (size_t j = 0; j < texts.size() && j < static_cast<size_t>(parts.size()); ++j) {
        const QString text = FieldCharacters(parts.at(static_cast<qsizetype>(j)));
        texts[j] = maxLengths[j] > 0 ? text.left(maxLengths[j]) : text;
    }
    return texts;
}

QString JoinedText(const std::vector<QString>& fieldTexts) {
    QStringList trimmed;
    for (const QString& text : fieldTexts)
        trimmed.append(logger::TrimSpaces(text));
    return trimmed.join(kSeparator);
}

} // namespace charge_text
