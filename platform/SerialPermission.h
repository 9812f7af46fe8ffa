#pragma once

#include <QString>

namespace platform {

// The group that owns a serial device (the user must belong to it to open
// the device); "" when the device or its group cannot be found.
QString SerialDeviceGroup(const QString& device);

} // namespace platform
