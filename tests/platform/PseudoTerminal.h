#pragma once

#include <QString>

#include <string>
#include <termios.h>

// A pseudo-terminal for serial-port tests: the port opens the device end,
// the test plays the far end of the line on the controller end.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    QString DevicePath() const { return device_; }
    // The line settings of the device end, as the port set them.
    termios DeviceSettings() const;
    void Send(const std::string& bytes) const;
    // What arrived from the port, waiting up to a second for count bytes.
    std::string Receive(size_t count) const;
    // Closes the far end, as a cable pulled out.
    void HangUp();

private:
    int controller_ = -1;
    int observer_ = -1; // the device end, opened before the port makes it exclusive
    QString device_;
};
