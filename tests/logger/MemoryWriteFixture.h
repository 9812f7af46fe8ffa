#pragma once

#include "LoggerFixture.h"

#include "comm/CommandTable.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"

#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

// Writes into the memories of simulated loggers, each checked by the commands
// sent, by the next search and by a read-out that converts the memory.
struct MemoryWriteFixture : LoggerFixture {
    using Trace = std::vector<std::pair<int32_t, std::string>>;

    ScopedLocale english{QLocale(QLocale::English, QLocale::UnitedStates)};
    QTemporaryDir temp;
    QTemporaryDir data;

    void SetUp() override;

    // The logger alone on the line, found by a search; its record's index.
    int16_t Found(sim::SimLoggerSetup Setup);
    bool Search();
    // One job of the record at Index as the work window runs it; the calls before are forgotten.
    LoggerReply Job(int16_t Index, LoggerJob Job, int32_t Action);
    // A read-out with its file; the memory dump comes as a file, as over the IrDA socket.
    bool ReadOut(int16_t Index);
    // Command Number (1-based, counted from the last job) gets Reply in place of the logger's.
    void ReplyAt(std::size_t Number, std::string Reply = {});

    Trace Sent() const;
    std::string MemoryHex(std::size_t Address, std::size_t Count) const;
};
