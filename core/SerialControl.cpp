/*
 * Creates the port at the first call and keeps it.
 */
#include "SerialControl.h"

platform::SerialPort& mscComm() {
    static platform::SerialPort port;
    return port;
}
