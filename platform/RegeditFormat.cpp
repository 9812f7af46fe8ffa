/*
 * Converts between a tree of registry keys and its REGEDIT4 text. Parsing joins continued hex
 * lines, lets each section header pick a key in the tree, and stores the values that follow it
 * there; formatting walks the map and writes each key as a section. The escaping and hex helpers
 * come in pairs, one for each direction, so a change to one side needs the matching change in the
 * other. Keys are looked up by a case-folded path, while each key keeps the path spelling it was
 * created with.
 */
#include "RegeditFormat.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// Gives the map key for a path: empty parts go and case is folded, so "\Software\\App\" and
// "software\app" both become "software\app".
QString FoldedPath(const QString& path) {
    return path.split(u'\\', Qt::SkipEmptyParts).join(u'\\').toCaseFolded();
}

QString CleanPath(const QString& path) {
    return path.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

QString Quote(const QString& text) {
    QString out = u"\""_s;
    for (QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\', out += c;
        else if (c == u'\n')
            out += u"\\n"_s;
        else if (c == u'\r')
            out += u"\\r"_s;
        else
            out += c;
    }
    return out + u'"';
}

// Reads a quoted text at pos; pos ends after the closing quote.
std::optional<QString> Unquote(const QString& line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return out;
        }
        // A backslash takes the next character with it, so an escaped quote does not end the text.
        // Any character other than n or r stands for itself.
        if (c == u'\\' && pos + 1 < line.size()) {
            QChar next = line[++pos];
            out += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

QString HexList(const QByteArray& bytes) {
    QStringList parts;
    // The cast keeps a byte such as 0xFF from being sign-extended where char is signed; it prints
    // as "ff".
    for (char b : bytes)
        parts << QString::asprintf("%02x", static_cast<unsigned char>(b));
    return parts.join(u',');
}

// One unreadable or too large part rejects the whole list; empty parts are skipped, so an empty
// text gives an empty array.
std::optional<QByteArray> ParseHexList(const QString& text) {
    QByteArray out;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        uint byte = part.trimmed().toUInt(&ok, 16);
        if (!ok || byte > 0xFF)
            return std::nullopt;
        out.append(static_cast<char>(byte));
    }
    return out;
}

QString FormatValue(const RegValue& v) {
    switch (v.kind) {
    case RegValueKind::String:
        return Quote(v.text);
    case RegValueKind::DWord:
        return QString::asprintf("dword:%08x", v.number);
    case RegValueKind::Binary:
        return u"hex:"_s + HexList(v.bytes);
    case RegValueKind::ExpandString:
        // Expandable text is stored as UTF-8 bytes with a closing zero, so "AB" becomes
        // hex(2):41,42,00; ParseValue takes one zero off again.
        return u"hex(2):"_s + HexList(v.text.toUtf8() + QByteArray(1, '\0'));
    }
    return {};
}

std::optional<RegValue> ParseValue(const QString& text) {
    if (text.startsWith(u'"')) {
        qsizetype pos = 0;
        auto s = Unquote(text, pos);
        return s ? std::optional(RegValue::String(*s)) : std::nullopt;
    }
    if (text.startsWith(u"dword:")) {
        bool ok = false;
        uint32_t n = text.mid(6).trimmed().toUInt(&ok, 16);
        return ok ? std::optional(RegValue::DWord(n)) : std::nullopt;
    }
    if (text.startsWith(u"hex(2):")) {
        auto bytes = ParseHexList(text.mid(7));
        if (!bytes)
            return std::nullopt;
        if (bytes->endsWith('\0'))
            bytes->chop(1);
        return RegValue::ExpandString(QString::fromUtf8(*bytes));
    }
    if (text.startsWith(u"hex:")) {
        auto bytes = ParseHexList(text.mid(4));
        return bytes ? std::optional(RegValue::Binary(*bytes)) : std::nullopt;
    }
    return std::nullopt;
}

// Joins the lines that regedit continues with a trailing backslash (long hex lists).
QStringList LogicalLines(const QString& text) {
    QStringList lines;
    QString pending;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        pending += pending.isEmpty() ? line : line.trimmed();
        if (pending.contains(u"=hex") && pending.endsWith(u'\\')) {
            pending.chop(1);
            continue;
        }
        lines << pending;
        pending.clear();
    }
    if (!pending.isEmpty())
        lines << pending;
    return lines;
}

} // namespace

const RegValue* RegKey::find(const QString& name) const {
    for (const auto& [n, v] : values)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

void RegKey::set(const QString& name, const RegValue& value) {
    for (auto& [n, v] : values)
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            // The name keeps its first spelling; only the value changes.
            v = value;
            return;
        }
    values.emplace_back(name, value);
}

bool RegKey::erase(const QString& name) {
    return std::erase_if(values,
                         [&](const auto& e) { return e.first.compare(name, Qt::CaseInsensitive) == 0; }) > 0;
}

const RegKey* RegTree::find(const QString& path) const {
    auto it = keys_.find(FoldedPath(path));
    return it == keys_.end() ? nullptr : &it->second;
}

bool RegTree::eraseTree(const QString& path) {
    const QString folded = FoldedPath(path);
    if (folded.isEmpty() || !keys_.contains(folded))
        return false;
    // The trailing backslash keeps siblings out: erasing "a\b" takes "a\b\c" but leaves "a\bc".
    const QString prefix = folded + u'\\';
    std::erase_if(keys_, [&](const auto& entry) { return entry.first == folded || entry.first.startsWith(prefix); });
    return true;
}

RegKey& RegTree::create(const QString& path) {
    const QStringList parts = CleanPath(path).split(u'\\', Qt::SkipEmptyParts);
    RegKey* key = nullptr;
    // "Software\App" makes or finds "Software" first, then "Software\App"; key ends at the deepest
    // one. An existing entry keeps its path spelling.
    for (qsizetype i = 1; i <= parts.size(); ++i) {
        QString sub = parts.mid(0, i).join(u'\\');
        auto [it, added] = keys_.try_emplace(sub.toCaseFolded());
        if (added)
            it->second.path = sub;
        key = &it->second;
    }
    if (!key) { // the root itself: its default values live under an empty path
        auto [it, added] = keys_.try_emplace(QString());
        key = &it->second;
    }
    return *key;
}

QString FormatRegedit(const RegTree& tree, const QString& rootName) {
    QString out = u"REGEDIT4\n"_s;
    // Map order puts a parent before its subkeys, since its folded path is a prefix of theirs.
    for (const auto& [folded, key] : tree.keys()) {
        out += u"\n["_s + rootName + (key.path.isEmpty() ? QString() : u"\\"_s + key.path) + u"]\n"_s;
        for (const auto& [name, value] : key.values)
            out += (name.isEmpty() ? u"@"_s : Quote(name)) + u'=' + FormatValue(value) + u'\n';
    }
    return out;
}

RegTree ParseRegedit(const QString& text, const QString& rootName) {
    RegTree tree;
    RegKey* current = nullptr;
    for (const QString& raw : LogicalLines(text)) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString path = line.mid(1, line.size() - 2);
            // A section of another root leaves no current key, so its values are skipped until the
            // next matching header.
            current = nullptr;
            if (path.compare(rootName, Qt::CaseInsensitive) == 0)
                current = &tree.create(QString());
            else if (path.startsWith(rootName + u'\\', Qt::CaseInsensitive))
                current = &tree.create(path.mid(rootName.size() + 1));
            continue;
        }
        if (!current)
            continue;
        QString name;
        qsizetype pos = 0;
        if (line.startsWith(u'@')) {
            pos = 1;
        } else if (auto n = Unquote(line, pos)) {
            name = *n;
        } else {
            continue;
        }
        if (pos >= line.size() || line[pos] != u'=')
            continue;
        if (auto value = ParseValue(line.mid(pos + 1).trimmed()))
            current->set(name, *value);
    }
    return tree;
}

} // namespace platform
