/*
 * Looks a baud rate up in a fixed table of termios speed codes.
 */
#include "SerialBaudRates.h"

#include <array>
#include <utility>

namespace platform {

std::optional<speed_t> BaudRateCode(int32_t baud) {
    // The codes need not equal the rates, so they are listed in pairs. Only an exact match counts:
    // 9600 gives B9600, 9601 gives nullopt.
    static constexpr std::array<std::pair<int32_t, speed_t>, 18> kRates{{
        {110, B110},
        {300, B300},
        {600, B600},
        {1200, B1200},
        {2400, B2400},
        {4800, B4800},
        {9600, B9600},
        {19200, B19200},
        {38400, B38400},
        {57600, B57600},
        {115200, B115200},
        {230400, B230400},
        {460800, B460800},
        {500000, B500000},
        {576000, B576000},
        {921600, B921600},
        {1000000, B1000000},
        {2000000, B2000000},
    }};
    for (const auto& [rate, code] : kRates)
        if (rate == baud)
            return code;
    return std::nullopt;
}

} // namespace platform
