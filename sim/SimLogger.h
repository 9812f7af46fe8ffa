#pragma once

#include "Recording.h"
#include "SimFrame.h"
#include "comm/IdentityRecord.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// One simulated logger: its identity, memory, status and what it received.
// Thread-safe: the servers answer on their threads while a test looks on.
namespace sim {

struct SimLoggerSetup {
    std::string LoggerID; // six hex digits
    float TypeCode = 4.1f;
    uint8_t MemorySizeKb = 32;
    uint8_t EndMarkerByte = 0xFF;
    bool SwitchedOff = false;
    uint32_t IntervalSeconds = 300;
    uint8_t StatusFlags = 0;
    uint8_t Battery = 90;
    int32_t Current = 0;               // the sensor current that a 5.3 status reports
    uint32_t Pulses = 0;               // the distance sensor's count that a 9.0 live reply gives
    std::string Image;                 // memory from address 0; the rest is erased (FF)
    std::size_t BlocksAfterMarker = 0; // the memory read sends on past the marker's block
};

struct ReceivedCommand {
    std::string Name; // the command's name, "" for a code the logger does not know
    uint8_t Code = 0;
    std::string Params; // raw bytes
    std::string Frame;
};

struct MemoryWrite {
    std::size_t Address = 0;
    std::string Bytes;
};

class SimLogger {
public:
    explicit SimLogger(SimLoggerSetup Setup);

    const std::string& LoggerID() const { return id_; }
    const std::string& IdBytes() const { return idBytes_; }
    float TypeCode() const { return type_; }
    comm::IdentityRecord Identity() const;
    uint8_t EndMarkerByte() const { return marker_; }

    // The reply to a frame addressed to this logger (Cmd5555 too); nullopt: no answer.
    std::optional<std::string> Answer(const SimFrame& Frame);
    // The memory read: its blocks in the type's layout.
    std::vector<std::string> Dump();
    void Record(const SimFrame& Frame);
    // The humidity in percent that a started type 5.0 logger records from now on.
    void SetHumidity(double Percent);
    // A trip of a km logger: its pulse count goes on by Pulses, and unless
    // switched off it records the trip's start and end at the clock's time.
    void Drive(uint32_t Pulses);
    // The raw reading that the sensor of a type 8.1 to 8.3 logger gives live from now on.
    void SetRawReading(uint16_t Raw);
    // The data bytes of every live reply from now on, whatever the type (a
    // fixed reading, or FF FF for a counter that cannot measure).
    void SetLivePayload(std::string Data);
    // The counts around which a type 6.1 logger lying still records from now on.
    void SetRestCounts(RestCounts Rest);

    std::string Memory() const;
    std::size_t EndOfData() const;
    bool SwitchedOff() const;
    uint32_t IntervalSeconds() const;
    std::string StartBlock() const;
    std::string AdditionalInfo() const;
    std::vector<ReceivedCommand> Received() const;
    std::vector<MemoryWrite> Writes() const;

private:
    comm::IdentityRecord IdentityLocked() const;
    std::optional<std::string> AnswerLocked(const SimFrame& Frame);
    void RecordLocked(const SimFrame& Frame);
    // Records the samples that came due on the current clock since the last look.
    void CatchUp();
    void Write(std::size_t Address, const std::string& Bytes);
    std::string Reply(uint8_t Code, const std::string& Data = {}) const;
    std::string Status() const;
    // The type's live reading: its fixed payload, else the sensor's raw
    // reading, the pulses, the counter, or a value moving from answer to answer.
    std::string LiveValue();
    std::optional<std::string> Start(const std::string& Params);
    // A new recording from the start block on; the data of the last one are erased.
    void BeginRun(std::string_view StartBlock);
    // Type 6.1 takes its calibration samples, type 9.3 a new counter reading.
    std::optional<std::string> Calibrate(const std::string& Params);

    mutable std::mutex mutex_;
    std::string id_;
    std::string idBytes_;
    float type_;
    uint8_t memoryKb_;
    uint8_t marker_;
    bool off_;
    uint32_t interval_;
    uint8_t flags_;
    uint8_t battery_;
    int32_t current_;
    uint32_t pulses_;
    std::string memory_;
    std::size_t endOfData_;
    std::size_t blocksAfterMarker_;
    std::string info_;
    std::string startBlock_;
    std::vector<ReceivedCommand> received_;
    std::vector<MemoryWrite> writes_;
    Recording recording_;
    SensorInputs inputs_;
    std::optional<uint16_t> rawReading_;
    std::optional<std::string> livePayload_;
    uint32_t liveAnswers_ = 0;
};

} // namespace sim
