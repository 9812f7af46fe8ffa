#pragma once

#include "FakeLoggers.h"

#include "comm/CommandTable.h"
#include "core/GlobalState.h"

#include "TestSupport.h"

#include <cstdio>
#include <string>
#include <vector>

// The commands sent, each as its code and its parameter text ("B1 Tank 1").
inline std::vector<std::string> SentCommands(const FakeLoggers& Loggers) {
    std::vector<std::string> sent;
    for (const auto& call : Loggers.Calls) {
        const comm::CommandInfo* info = comm::FindCommand(call.Cmd);
        char code[3];
        std::snprintf(code, sizeof code, "%02X", info && info->Code ? *info->Code : 0);
        sent.push_back(call.Param.empty() ? std::string(code) : std::string(code) + " " + call.Param);
    }
    return sent;
}

// From now on the loggers leave the Nth command (1-based) unanswered.
inline void SilenceCommand(FakeLoggers& Loggers, std::size_t N) {
    const std::size_t silent = Loggers.Calls.size() + N;
    Loggers.Intercept = [&Loggers, silent](const QString&, int32_t,
                                           const std::string&) -> std::optional<std::string> {
        if (Loggers.Calls.size() == silent)
            return std::string();
        return std::nullopt;
    };
}

// Exactly one message box was shown, that of the run-time error 22.
inline bool ShowedError22(const testing_support::RecordingMessageBoxes& Boxes) {
    return Boxes.Shown().size() == 1 &&
           Boxes.Shown()[0].text.startsWith(LangText(103) + QStringLiteral("22"));
}
