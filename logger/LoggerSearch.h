#pragma once

#include <QString>

class clsLogger;

namespace logger {

// Asks the loggers in range to identify themselves ("LgCo" and the number
// wanted, or "LgID" and one logger's ID) and enters or refreshes their
// records. True when at least one identity record came back; Failed comes
// back True when a logger that answered was not identified or the search
// broke off on an error.
bool ScanLoggers(clsLogger& Logger, const QString& SearchText, bool& Failed);

} // namespace logger
