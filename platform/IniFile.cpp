/*
 * Reads and changes single entries of an INI file as a list of text lines. Each call loads the
 * whole file afresh, narrows it to the line range of one section and looks for the entry only
 * there; nothing is kept between calls. A write alters or adds lines in that list and hands the
 * complete text to WriteFileAtomically, so comments and foreign sections pass through.
 */
#include "IniFile.h"

#include "AtomicFile.h"

#include <QFile>
#include <QStringList>

namespace platform {
namespace {

// Takes both LF and CRLF endings. The empty piece after a final newline is dropped, or every
// rewrite would add a blank line: "a\r\nb\r\n" splits into "a", "b", "" and yields two lines.
QStringList ReadLines(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<QString> SectionName(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return std::nullopt;
}

// Spaces around the key don't count, so "Baud = 9600" matches "baud". A line that starts with "="
// has no key and matches nothing.
bool IsEntry(const QString& line, const QString& entry) {
    const qsizetype eq = line.indexOf(u'=');
    return eq > 0 && line.left(eq).trimmed().compare(entry, Qt::CaseInsensitive) == 0;
}

// Index range [first, end) of the lines inside the section, or nullopt.
std::optional<std::pair<qsizetype, qsizetype>> FindSection(const QStringList& lines, const QString& section) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto name = SectionName(lines[i]);
        // The first section of that name wins; a later duplicate is not reached.
        if (!name || name->compare(section, Qt::CaseInsensitive) != 0)
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !SectionName(lines[end]))
            ++end;
        return std::pair{i + 1, end};
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> IniRead(const QString& fileName, const QString& section, const QString& entry) {
    const QStringList lines = ReadLines(fileName);
    const auto range = FindSection(lines, section);
    if (!range)
        return std::nullopt;
    for (qsizetype i = range->first; i < range->second; ++i) {
        if (!IsEntry(lines[i], entry))
            continue;
        // Cuts at the first "=", so "a=b=c" gives "b=c". The size test below keeps a lone quote
        // from serving as both the opening and the closing one.
        QString value = lines[i].mid(lines[i].indexOf(u'=') + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

bool IniWrite(const QString& fileName, const QString& section, const QString& entry, const QString& value) {
    QStringList lines = ReadLines(fileName);
    const QString line = entry + u'=' + value;
    if (const auto range = FindSection(lines, section)) {
        // Where a new entry would go; -1 marks that an existing line was replaced.
        qsizetype at = range->second;
        for (qsizetype i = range->first; i < range->second; ++i)
            if (IsEntry(lines[i], entry)) {
                lines[i] = line;
                at = -1;
                break;
            }
        if (at >= 0) {
            // Steps back over blank lines so that the entry joins its section. With "[A]", "x=1",
            // "", "[B]" the range is [1, 3), the position moves from 3 to 2, and the blank line
            // still separates the sections.
            while (at > range->first && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, line);
        }
    } else {
        lines << u'[' + section + u']' << line;
    }
    return WriteFileAtomically(fileName,
                               (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

} // namespace platform
