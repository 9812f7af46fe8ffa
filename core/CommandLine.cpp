/*
 * Turns the program's arguments into one text, extracts a file name from such a text and hands it
 * to a callback if the file exists.
 */
#include "CommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

QString CommandLineText() {
    // Needs the application object to exist; mid(1) drops the program's own name.
    return QCoreApplication::arguments().mid(1).join(u' ');
}

QString HandOverFileName(const QString& commandLine) {
    QString name = commandLine;
    while (name.startsWith(u' '))
        name.remove(0, 1);
    while (name.endsWith(u' '))
        name.chop(1);
    // Quotes go after the trimming, so blanks inside them survive.
    return name.remove(u'"');
}

bool OpenHandedOverFile(const QString& commandLine, const std::function<void(const QString&)>& FileOpen) {
    const QString name = HandOverFileName(commandLine);
    if (name.isEmpty() || !QFileInfo(name).isFile())
        return false;
    FileOpen(name);
    return true;
}
