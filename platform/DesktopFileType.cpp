/*
 * Registers a file type by writing two files named from the same cleaned type name: a desktop
 * entry whose Exec line opens files with the program, and a MIME package with one glob per
 * extension. The MIME type links the two, so both must take it from the same TypeId. The command
 * passes through two layers, quoting for the command line and then escaping for the entry file;
 * reading undoes only the second, so it comes back still quoted. Writing ends with the desktop's
 * cache tools.
 */
#include "DesktopFileType.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace platform {

namespace {

constexpr int kCacheToolTimeoutMs = 10000;

// The type's name as one safe file name: it names the entry and the package.
QString TypeId(const QString& fileType) {
    QString id;
    for (const QChar c : fileType.toLower()) {
        // Other characters, slashes included, become a dash, so the name cannot leave its folder:
        // "My Log/2" gives "my-log-2".
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_' ||
                           c == u'+' || c == u'-';
        id += plain ? c : QChar(u'-');
    }
    return id;
}

QString MimeType(const QString& fileType) {
    return QStringLiteral("application/x-") + TypeId(fileType);
}

QString DataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString EntryPath(const QString& fileType) {
    return DataHome() + QStringLiteral("/applications/") + TypeId(fileType) + QStringLiteral(".desktop");
}

QString PackagePath(const QString& fileType) {
    return DataHome() + QStringLiteral("/mime/packages/") + TypeId(fileType) + QStringLiteral(".xml");
}

// A desktop entry's string value: backslash and the control characters escaped.
QString EscapeValue(const QString& text) {
    QString out;
    for (const QChar c : text) {
        // The backslash must be escaped as well, or a literal backslash followed by n would read
        // back as a line break.
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString UnescapeValue(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone backslash at the end has nothing to escape and is kept as it is.
        if (text[i] != u'\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        // Reads \s too, which EscapeValue does not write; an unknown escape yields the character
        // itself, which also turns a doubled backslash into one.
        out += next == u'n'   ? QChar(u'\n')
               : next == u'r' ? QChar(u'\r')
               : next == u't' ? QChar(u'\t')
               : next == u's' ? QChar(u' ')
                              : next;
    }
    return out;
}

// The program as the one quoted argument of the open command, so no character
// of its path can add an argument or reach a shell; the file follows as %f.
QString OpenCommand(const QString& appExe) {
    QString quoted;
    for (const QChar c : appExe) {
        // These four keep a special meaning inside double quotes, so they get a backslash; a
        // percent sign is doubled because it would start a field code like %f. The path
        // /opt/a$b/50% becomes "/opt/a\$b/50%%" %f.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c == u'%' ? QStringLiteral("%%") : QString(c);
    }
    return u'"' + quoted + QStringLiteral("\" %f");
}

QByteArray EntryText(const QString& fileType, const QString& appExe, const QString& icon) {
    // The command is escaped again as an entry value, so the backslash put before a $ is stored
    // doubled and UnescapeValue reduces it to one.
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + EscapeValue(fileType) +
                         QStringLiteral("\nExec=") + EscapeValue(OpenCommand(appExe)) +
                         QStringLiteral("\nIcon=") + EscapeValue(icon) + QStringLiteral("\nMimeType=") +
                         MimeType(fileType) + QStringLiteral(";\nNoDisplay=true\n");
    return text.toUtf8();
}

QByteArray PackageText(const QString& fileType, const QStringList& extensions) {
    QByteArray xml;
    QXmlStreamWriter out(&xml);
    out.setAutoFormatting(true);
    out.writeStartDocument();
    out.writeStartElement(QStringLiteral("mime-info"));
    out.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    out.writeStartElement(QStringLiteral("mime-type"));
    out.writeAttribute(QStringLiteral("type"), MimeType(fileType));
    out.writeTextElement(QStringLiteral("comment"), fileType);
    for (const QString& extension : extensions) {
        // Extensions are expected without the dot: mv2 gives the pattern *.mv2.
        out.writeEmptyElement(QStringLiteral("glob"));
        out.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + extension);
    }
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndDocument();
    return xml;
}

void RunCacheTool(const QString& tool, const QString& folder) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        return;
    QProcess process;
    process.start(path, {folder});
    // The exit code is not looked at. A tool still running after the wait is killed when process
    // is destroyed.
    process.waitForFinished(kCacheToolTimeoutMs);
}

bool WriteWithFolder(const QString& path, const QByteArray& content) {
    return QDir().mkpath(QFileInfo(path).absolutePath()) && WriteFileAtomically(path, content);
}

} // namespace

DesktopFileTypeEntry ReadDesktopFileType(const QString& fileType) {
    DesktopFileTypeEntry entry;
    QFile file(EntryPath(fileType));
    if (!file.open(QIODevice::ReadOnly))
        return entry;
    bool inEntry = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Keys count only inside the main group, so an Exec in a later action group does not
        // replace the command.
        if (line.startsWith(u'['))
            inEntry = line.trimmed() == QStringLiteral("[Desktop Entry]");
        // The first equals sign splits the line; later ones stay in the value.
        const qsizetype equals = line.indexOf(u'=');
        if (!inEntry || equals < 0)
            continue;
        // The key is compared whole, so a localized one such as Icon[de] is passed over.
        const QString key = line.left(equals).trimmed();
        const QString value = UnescapeValue(line.mid(equals + 1).trimmed());
        if (key == QStringLiteral("Exec"))
            entry.Command = value;
        else if (key == QStringLiteral("Icon"))
            entry.Icon = value;
    }
    return entry;
}

bool WriteDesktopFileType(const QString& fileType, const QString& appExe, const QString& icon,
                          const QStringList& extensions) {
    // An empty type name would give the bare file names ".desktop" and ".xml".
    if (TypeId(fileType).isEmpty())
        return false;
    // Stops at the first failure, so after false the entry may already be written while the
    // package is not.
    if (!WriteWithFolder(EntryPath(fileType), EntryText(fileType, appExe, icon)) ||
        !WriteWithFolder(PackagePath(fileType), PackageText(fileType, extensions)))
        return false;
    // The tools scan these folders, so they run after both files are written; their outcome does
    // not change the result.
    RunCacheTool(QStringLiteral("update-mime-database"), DataHome() + QStringLiteral("/mime"));
    RunCacheTool(QStringLiteral("update-desktop-database"), DataHome() + QStringLiteral("/applications"));
    return true;
}

QString ProgramIconPath(const QString& appExe, int index) {
    // For /opt/prog and index 2 this is /opt/prog-2.png.
    return appExe + u'-' + QString::number(index) + QStringLiteral(".png");
}

} // namespace platform
