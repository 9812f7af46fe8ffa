/*
 * Passes each command a test's logger object sends to simulated loggers held in memory. A command
 * is first recorded, then offered to the test's Intercept, and only if that declines does it go on
 * to be answered. Except for a search, it is built into a wire frame and decoded again, so the
 * simulation sees what a real line would carry.
 */
#include "FakeLoggers.h"

#include "comm/CommandTable.h"
#include "comm/WireFrame.h"
#include "comm/clsCRC.h"
#include "core/Conversions.h"
#include "core/GlobalState.h"

sim::SimLogger& FakeLoggers::Add(sim::SimLoggerSetup Setup) {
    // The vector holds pointers, so the returned reference stays valid when later additions make
    // it grow.
    loggers_.push_back(std::make_shared<sim::SimLogger>(std::move(Setup)));
    return *loggers_.back();
}

std::string FakeLoggers::Command(const QString& ID, int32_t Cmd, int16_t, const std::string& Param) {
    // Recorded before Intercept runs, so a handler reading Calls.size() already counts the current
    // command: the first one sees 1.
    Calls.push_back({ID, Cmd, Param});
    if (Intercept)
        if (std::optional<std::string> reply = Intercept(ID, Cmd, Param))
            return *reply;
    return Answer(ID, Cmd, Param);
}

namespace {

// The frame as the IrDA socket transport builds it, as the logger decodes it.
std::optional<sim::SimFrame> FrameOf(const QString& ID, int32_t Cmd, const std::string& Param) {
    const comm::CommandInfo* info = comm::FindCommand(Cmd);
    if (!info || !info->Code)
        return std::nullopt;
    const std::string id = ID.toStdString();
    std::optional<std::string> frame;
    switch (Cmd) {
    case comm::Cmd::Start:
        frame = comm::BuildStartFrame(id, modGlobal.StartSettings, Param);
        break;
    case comm::Cmd::SetName:
        frame = comm::BuildSetNameFrame(id, Param);
        break;
    case comm::Cmd::Cmd5555:
        frame = comm::Build5555Frame(Param);
        break;
    default:
        frame = comm::BuildFrame(id, *info->Code, Param);
        break;
    }
    return frame ? sim::DecodeFrame(*frame) : std::nullopt;
}

} // namespace

std::string FakeLoggers::Answer(const QString& ID, int32_t Cmd, const std::string& Param) {
    if (Cmd == comm::Cmd::Search) {
        std::string records;
        // For a search the ID text is a decimal count: "2" with three loggers yields the first two
        // identities, and text that is no number yields none.
        const std::size_t wanted = ID.toUInt();
        for (std::size_t i = 0; i < loggers_.size() && i < wanted; ++i)
            records += loggers_[i]->Identity().Encode();
        return records;
    }
    const std::optional<std::string> id = HexToStr(ID.toStdString());
    const std::optional<sim::SimFrame> frame = FrameOf(ID, Cmd, Param);
    if (!id || !frame)
        return {};
    // With duplicate IDs the logger added first answers; an ID nobody has gets an empty reply.
    for (const auto& logger : loggers_)
        if (logger->IdBytes() == *id)
            return logger->Answer(*frame).value_or("");
    return {};
}

std::string LoggerReplyBytes(const QString& ID, uint8_t Code, const std::string& Data) {
    // The CRC covers ID, code and data together, so it is computed only once all three are joined.
    const std::string reply = HexToStr(ID.toStdString()).value_or("") + static_cast<char>(Code) + Data;
    return reply + clsCRC().GetCRC(reply);
}

std::string Bytes(const char* Hex) {
    return HexToStr(Hex).value_or("");
}
