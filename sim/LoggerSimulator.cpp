/*
 * Collects loggers and devices and, on Start, hands them to two servers: PtyServer for the serial
 * line and MediumServer for infrared. The Add calls only fill lists, and a server is built just
 * when its lists hold something. Both servers get the same faults_, so what is set through
 * Faults() reaches line and infrared alike.
 */
#include "LoggerSimulator.h"

#include "platform/IrMedium.h"

#include <cerrno>
#include <cstring>

namespace sim {

LoggerSimulator::LoggerSimulator(SimSettings Settings)
    : settings_(std::move(Settings)), faults_(settings_.Seed) {
    // Resolved here and not in Start, so MediumFolder() names the real folder right after
    // construction.
    if (settings_.MediumFolder.empty())
        settings_.MediumFolder = platform::IrMediumFolder();
}

LoggerSimulator::~LoggerSimulator() {
    Stop();
}

SimLogger& LoggerSimulator::AddLineLogger(SimLoggerSetup Setup) {
    return *lineLoggers_.emplace_back(std::make_shared<SimLogger>(std::move(Setup)));
}

SimLogger& LoggerSimulator::AddInfraredLogger(SimLoggerSetup Setup) {
    return *infraredLoggers_.emplace_back(std::make_shared<SimLogger>(std::move(Setup)));
}

SimReadDevice& LoggerSimulator::AddReadDevice(std::string DeviceID, std::vector<SimDataSet> DataSets) {
    constexpr float kReadingDevice = 24.0f;
    constexpr uint8_t kDeviceMemoryKb = 1;
    SimLoggerSetup identity;
    identity.LoggerID = std::move(DeviceID);
    identity.TypeCode = kReadingDevice;
    identity.MemorySizeKb = kDeviceMemoryKb;
    // The identity joins lineLoggers_, so a read device alone is enough to make Start open the
    // pseudo-terminal.
    AddLineLogger(std::move(identity));
    readDevice_ = std::make_shared<SimReadDevice>(std::move(DataSets), settings_.LineRateBps);
    return *readDevice_;
}

void LoggerSimulator::AddForeignDevice(uint32_t DeviceId, std::string Nickname) {
    foreignDevices_.emplace_back(DeviceId, std::move(Nickname));
}

bool LoggerSimulator::Start() {
    if (!lineLoggers_.empty()) {
        line_ = std::make_unique<PtyServer>(lineLoggers_, faults_, settings_.LineRateBps, adapter_);
        line_->SetReadDevice(readDevice_);
        if (!line_->Start()) {
            error_ = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
            return false;
        }
    }
    if (!infraredLoggers_.empty() || !foreignDevices_.empty()) {
        medium_ = std::make_unique<MediumServer>(settings_.MediumFolder, faults_, settings_.LineRateBps);
        // After the first failure the && skips the remaining calls, so errno still belongs to the
        // device that failed.
        bool placed = true;
        for (const auto& logger : infraredLoggers_)
            placed = placed && medium_->AddLogger(logger);
        for (const auto& [id, nickname] : foreignDevices_)
            placed = placed && medium_->AddForeignDevice(id, nickname);
        if (!placed) {
            error_ = "cannot put a device on the infrared medium in " + settings_.MediumFolder + ": " +
                     std::strerror(errno);
            return false;
        }
        // Comes after the last device is placed, because the accept thread builds its poll list
        // once.
        medium_->Start();
    }
    return true;
}

void LoggerSimulator::Stop() {
    // Either server is null when it had nothing to serve or Start did not get that far.
    if (line_)
        line_->Stop();
    if (medium_)
        medium_->Stop();
}

std::string LoggerSimulator::LinePath() const {
    return line_ ? line_->SlavePath() : std::string();
}

} // namespace sim
