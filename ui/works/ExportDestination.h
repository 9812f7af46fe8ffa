#pragma once

#include <QIODevice>
#include <QString>

#include <functional>
#include <string_view>

// The destination of an export: the checks before anything is written and the
// write itself, which leaves the whole file or none. The export dialog checks
// its destination with the same rules.
namespace ExportDestination {

// Whether destination names the source file: the two strings are equal or,
// where both exist, they are one file (a symbolic link, a relative form or a
// hard link is caught); a destination not yet there by its absolute, cleaned
// path. Letter case counts, as it names another file.
bool NamesFile(const QString& destination, const QString& source);

// A name the program opens as a measurement file (mv2 or mvl in any letter
// case). An existing one is never replaced by an export.
bool IsMeasurementFile(const QString& path);

enum class Outcome { Done, NameTaken };

// Before writing: NameTaken for an existing measurement file. An existing
// destination without a write bit in its mode stays as it is, and a missing
// folder is made when its parent exists; throws RuntimeError otherwise.
Outcome Prepare(const QString& destination);

// Writes what produce writes as the whole destination, through a temporary
// file beside it that is renamed into place only once complete; an exception
// from produce or a failing write (thrown as RuntimeError) leaves the earlier
// destination whole and no temporary file. A measurement-file name is never
// replaced: NameTaken when a file of that name appeared meanwhile.
Outcome Write(const QString& destination, const std::function<void(QIODevice&)>& produce);

// Writes bytes to out; a failing write throws RuntimeError.
void WriteAll(QIODevice& out, std::string_view bytes);

// Refuses a measurement file that Prepare or Write found in the way, in the language in use.
void ShowNameTaken(const QString& destination);

} // namespace ExportDestination
