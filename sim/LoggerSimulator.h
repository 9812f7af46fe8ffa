#pragma once

#include "FaultInjector.h"
#include "MediumServer.h"
#include "PtyServer.h"
#include "SimLogger.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Simulated loggers for tests and for trying the program without a logger:
// loggers on a serial line (a pseudo-terminal) and loggers in infrared range
// (the infrared medium), with faults on demand. Add the loggers and devices,
// then Start; Stop (or the destructor) takes them out of range.
namespace sim {

struct SimSettings {
    uint32_t LineRateBps = 0; // 0: as fast as the line takes it
    uint32_t Seed = 1;
    std::string MediumFolder; // empty: the medium folder of this user
};

class LoggerSimulator {
public:
    explicit LoggerSimulator(SimSettings Settings = {});
    ~LoggerSimulator();
    LoggerSimulator(const LoggerSimulator&) = delete;
    LoggerSimulator& operator=(const LoggerSimulator&) = delete;

    SimLogger& AddLineLogger(SimLoggerSetup Setup);
    // What stands between the serial line and its loggers (before Start).
    void SetLineAdapter(LineAdapter Adapter) { adapter_ = std::move(Adapter); }
    SimLogger& AddInfraredLogger(SimLoggerSetup Setup);
    // A reading device on the serial line: it answers the search as a logger of
    // type 24 with DeviceID and serves its data sets over its text protocol.
    SimReadDevice& AddReadDevice(std::string DeviceID, std::vector<SimDataSet> DataSets);
    void AddForeignDevice(uint32_t DeviceId, std::string Nickname);

    // False with Error set when a line or a device cannot be served.
    bool Start();
    void Stop();
    const std::string& Error() const { return error_; }

    FaultInjector& Faults() { return faults_; }
    // The slave side of the pseudo-terminal ("" without line loggers).
    std::string LinePath() const;
    std::string MediumFolder() const { return settings_.MediumFolder; }
    static uint32_t DeviceIdOf(const SimLogger& Logger) { return MediumServer::DeviceIdOf(Logger); }

private:
    SimSettings settings_;
    LineAdapter adapter_;
    FaultInjector faults_;
    std::vector<std::shared_ptr<SimLogger>> lineLoggers_;
    std::vector<std::shared_ptr<SimLogger>> infraredLoggers_;
    std::shared_ptr<SimReadDevice> readDevice_;
    std::vector<std::pair<uint32_t, std::string>> foreignDevices_;
    std::unique_ptr<PtyServer> line_;
    std::unique_ptr<MediumServer> medium_;
    std::string error_;
};

} // namespace sim
