#pragma once

#include "platform/SerialPort.h"

// The program's one serial port, the serial control of the original's main
// window, shared by the port settings, the serial transports and the reading device.
platform::SerialPort& mscComm();
