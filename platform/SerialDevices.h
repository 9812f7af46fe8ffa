#pragma once

#include <QString>
#include <QStringList>

// The machine's serial devices, in the order that port numbers count them
// (port 1 is the first): on-board ports "ttyS*" that have hardware behind them,
// then USB serial adapters "ttyUSB*", then USB modem-class devices "ttyACM*",
// each group by number. The roots are parameters so tests can lay out a machine.
namespace platform {

QStringList SerialDevices(const QString& deviceRoot = QStringLiteral("/dev"),
                          const QString& classRoot = QStringLiteral("/sys/class/tty"));

} // namespace platform
