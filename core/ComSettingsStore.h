#pragma once

// ComSettings in the registry under RegistryBase\Com. The stored transport
// type is kept (0 to 4; anything else, and a first start, give the IrDA
// library, type 4): real adapters sit on serial ports, while type 4 reaches
// only the infrared medium. "Device" keeps the device path that stands in for
// the port number ("" for none); it goes to and comes from mscComm().
// An unexpected error while loading shows the error box and ends the program.
void LoadComSettings();
void SaveComSettings();
