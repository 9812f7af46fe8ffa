#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The two progress events that every layer raises and relays unchanged, as
// plain callbacks: an unset callback means nobody listens.
namespace comm {

// Loggers found so far by the running search.
using ChangeGetLoggerArrayCountEvent = std::function<void(int16_t Count)>;
// Progress of the running command: Text the logger ID (empty during a serial
// search), Status the command index or a status code, Percent 0 to 100.
using ChangeWorkStatusEvent = std::function<void(const QString& Text, int32_t Status, uint8_t Percent)>;

inline void Raise(const ChangeGetLoggerArrayCountEvent& Event, int16_t Count) {
    if (Event)
        Event(Count);
}

inline void Raise(const ChangeWorkStatusEvent& Event, const QString& Text, int32_t Status, uint8_t Percent) {
    if (Event)
        Event(Text, Status, Percent);
}

} // namespace comm
