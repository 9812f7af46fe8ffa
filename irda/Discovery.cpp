#include "Connection.h"
#include "DebugText.h"
#include "FrameCrc.h"
#include "JobFrame.h"
#include "Jobs.h"
#include "platform/IrLoggerService.h"

#include <algorithm>
#include <array>
#include <vector>

namespace irda {
namespace {

using platform::IrStatus;

constexpr int64_t kSearchLimitMs = 240000;
constexpr std::array<int64_t, 3> kEnumerationSleepsMs{50, 100, 70};
constexpr int64_t kPauseEveryMs = 10000;
constexpr int64_t kPauseMs = 2500;
constexpr int64_t kIasRetryMs = 200;
constexpr int64_t kNewPassWaitMs = 4000;
// The medium answers an enumeration at once where an IrDA stack takes a
// discovery slot, so the poll waits that long between its enumerations.
constexpr int64_t kTriggerSlotMs = 100;
constexpr std::size_t kIdentityReplyLength = 9;
constexpr int32_t kNoAdapter = 200;

void ResetDeviceTable(TransportState& state) {
    state.Devices.fill(DeviceEntry{});
    state.FoundCount = 0;
}

// The identity record of the connection's target, in answer to the search frame.
int32_t ReadIdentity(TransportState& state, JobRecord& job) {
    state.Link.Target.Identity.assign(kIdentityBytes, '\0');
    std::string frame("\xAA\x55\xAA\xA2\0\0", 6);
    AppendCrc(frame);
    std::string reply;
    if (ExchangeFrame(state, job, frame, reply, kIdentityReplyLength) != 0)
        return -1;
    state.Link.Target.Identity = reply.substr(0, kIdentityBytes);
    return 0;
}

// Asks the device's IAS for the loggers' LSAP selector; a device that refuses is no logger.
bool AnnouncesLoggerService(TransportState& state, const TimeBase& time, uint32_t deviceId) {
    DebugText("Start IAS Anfrage..");
    state.IasQuery = true;
    int32_t value = 0;
    auto ask = [&] {
        return platform::QueryIas(deviceId, platform::kLoggerIasClassName, platform::kIasLsapSelAttribute,
                                  value, state.Stop.Flag());
    };
    IrStatus answer = ask();
    if (answer != IrStatus::Ok && answer != IrStatus::Refused) {
        state.Stop.Pause(time, kIasRetryMs);
        answer = ask();
    }
    state.IasQuery = false;
    DebugText("Ende IAS Anfrage..");
    return answer == IrStatus::Ok && value == platform::kLoggerLsapSelector;
}

// Passes of enumeration and IAS queries until MinimumCount loggers answered:
// their count, 0 when the time limit passed or a stop came, 200 without an adapter.
int32_t FindLoggers(TransportState& state, JobRecord& job, int32_t minimumCount, int64_t limitMs) {
    if (!state.SocketLibrary)
        return 0;
    const std::size_t minimum = static_cast<std::size_t>(std::clamp<int32_t>(minimumCount, 1, kMaxLoggers));
    const TimeBase& time = job.Time;
    const SteadyTime clock = Now();
    auto progress = [&] { SetProgress(job, time.NominalSince(clock) / 1000, limitMs / 1000); };
    for (;;) {
        std::size_t found = 0;
        ResetDeviceTable(state);
        state.OtherCount = 0;
        SteadyTime pauseFrom = Now();
        std::vector<platform::IrDeviceInfo> devices;
        do {
            if (state.Stop.IsSet())
                return 0;
            DebugText("Suche nach Geräten..");
            state.Stop.Pause(time, kEnumerationSleepsMs[state.CyclePosition]);
            state.CyclePosition = (state.CyclePosition + 1) % static_cast<int>(kEnumerationSleepsMs.size());
            if (platform::EnumerateIrDevices(devices, state.Stop.Flag()) == IrStatus::NoAdapter)
                return kNoAdapter;
            if (time.NominalSince(pauseFrom) > kPauseEveryMs) {
                state.Stop.Pause(time, kPauseMs);
                pauseFrom = Now();
            }
            progress();
        } while (devices.size() < minimum && time.NominalSince(clock) < limitMs);
        if (devices.size() < minimum)
            return 0;
        const std::size_t count = std::min(devices.size(), kMaxLoggers);
        std::size_t remaining = count;
        for (std::size_t i = 0; i < count; ++i) {
            progress();
            const bool logger = AnnouncesLoggerService(state, time, devices[i].DeviceId);
            if (state.Stop.IsSet()) {
                Disconnect(state);
                return 0;
            }
            if (logger) {
                // A connection an earlier command left open goes to its own logger, not to this device.
                Disconnect(state);
                state.Link.Target =
                    DeviceEntry{std::string(kIdentityBytes, '\0'), devices[i].DeviceId, false};
                EnsureConnected(state, time);
                const bool identified = ReadIdentity(state, job) == 0;
                Disconnect(state);
                progress();
                if (identified) {
                    state.Devices[found] = state.Link.Target;
                    state.Devices[found++].Valid = true;
                }
                DebugText("Gerät " + devices[i].Nickname + " wurde als VELK-Gerät erkannt");
            } else {
                remaining = remaining > 0 ? remaining - 1 : 0;
                DebugText("Gerät " + devices[i].Nickname + " wurde nicht als VELK-Gerät erkannt");
            }
            if (remaining < minimum) {
                DebugText("Zu wenig Geräte - starte neue Suche");
                state.Stop.Pause(time, kNewPassWaitMs);
                break;
            }
        }
        if (found >= minimum) {
            state.FoundCount = static_cast<int32_t>(found);
            state.OtherCount = static_cast<int32_t>(count - found);
            return state.FoundCount;
        }
        // The limit holds at the end of every pass too: a device in range that is
        // no logger must not keep the search going until the caller gives up.
        if (time.NominalSince(clock) >= limitMs)
            return 0;
    }
}

} // namespace

int32_t RunDeviceSearch(TransportState& State, JobRecord& Job) {
    const int32_t found = FindLoggers(State, Job, Job.MinimumCount, kSearchLimitMs);
    if (found == 0 || found == kNoAdapter)
        return found;
    Job.OtherCount = State.OtherCount;
    Job.Identities.clear();
    for (int32_t i = 0; i < found; ++i)
        Job.Identities += State.Devices[i].Identity;
    State.Link.Target = State.Devices[0];
    return found;
}

int32_t RunSearchTrigger(TransportState& State, JobRecord& Job) {
    if (!State.SocketLibrary)
        return -1;
    std::vector<platform::IrDeviceInfo> devices;
    while (!State.Stop.IsSet()) {
        platform::EnumerateIrDevices(devices, State.Stop.Flag());
        if (!devices.empty())
            break;
        State.Stop.Pause(Job.Time, kTriggerSlotMs);
    }
    return 0;
}

} // namespace irda
