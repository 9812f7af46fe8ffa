#pragma once

#include <termios.h>

#include <cstdint>
#include <optional>

namespace platform {

// The termios speed code of a baud rate; nullopt for a rate the driver does not offer.
std::optional<speed_t> BaudRateCode(int32_t baud);

} // namespace platform
