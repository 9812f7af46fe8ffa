#pragma once

#include <QString>

namespace platform {

// Writes the folder's entries to the disk. A file renamed into place survives a
// power cut only once its folder did too. False, with errno set, when the
// folder could not be synced; a file system that cannot sync folders counts as
// synced.
bool SyncFolder(const QString& folder);

} // namespace platform
