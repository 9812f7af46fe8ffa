/*
 * Models how the adapter on a serial line limits the loggers behind it, by comparing line rates or
 * by waiting before an answer.
 */
#include "LineAdapter.h"

#include <termios.h>

#include <array>
#include <thread>
#include <utility>

namespace sim {
namespace {

// The B constants need not equal the rates they name, so LineBaud translates through this table; a
// speed not listed here reads as 0.
constexpr std::array<std::pair<speed_t, uint32_t>, 8> kRates{{
    {B1200, 1200},
    {B2400, 2400},
    {B4800, 4800},
    {B9600, 9600},
    {B19200, 19200},
    {B38400, 38400},
    {B57600, 57600},
    {B115200, 115200},
}};

} // namespace

uint32_t LineAdapter::BaudOf(const SimLogger& Logger) const {
    const auto rate = BaudByLogger.find(Logger.LoggerID());
    return rate == BaudByLogger.end() ? kDefaultBaud : rate->second;
}

bool LineAdapter::Hears(const SimLogger& Logger, int LineFd) const {
    // The descriptor is queried for the USB infrared kind only. An unreadable rate is 0, which
    // does not match the default.
    return Kind != LineAdapterKind::UsbInfrared || LineBaud(LineFd) == BaudOf(Logger);
}

void LineAdapter::AwaitTurn() const {
    if (Kind == LineAdapterKind::Rs485)
        std::this_thread::sleep_for(BusTurnaround);
}

uint32_t LineBaud(int Fd) {
    termios settings{};
    if (::tcgetattr(Fd, &settings) != 0)
        return 0;
    const speed_t speed = ::cfgetospeed(&settings);
    for (const auto& [code, baud] : kRates)
        if (code == speed)
            return baud;
    return 0;
}

} // namespace sim
