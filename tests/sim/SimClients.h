#pragma once

#include "platform/IrMedium.h"

#include <chrono>
#include <string>
#include <string_view>

// The program's side of the simulator's lines, as plain as a test can have it:
// the slave side of the pseudo-terminal in raw mode, and a connection on the medium.
class PtyLine {
public:
    explicit PtyLine(const std::string& path);
    ~PtyLine();
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    void Write(std::string_view bytes);
    // Reads until Count bytes arrived or Timeout passed.
    std::string Read(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(3));
    // Reads until the line has been silent for Silence.
    std::string ReadUntilSilence(std::chrono::milliseconds silence = std::chrono::milliseconds(300));

private:
    int fd_ = -1;
};

// One exchange in IrDA framing: a zero byte before the frame, the reply behind the leading byte.
std::string Exchange(platform::IrConnection& connection, std::string_view frame);
