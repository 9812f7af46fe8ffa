/*
 * Runs searches, jobs and read-outs against simulated loggers and exposes the commands sent and
 * the resulting memory. Tests usually call Found first, since the jobs work on the record a search
 * leaves behind.
 */
#include "MemoryWriteFixture.h"

#include "core/Conversions.h"

#include <QDir>
#include <QFile>

void MemoryWriteFixture::SetUp() {
    LoggerFixture::SetUp();
    modGlobal.AppTempPath = temp.path();
    modGlobal.AppMVLPath = data.path();
}

int16_t MemoryWriteFixture::Found(sim::SimLoggerSetup Setup) {
    loggers->Add(std::move(Setup));
    EXPECT_TRUE(Search());
    // Holds only while the logger's record is the first in the table.
    return 0;
}

bool MemoryWriteFixture::Search() {
    return Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result == ReplyResult(true);
}

LoggerReply MemoryWriteFixture::Job(int16_t Index, LoggerJob Job, int32_t Action) {
    // Starts the count for ReplyAt and Sent afresh; Intercept is kept, so a reply set beforehand
    // applies to this job.
    loggers->Calls.clear();
    Record(Index).Job = Job;
    return Act(Action);
}

bool MemoryWriteFixture::ReadOut(int16_t Index) {
    sim::SimLogger& simulated = loggers->Logger(0);
    const QString path = QDir(temp.path()).filePath(QStringLiteral("dump.tmp"));
    loggers->Intercept = [&simulated, path](const QString&, int32_t cmd,
                                            const std::string&) -> std::optional<std::string> {
        if (cmd != comm::Cmd::ReadMemory)
            return std::nullopt;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return std::string();
        for (const std::string& block : simulated.Dump())
            file.write(block.data(), static_cast<qint64>(block.size()));
        // The reply is the path of the dump file, not the memory bytes.
        return path.toStdString();
    };
    const bool read = !Job(Index, LoggerJob::JobReadOut, LoggerActionCode::RunJobs).Failed;
    // Also drops a reply set through ReplyAt, which the read-out has replaced.
    loggers->Intercept = nullptr;
    return read && Record(Index).State == LoggerState::StateRead;
}

void MemoryWriteFixture::ReplyAt(std::size_t Number, std::string Reply) {
    loggers->Intercept = [this, Number, Reply](const QString&, int32_t,
                                               const std::string&) -> std::optional<std::string> {
        // Command has already recorded the current call, so Number 1 matches the first. An empty
        // Reply still counts as an answer and keeps the command from the logger.
        if (loggers->Calls.size() == Number)
            return Reply;
        return std::nullopt;
    };
}

MemoryWriteFixture::Trace MemoryWriteFixture::Sent() const {
    Trace trace;
    for (const FakeLoggers::Call& call : loggers->Calls)
        trace.emplace_back(call.Cmd, call.Param);
    return trace;
}

std::string MemoryWriteFixture::MemoryHex(std::size_t Address, std::size_t Count) const {
    // A Count past the end of memory is cut short, while an Address past it throws.
    return StrToHex(loggers->Logger(0).Memory().substr(Address, Count));
}
