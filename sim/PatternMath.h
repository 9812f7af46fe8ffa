#pragma once

#include <QDateTime>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>

// The shapes that the built-in recordings are drawn from, and their bytes.
namespace sim {

inline double HoursSinceStart(std::size_t k, uint32_t interval) {
    return static_cast<double>(k) * interval / 3600.0;
}

inline double HourOfDay(const QDateTime& start, std::size_t k, uint32_t interval) {
    return std::fmod(start.time().msecsSinceStartOfDay() / 3'600'000.0 + HoursSinceStart(k, interval), 24.0);
}

// Reproducible noise of sample k in -1 ... 1, one stream per salt.
inline double Noise(std::size_t k, uint32_t salt) {
    const uint32_t hash = (static_cast<uint32_t>(k) + salt * 0x9E3779B9u) * 2654435761u;
    return static_cast<double>(hash >> 16) / 32767.5 - 1.0;
}

inline double Wave(double hours, double period, double phase = 0.0) {
    return std::sin(2 * std::numbers::pi * (hours - phase) / period);
}

inline void Put(std::string& memory, std::size_t offset, const std::string& bytes) {
    memory.replace(offset, bytes.size(), bytes);
}

inline std::string Big16(int value) {
    return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

inline std::string Big32(uint32_t value) {
    return Big16(static_cast<int>(value >> 16)) + Big16(static_cast<int>(value & 0xFFFF));
}

// A 16-bit count whose bytes are not the marker.
inline int CountBeside(int count, uint8_t marker) {
    while ((count >> 8) == marker || (count & 0xFF) == marker)
        ++count;
    return count;
}

} // namespace sim
