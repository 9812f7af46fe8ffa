#pragma once

#include "irda/HostCallbacks.h"
#include "sim/LoggerSimulator.h"
#include "tests/platform/IrMediumFixture.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// What the libraries showed the host: the progress steps and the event
// dispatches of their waits, with a hook a test uses as its "Cancel button".
struct ProgressStep {
    IrdaWindow Window;
    int32_t Position;
    int32_t Range;
    // The position on a bar of 0 to 100, as a host computes it.
    int32_t Percent() const { return Range > 0 ? Position * 100 / Range : -1; }
};

class RecordingHost {
public:
    static std::vector<ProgressStep> Steps;
    static std::function<void()> OnEvents;
    static void Progress(IrdaWindow Window, int32_t Position, int32_t Range) {
        Steps.push_back({Window, Position, Range});
    }
    static void Events() {
        if (OnEvents)
            OnEvents();
    }
    static void Reset() {
        Steps.clear();
        OnEvents = nullptr;
    }
};

// The test-only time scale of the libraries for one test.
class ScopedTimeScale {
public:
    explicit ScopedTimeScale(double scale) : scale_(scale) {
        ::setenv("MORVALE_IRDA_TIME_SCALE", std::to_string(scale).c_str(), 1);
    }
    ~ScopedTimeScale() { ::unsetenv("MORVALE_IRDA_TIME_SCALE"); }
    ScopedTimeScale(const ScopedTimeScale&) = delete;
    ScopedTimeScale& operator=(const ScopedTimeScale&) = delete;

    // A nominal time of the libraries in real time.
    std::chrono::microseconds Real(std::chrono::milliseconds nominal) const {
        return std::chrono::microseconds(
            static_cast<int64_t>(static_cast<double>(nominal.count()) * 1000.0 * scale_));
    }

private:
    double scale_;
};

// Everything the simulator's loggers sent in answer to the memory read: the
// blocks, then the end pattern.
std::string ExpectedDump(sim::SimLogger& logger);
std::string ReadWholeFile(const std::string& path);
// A frame of the wire protocol for a test, built by the communication layer.
std::string Frame(const std::string& loggerId, uint8_t code);
// Waits (up to a second) until the logger's last received command has the name.
bool LastCommandBecomes(const sim::SimLogger& logger, const std::string& name);
int CountReceived(const sim::SimLogger& logger, const std::string& name);
