#pragma once

#include <QString>

// The program's folder in the user's runtime folder ($XDG_RUNTIME_DIR/morvale),
// created with owner-only access. "" when it cannot be made, or when what is
// there is not a folder of this user with owner-only access: nothing of the
// hand-over is then put where another user could reach it.
namespace platform {

QString PrivateRuntimeFolder();

} // namespace platform
