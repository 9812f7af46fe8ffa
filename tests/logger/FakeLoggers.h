#pragma once

#include "comm/LoggerTransport.h"
#include "sim/SimLogger.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Simulated loggers behind a transport, without a line: each command goes
// straight to the addressed logger's simulation. A test may answer any
// command itself through Intercept.
class FakeLoggers : public comm::IrDASocketTransport {
public:
    struct Call {
        QString ID;
        int32_t Cmd;
        std::string Param;
    };
    // nullopt: the loggers answer.
    using Interceptor =
        std::function<std::optional<std::string>(const QString& ID, int32_t Cmd, const std::string& Param)>;

    sim::SimLogger& Add(sim::SimLoggerSetup Setup);
    sim::SimLogger& Logger(std::size_t Index) { return *loggers_.at(Index); }

    std::string Command(const QString& ID, int32_t Cmd, int16_t ExpectedLen,
                        const std::string& Param) override;
    bool OpenPort() override { return true; }
    bool ClosePort() override { return true; }
    bool LibraryBound() const override { return true; }

    Interceptor Intercept;
    std::vector<Call> Calls;

private:
    std::string Answer(const QString& ID, int32_t Cmd, const std::string& Param);
    std::vector<std::shared_ptr<sim::SimLogger>> loggers_;
};

// A reply as a logger sends it: ID, reply code, data, CRC.
std::string LoggerReplyBytes(const QString& ID, uint8_t Code, const std::string& Data);
// The bytes of a hex text ("01022C").
std::string Bytes(const char* Hex);
