#pragma once

#include <QString>

#include <cstdint>

class clsCommun;

// The additional information a logger keeps: up to 128 bytes in 16-byte
// chunks, ended by a zero byte.
namespace logger {

// The text stored in the logger; empty when there is none or the logger keeps none.
QString ReadExtraInfo(clsCommun& Commun, int16_t Index);
// True when every chunk was acknowledged; texts of up to 127 characters fit.
bool WriteExtraInfo(clsCommun& Commun, int16_t Index, const QString& Text);

} // namespace logger
