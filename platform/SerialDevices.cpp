#include "SerialDevices.h"

#include <QDir>
#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// The kernel makes every possible on-board port node; only those whose UART
// type is known have hardware behind them.
bool HasUart(const QString& classRoot, const QString& name) {
    QFile type(classRoot + u'/' + name + u"/type"_s);
    if (!type.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const int code = QString::fromLatin1(type.readAll()).trimmed().toInt(&ok);
    return ok && code != 0;
}

QStringList NumberedDevices(const QString& deviceRoot, const QString& prefix) {
    QStringList names =
        QDir(deviceRoot).entryList({prefix + u'*'}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    // Keep only prefix + digits, sorted by number so ttyS10 follows ttyS9.
    names.removeIf([&](const QString& name) {
        bool ok = false;
        name.mid(prefix.size()).toUInt(&ok);
        return !ok;
    });
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        return a.mid(prefix.size()).toUInt() < b.mid(prefix.size()).toUInt();
    });
    return names;
}

} // namespace

QStringList SerialDevices(const QString& deviceRoot, const QString& classRoot) {
    QStringList devices;
    for (const QString& name : NumberedDevices(deviceRoot, u"ttyS"_s))
        if (HasUart(classRoot, name))
            devices << deviceRoot + u'/' + name;
    for (const QString& prefix : {u"ttyUSB"_s, u"ttyACM"_s})
        for (const QString& name : NumberedDevices(deviceRoot, prefix))
            devices << deviceRoot + u'/' + name;
    return devices;
}

} // namespace platform
