#pragma once

#include <QString>

#include <functional>

// The program's arguments as one text, joined by one blank, double quotes kept.
QString CommandLineText();

// The file a handed-over command line names: without leading and trailing
// blanks and without any double quote.
QString HandOverFileName(const QString& commandLine);

// What the running instance does with a second start's command line: it opens
// the named file as a measurement file, but only an existing regular file;
// anything else (nothing named, a folder, a device, a missing file) is ignored.
// Returns whether it opened one.
bool OpenHandedOverFile(const QString& commandLine, const std::function<void(const QString&)>& FileOpen);
