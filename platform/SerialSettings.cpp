/*
 * Turns a comma-separated line settings text into a settings value, or nullopt as soon as one part
 * does not fit. The four fields are split and converted first, and the ranges are checked
 * afterwards on the converted numbers.
 */
#include "SerialSettings.h"

#include "SerialBaudRates.h"

#include <QStringList>

namespace platform {
namespace {

std::optional<SerialParity> ParseParity(const QString& field) {
    if (field.size() != 1)
        return std::nullopt;
    switch (field[0].toLower().unicode()) {
    case u'n':
        return SerialParity::None;
    case u'e':
        return SerialParity::Even;
    case u'o':
        return SerialParity::Odd;
    case u'm':
        return SerialParity::Mark;
    case u's':
        return SerialParity::Space;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<SerialLineSettings> ParseSerialSettings(const QString& text) {
    const QStringList fields = text.split(u',');
    if (fields.size() != 4)
        return std::nullopt;
    bool baudOk = false;
    bool dataOk = false;
    bool stopOk = false;
    SerialLineSettings settings;
    settings.baud = fields[0].trimmed().toInt(&baudOk);
    settings.dataBits = fields[2].trimmed().toInt(&dataOk);
    settings.stopBits = fields[3].trimmed().toInt(&stopOk);
    const auto parity = ParseParity(fields[1].trimmed());
    // A failed toInt yields 0, so the flags decide, not the values. "9600,n,8,1.5" ends here
    // because 1.5 is no integer, and a well-formed rate without a driver code ends here too.
    if (!baudOk || !dataOk || !stopOk || !parity || !BaudRateCode(settings.baud))
        return std::nullopt;
    if (settings.dataBits < 5 || settings.dataBits > 8 || (settings.stopBits != 1 && settings.stopBits != 2))
        return std::nullopt;
    settings.parity = *parity;
    return settings;
}

} // namespace platform
