// Seeded command exchanges with the IrDA libraries, interleaved with cancels
// (from the waiting call's event handler and from another thread), search
// trigger starts and stops and memory reads, against simulated loggers with
// random lost and damaged replies. Run by stress.sh under ThreadSanitizer.
#include "comm/CommandTable.h"
#include "comm/WireFrame.h"
#include "irda/TOVRIN.h"
#include "irda/VelkIrDA.h"
#include "sim/LoggerSimulator.h"
#include "sim/TemperaturePattern.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>

namespace {

namespace Code = comm::CommandCode;

constexpr int32_t kStatusReply = 22;
constexpr int kTovrinRounds = 20;
constexpr int kSearchAttempts = 20;
constexpr int32_t kLoggers = 2;

std::mt19937 generator;
std::map<std::string, int> tally;

bool Chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(generator) < p;
}

// The host's event handler: now and then the user clicks Cancel, or the
// program restarts the background poll, while a call waits.
void Events() {
    if (Chance(0.02))
        IRDA_Cancel();
    if (Chance(0.003))
        IRDA_StartSearchTrigger();
    if (Chance(0.003))
        IRDA_StopSearchTrigger();
}

void Progress(IrdaWindow, int32_t, int32_t) {}

void TovrinEvents() {
    if (Chance(0.01))
        TOVRIN_Cancel(1);
}

void Count(const std::string& what, int32_t result) {
    ++tally[what + " " + std::to_string(result)];
}

} // namespace

int main(int argc, char** argv) {
    const uint32_t seed = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 1;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 200;
    generator.seed(seed);
    char folderTemplate[] = "/tmp/morvale-irda-stress-XXXXXX";
    const char* folder = ::mkdtemp(folderTemplate);
    if (!folder)
        return 2;
    ::setenv("MORVALE_IR_MEDIUM", folder, 1);
    ::setenv("MORVALE_IRDA_TIME_SCALE", "0.01", 1);

    int status = 0;
    {
        sim::LoggerSimulator simulator{{0, seed, folder}};
        simulator.AddInfraredLogger(sim::PatternLogger("7A0041", 4.1f));
        simulator.AddInfraredLogger(sim::PatternLogger("7A0042", 4.1f));
        if (!simulator.Start()) {
            std::fprintf(stderr, "%s\n", simulator.Error().c_str());
            return 2;
        }
        simulator.Faults().SetRates(0.05, 0.05, 0.0);

        IRDA_SetHostCallbacks(&Progress, &Events);
        IRDA_Open();
        uint8_t identities[IRDA_MAX_LOGGERS * IRDA_IDENTITY_SLOT] = {};
        int32_t others = 0;
        // The event handler may cut a search short, as the user's Cancel does;
        // like the program, the driver then searches again.
        int32_t found = 0;
        for (int attempt = 0; attempt < kSearchAttempts && found != kLoggers; ++attempt) {
            found = IRDA_GetDevices(1, kLoggers, identities, &others);
            Count("search", found);
        }

        std::atomic<bool> running{true};
        std::thread canceller([&running, seed] {
            std::mt19937 own(seed + 1);
            while (running) {
                std::this_thread::sleep_for(std::chrono::milliseconds(own() % 40));
                if (own() % 8 == 0)
                    IRDA_Cancel();
            }
        });
        const std::string dumpFile = std::string(folder) + "/dump.tmp";
        for (int i = 0; i < rounds; ++i) {
            const std::string id = Chance(0.5) ? "7A0041" : "7A0042";
            if (Chance(0.15))
                Count("trigger start", IRDA_StartSearchTrigger());
            if (Chance(0.1))
                Count("trigger stop", IRDA_StopSearchTrigger());
            if (Chance(0.1))
                Count("cancel", IRDA_Cancel());
            if (Chance(0.05)) {
                const std::string frame = *comm::BuildFrame(id, Code::ReadMemory);
                Count("read", IRDA_ReadEEPROM(1, reinterpret_cast<const uint8_t*>(frame.data()),
                                              static_cast<int32_t>(frame.size()), dumpFile.c_str()));
            }
            const std::string frame = *comm::BuildFrame(id, Code::ReadStatus);
            uint8_t reply[kStatusReply];
            Count("command", IRDA_Command(Chance(0.5) ? 1 : 0, reinterpret_cast<const uint8_t*>(frame.data()),
                                          static_cast<int32_t>(frame.size()), reply, kStatusReply));
        }
        running = false;
        canceller.join();
        IRDA_StartSearchTrigger();
        Count("close", IRDA_Close());

        TOVRIN_SetHostCallbacks(&Progress, &TovrinEvents);
        int32_t opened = -1;
        Count("tovrin open", TOVRIN_Open(&opened));
        for (int i = 0; i < kTovrinRounds; ++i) {
            TOVRIN_Cancel(0);
            const std::string frame = *comm::BuildFrame("7A0041", Code::ReadStatus);
            uint8_t reply[kStatusReply];
            Count("tovrin command", TOVRIN_Command(0, reinterpret_cast<const uint8_t*>(frame.data()),
                                                   static_cast<int32_t>(frame.size()), reply, kStatusReply));
        }
        Count("tovrin close", TOVRIN_Close());
        if (tally["command 0"] == 0)
            status = 1; // not one exchange went through: something is broken, not just unlucky
    }
    for (const auto& [what, count] : tally)
        std::printf("%-24s %d\n", what.c_str(), count);
    std::string cleanup = std::string("rm -rf '") + folder + "'";
    return std::system(cleanup.c_str()) == 0 ? status : 2;
}
