#pragma once

#include "SimLogger.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

// What stands between the serial line and the loggers on it: nothing (a logger
// with its own RS232 interface, or the RS232 infrared adapter, which passes
// every byte), the RS485 adapter, whose bus lets the loggers answer one after
// the other, or the USB infrared adapter, behind which a logger hears and
// answers only at its own line rate. The rate is read from the line settings
// of the pseudo-terminal; its data-terminal-ready line cannot be seen there.
namespace sim {

enum class LineAdapterKind { Direct, Rs485, UsbInfrared };

struct LineAdapter {
    LineAdapterKind Kind = LineAdapterKind::Direct;
    // USB infrared adapter: the rate each logger (by ID) answers at; others kDefaultBaud.
    std::map<std::string, uint32_t> BaudByLogger;
    // RS485 bus: the quiet time before a logger takes its turn to answer.
    std::chrono::milliseconds BusTurnaround{5};

    static constexpr uint32_t kDefaultBaud = 9600;

    uint32_t BaudOf(const SimLogger& Logger) const;
    // Whether the logger hears what the line carries now.
    bool Hears(const SimLogger& Logger, int LineFd) const;
    // Before each answer: the RS485 bus's turn.
    void AwaitTurn() const;
};

// The line rate a terminal is set to; 0 when it cannot be read.
uint32_t LineBaud(int Fd);

} // namespace sim
