/*
 * Supplies the IrDA tests with expected bytes, request frames and checks on what a simulated
 * logger received. The recorded steps and the event hook are static, so they carry over between
 * tests until Reset clears them.
 */
#include "IrdaFixture.h"

#include "comm/WireFrame.h"

#include <fstream>
#include <sstream>
#include <thread>

std::vector<ProgressStep> RecordingHost::Steps;
std::function<void()> RecordingHost::OnEvents;

std::string ExpectedDump(sim::SimLogger& logger) {
    std::string stream;
    for (const std::string& block : logger.Dump())
        stream += block;
    return stream + std::string(8, static_cast<char>(logger.EndMarkerByte()));
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::string Frame(const std::string& loggerId, uint8_t code) {
    return comm::BuildFrame(loggerId, code).value();
}

bool LastCommandBecomes(const sim::SimLogger& logger, const std::string& name) {
    // A hundred tries 10 ms apart bound the wait. Each takes a new list and looks at its last
    // entry alone, so a later command hides the awaited one.
    for (int i = 0; i < 100; ++i) {
        const std::vector<sim::ReceivedCommand> received = logger.Received();
        if (!received.empty() && received.back().Name == name)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

int CountReceived(const sim::SimLogger& logger, const std::string& name) {
    int count = 0;
    for (const sim::ReceivedCommand& command : logger.Received())
        count += command.Name == name ? 1 : 0;
    return count;
}
