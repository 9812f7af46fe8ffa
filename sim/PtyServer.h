#pragma once

#include "FaultInjector.h"
#include "LineAdapter.h"
#include "LineRate.h"
#include "SimFrame.h"
#include "SimLogger.h"
#include "SimReadDevice.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Loggers on a serial line: a logger with its own RS232 interface or behind an
// RS232 infrared adapter. The simulator holds the master side of a
// pseudo-terminal; the program opens the slave side as its serial port. Every
// logger on the line hears every frame; the addressed one answers, and all
// answer the search pair, one after the other. A memory read ends in silence.
namespace sim {

class PtyServer {
public:
    PtyServer(std::vector<std::shared_ptr<SimLogger>> Loggers, FaultInjector& Faults, uint32_t LineRateBps,
              LineAdapter Adapter = {});
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // A reading device on the line (before Start): it hears the text lines among the frames.
    void SetReadDevice(std::shared_ptr<SimReadDevice> Device) { readDevice_ = std::move(Device); }
    // Opens the pseudo-terminal and starts serving; false when it cannot (errno tells).
    bool Start();
    void Stop();
    const std::string& SlavePath() const { return slavePath_; }

private:
    void Serve();
    void Handle(const SimFrame& Frame);
    // Frames in the order they came, up to one that starts a memory read.
    void HandleAll(const std::vector<SimFrame>& Frames);
    void AnswerSearch(const SimFrame& Frame, const std::vector<std::shared_ptr<SimLogger>>& Listening);
    void SendReply(std::string Reply);
    // Whether a logger on the line has these ID bytes.
    bool OnLine(std::string_view IdBytes) const;
    // The reading device answers at its own pace: what it heard is queued until due.
    void HearReadDevice(std::string_view Bytes);
    void SendDueDeviceAnswers();
    // The loggers that hear the line as it is set now.
    std::vector<std::shared_ptr<SimLogger>> Listening() const;
    void SendDump(std::vector<std::string> Blocks);
    // Sleeps in slices; false when the server stops meanwhile.
    bool Pause(std::chrono::milliseconds Duration);
    void Vanish();
    void ForgetHeardWhileDumping();
    // Writes a stream whole, or up to a link drop; false when the link dropped or the server stops.
    bool WriteStream(const std::string& Bytes);

    std::vector<std::shared_ptr<SimLogger>> loggers_;
    std::shared_ptr<SimReadDevice> readDevice_;
    std::deque<TimedAnswer> deviceAnswers_;
    std::chrono::steady_clock::time_point serving_{};
    FaultInjector& faults_;
    LineRate rate_;
    LineAdapter adapter_;
    int master_ = -1;
    int slave_ = -1; // kept open, so the line stays up while the program opens and closes its side
    std::string slavePath_;
    FrameReader reader_;
    bool dumped_ = false;
    std::optional<std::chrono::steady_clock::time_point> search1_;
    std::optional<std::chrono::steady_clock::time_point> search2_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace sim
