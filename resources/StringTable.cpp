/*
 * Turns the tab-separated source text into a hash from id to string and answers lookups from it.
 * The hash is built on the first lookup and is read-only from then on. A line gives an id, a
 * German text and, if present, an English one.
 */
#include "StringTable.h"

#include "ProgramVersion.h"

#include <QHash>
#include <QStringList>

extern const char* const kStringTableSource;

namespace resources {
namespace {

QString Unescape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (text[i] != u'\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar c = text[++i];
        out += c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c == u't' ? QChar(u'\t') : c;
    }
    return out;
}

constexpr int32_t kVersionEntry = 1;

QHash<int32_t, QString> Parse() {
    QHash<int32_t, QString> table;
    // Goes in first, so a source line with the same id would replace it.
    table.insert(kVersionEntry, VersionPart(ProgramMajor(), ProgramRevision()));
    for (const QString& line : QString::fromUtf8(kStringTableSource).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        bool ok = false;
        const int32_t id = fields[0].toInt(&ok);
        if (!ok || fields.size() < 2)
            continue;
        // Unescaping waits until after the split, so an escaped tab inside a text is not taken for
        // a separator.
        table.insert(id, Unescape(fields[1]));
        // Ids below 100 get no English twin. From 100 on, a missing third field repeats the German
        // text: 100 with one text fills 100 and 10100.
        if (id >= 100)
            table.insert(id + EnglishOffset, Unescape(fields.size() > 2 ? fields[2] : fields[1]));
    }
    return table;
}

const QHash<int32_t, QString>& Table() {
    static const QHash<int32_t, QString> table = Parse();
    return table;
}

} // namespace

QString StringTableEntry(int32_t id) {
    return Table().value(id);
}

std::optional<QString> FindStringTableEntry(int32_t id) {
    const auto it = Table().constFind(id);
    return it == Table().constEnd() ? std::nullopt : std::optional(*it);
}

} // namespace resources
