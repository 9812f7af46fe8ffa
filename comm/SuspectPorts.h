#pragma once

#include <QString>

// The port devices on which a dump did not end cleanly (the read-out did not
// accept it, or a cancel or a time-out ended it): its logger may still be
// sending, so the next dump request there waits for a quiet line first. Kept
// once for the whole process, since every owner makes its own transports and
// the port is closed and reopened between them.
namespace comm {

void MarkPortSuspect(const QString& Device);
void ClearPortSuspect(const QString& Device);
bool PortSuspect(const QString& Device);

} // namespace comm
