#include "SerialTransport.h"

#include "IdentityRecord.h"
#include "Progress.h"
#include "SuspectPorts.h"
#include "WireFrame.h"
#include "clsCRC.h"
#include "core/Conversions.h"
#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/SerialControl.h"
#include "core/Waits.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <chrono>
#include <stdexcept>

namespace comm {
namespace {

constexpr int32_t kPollMs = 10;
constexpr std::size_t kShortestReply = 4; // CheckCRC needs more than three bytes
constexpr int32_t kCalibrateCycleMs = 10000;
constexpr int32_t kCalibrateWindowMs = 1000;
constexpr int32_t kDumpNoAnswerMs = 10000;
constexpr int32_t kDumpRunOutStep = 600;
constexpr int kSearchPairGapTicks = 2;
constexpr std::chrono::milliseconds kLateAnswerSlack{20}; // one answer may take a little longer than another

std::optional<std::string> BuildCommandFrame(const CommandInfo& Info, const std::string& ID,
                                             const std::string& Param, const std::string& StartParameters) {
    StartSettingsRecord& start = modGlobal.StartSettings;
    switch (Info.Cmd) {
    case Cmd::SetName:
        return BuildSetNameFrame(ID, Param);
    case Cmd::Start:
        return BuildStartFrame(ID, start, StartParameters);
    case Cmd::BD:
        return BuildBDFrame();
    case Cmd::Cmd5555:
        return Build5555Frame(Param);
    case Cmd::B3:
        return BuildB3Frame(ID, start, true);
    case Cmd::ReadBlock:
    case Cmd::SetMode:
    case Cmd::Calibrate:
    case Cmd::WriteData:
    case Cmd::BF:
        return BuildFrame(ID, *Info.Code, Param);
    default:
        return BuildFrame(ID, *Info.Code);
    }
}

// The present time to the second, which the start frame carries.
QDateTime PresentSecond() {
    const QDateTime now = platform::CurrentClock().Now();
    return now.addMSecs(-now.time().msec());
}

// A routine's trap: the error box with its position, or none for a silent one;
// either way the command fails instead of ending the program.
template <class Body> void Trap(int32_t Position, Body&& body) {
    if (Position != kSilent) {
        TrapAndContinue(Position, std::forward<Body>(body));
        return;
    }
    try {
        std::forward<Body>(body)();
    } catch (const std::exception&) {
        // CmdConnect over the adapters reports nothing; its caller sees the empty reply.
    }
}

int WantedLoggers(const QString& ID) {
    bool decimal = false;
    const int wanted = ID.trimmed().toInt(&decimal);
    if (!decimal)
        throw RuntimeError(ErrorNumber::TypeMismatch, "Type mismatch");
    return std::max(wanted, 1);
}

void WriteDump(const QString& Path, const std::string& Bytes) {
    if (!platform::WriteFileAtomically(Path, QByteArray(Bytes.data(), static_cast<qsizetype>(Bytes.size()))))
        throw std::runtime_error("The dump file cannot be written: " + Path.toStdString());
}

// A late answer of another logger to an earlier frame carries the right reply
// code but not the addressed ID; Cmd5555 addresses no logger.
bool FromAddressedLogger(const CommandInfo& Info, std::string_view Candidate, std::string_view IdBytes) {
    return Info.Cmd == Cmd::Cmd5555 || Candidate.substr(0, kIdBytes) == IdBytes;
}

// The times on the clock at which a frame went out.
struct FrameCopies {
    int32_t Count = 0;
    std::chrono::milliseconds First{0};
    std::chrono::milliseconds Last{0};

    void Note() {
        Last = platform::CurrentClock().Elapsed();
        if (Count++ == 0)
            First = Last;
    }
};

// Every copy of a repeated frame may be answered, and an answer after the
// accepted one would be taken for the reply to the next command (a block
// reply carries no address). With the logger as slow for every copy, the last
// such answer comes no later after the reply than the last copy went out after
// the first; and the answers follow at the pace of the copies, so a line quiet
// for two of those steps (one copy unheard) has no more to come, which keeps
// the wait short after a logger that came into range late.
void DropLateAnswers(SerialLine& Line, const FrameCopies& Copies) {
    platform::Clock& clock = platform::CurrentClock();
    const std::chrono::milliseconds span = Copies.Last - Copies.First;
    const std::chrono::milliseconds quietEnough = 2 * span / (Copies.Count - 1);
    const std::chrono::milliseconds end = clock.Elapsed() + span + kLateAnswerSlack;
    std::chrono::milliseconds heard = clock.Elapsed();
    while (!modGlobal.CancelFlag) {
        const std::chrono::milliseconds now = clock.Elapsed();
        if (now >= end || now - heard >= quietEnough)
            return;
        WaitTicks(1);
        if (!Line.Input().empty())
            heard = clock.Elapsed();
    }
}

bool Contains(const std::string& Records, std::string_view Record) {
    for (std::size_t at = 0; at + Record.size() <= Records.size(); at += Record.size())
        if (std::string_view(Records).substr(at, Record.size()) == Record)
            return true;
    return false;
}

} // namespace

SerialTransport::SerialTransport(SerialLine& Line, std::span<const PollCommand> Table,
                                 const SerialTraits& Traits)
    : line_(Line), table_(Table), traits_(Traits) {}

std::string SerialTransport::Command(const QString& ID, int32_t Cmd, int16_t ExpectedLen,
                                     const std::string& Param) {
    if (!TrapAndContinue(traits_.CommandPosition, [&] { Prepare(ID); }))
        return {};
    const PollCommand* row = FindRow(Cmd);
    const CommandInfo* info = FindCommand(Cmd);
    if (!row || !info || !Supports(*info, traits_.Transport))
        return {};
    std::string reply;
    Trap(row->Position, [&] {
        if (Cmd == Cmd::ReadMemory)
            reply = ReadMemory(*row, ID);
        else if (Cmd == Cmd::Search)
            reply = Search(*row, ID, ExpectedLen);
        else
            reply = Exchange(*info, *row, ID, ExpectedLen, Param);
    });
    return reply;
}

const PollCommand* SerialTransport::FindRow(int32_t Cmd) const {
    for (const PollCommand& row : table_)
        if (row.Cmd == Cmd)
            return &row;
    return nullptr;
}

void SerialTransport::Prepare(const QString&) {}

void SerialTransport::BeginExchange(const PollCommand&) {
    SwitchRtsOn();
}

void SerialTransport::Poll(const PollCommand&, bool Due, const std::string& Frame) {
    if (Due)
        line_.Output(Frame);
    WaitTicks(1);
    counter_ += kPollMs;
}

int32_t SerialTransport::Period(int32_t PeriodMs) const {
    return PeriodMs;
}

std::string SerialTransport::StartParameters(const std::string& Param) const {
    return Param;
}

void SerialTransport::BeginDump() {
    SwitchRtsOn();
}

void SerialTransport::DumpCallPoll(bool Due, const std::string& Frame) {
    if (Due)
        line_.Output(Frame);
    WaitTicks(1);
    counter_ += kPollMs;
    silence_ += kPollMs;
}

void SerialTransport::BeginSearch() {
    SwitchRtsOn();
}

bool SerialTransport::SearchPoll(bool Due, const std::string& Frame1, const std::string& Frame2) {
    if (Due) {
        line_.Output(Frame1);
        WaitTicks(kSearchPairGapTicks);
        line_.Output(Frame2);
    }
    WaitTicks(1);
    counter_ += kPollMs;
    return false;
}

bool SerialTransport::RecordAccepted(std::string_view) {
    return false;
}

void SerialTransport::SwitchRtsOn() {
    if (mscComm().RTSEnable())
        return;
    SetProgramRts(true);
    WaitTicks(1);
}

void SerialTransport::RaiseWorkStatusElapsed(const QString& Text, int32_t Status, int32_t Total) {
    Raise(ChangeWorkStatus, Text, Status, PercentOf(counter_, Total));
}

// Writes the frame at every multiple of the period until enough bytes came,
// hunts a frame with a good CRC in them, and takes it when it is the awaited
// reply. A good frame that is not (an echo, another logger's answer) is
// dropped, never returned: at the time-out the reply is empty. The answers to
// the other copies of a repeated frame are dropped before the reply returns.
std::string SerialTransport::Exchange(const CommandInfo& Info, const PollCommand& Row, const QString& ID,
                                      int16_t ExpectedLen, const std::string& Param) {
    if (ExpectedLen < static_cast<int16_t>(kShortestReply))
        return {};
    const std::size_t length = static_cast<std::size_t>(ExpectedLen);
    const std::string id = ID.toStdString();
    const std::string startParameters = StartParameters(Param);
    std::optional<std::string> built = BuildCommandFrame(Info, id, Param, startParameters);
    if (!built)
        return {};
    std::string frame = std::move(*built);
    BeginExchange(Row);
    const std::string idBytes = HexToStr(id).value_or(std::string());
    const bool timed = Info.Cmd == Cmd::Start; // the frame carries the present time
    QDateTime builtAt = PresentSecond();
    std::string buffer;
    FrameCopies copies;
    auto rebuild = [&] {
        frame = BuildCommandFrame(Info, id, Param, startParameters).value_or(frame);
        builtAt = PresentSecond();
        line_.DiscardInput();
        buffer.clear();
    };

    line_.DiscardInput();
    counter_ = 0;
    const int32_t period = Period(Row.PeriodMs);
    const clsCRC crc;
    while (true) {
        while (buffer.size() < length && counter_ <= Row.TimeoutMs) {
            if (timed && PresentSecond() != builtAt)
                rebuild();
            const bool inWindow = !Row.FirstSecondOfTen || counter_ % kCalibrateCycleMs < kCalibrateWindowMs;
            const bool due = line_.OutBufferCount() == 0 && counter_ % period == 0 && inWindow;
            if (due)
                copies.Note();
            Poll(Row, due, frame);
            buffer += line_.Input();
            if (Row.Status != kNoProgress)
                RaiseWorkStatusElapsed(ID, Row.Status, Row.TimeoutMs);
            if (modGlobal.CancelFlag)
                return {};
        }
        if (buffer.size() < length)
            return {};
        bool foreign = false;
        while (!foreign && buffer.size() >= length) {
            const std::string_view candidate(buffer.data(), length);
            if (crc.CheckCRC(candidate)) {
                if (ReplyAccepted(Info, candidate, idBytes) &&
                    FromAddressedLogger(Info, candidate, idBytes)) {
                    const bool withoutCrc = Info.Cmd == Cmd::Connect && !traits_.ConnectKeepsCrc;
                    std::string reply(candidate.substr(0, withoutCrc ? length - kCrcBytes : length));
                    if (copies.Count > 1)
                        DropLateAnswers(line_, copies);
                    return reply;
                }
                buffer.erase(0, length);
                foreign = timed;
                continue;
            }
            buffer.erase(0, 1);
            platform::CurrentClock().ProcessEvents();
        }
        if (counter_ > Row.TimeoutMs)
            return {};
        if (timed)
            rebuild();
    }
}

// The memory dump: the request until the logger starts sending, then every
// byte until the line has been silent long enough. The bytes go into the dump
// file whole; a cancel keeps what came.
std::string SerialTransport::ReadMemory(const PollCommand& Row, const QString& ID) {
    const QString path = QDir(modGlobal.AppTempPath).filePath(ID + QStringLiteral(".tmp"));
    QFile::remove(path);
    WaitTicks(1);
    WriteDump(path, {});
    BeginDump();
    const std::optional<std::string> frame = BuildFrame(ID.toStdString(), CommandCode::ReadMemory);
    if (!frame)
        return {};

    std::string data;
    line_.DiscardInput();
    if (!modGlobal.CancelFlag && PortSuspect(line_.Device()) && !DrainDumpLine(Row))
        return {};
    if (!modGlobal.CancelFlag) {
        // Until the read-out accepts this dump, a tail of it may still come.
        MarkPortSuspect(line_.Device());
        counter_ = 0;
        silence_ = 0;
        std::string buffer;
        const int32_t period = Period(Row.PeriodMs);
        bool cancelled = false;
        do {
            DumpCallPoll(line_.OutBufferCount() == 0 && counter_ % period == 0 && buffer.empty(), *frame);
            buffer += line_.Input();
            cancelled = modGlobal.CancelFlag;
            if (!cancelled)
                RaiseWorkStatusElapsed(ID, Row.Status, Row.TimeoutMs);
        } while (!cancelled && buffer.empty() && silence_ < kDumpNoAnswerMs);

        const int32_t transferStep = traits_.DumpTransferTicks * kPollMs;
        silence_ = 0;
        while (!cancelled && silence_ < traits_.DumpSilenceEndMs) {
            buffer += line_.Input();
            if (!buffer.empty()) {
                data += buffer;
                buffer.clear();
                silence_ = 0;
            } else {
                silence_ += transferStep;
            }
            WaitTicks(traits_.DumpTransferTicks);
            counter_ += transferStep;
            RaiseWorkStatusElapsed(ID, Row.Status, Row.TimeoutMs);
            cancelled = modGlobal.CancelFlag;
        }
        data += buffer;
    }
    if (!modGlobal.CancelFlag)
        for (int32_t step = counter_; step < Row.TimeoutMs; step += kDumpRunOutStep) {
            counter_ = step;
            RaiseWorkStatusElapsed(ID, Row.Status, Row.TimeoutMs);
            WaitTicks(1);
        }
    if (data.empty())
        return {};
    WriteDump(path, data);
    return path.toStdString();
}

// An earlier dump on this port that did not end cleanly can still be coming
// (a logger that paused longer than the end silence, or one whose dump a cancel
// or a time-out cut): the request waits until the line has been quiet for as
// long as ends a transfer, so no tail of it starts this dump, and the port is
// clean again. False when the line does not fall quiet within the dump's
// time-out, or on a cancel.
bool SerialTransport::DrainDumpLine(const PollCommand& Row) {
    const int32_t step = traits_.DumpTransferTicks * kPollMs;
    int32_t quiet = 0;
    for (int32_t waited = 0; quiet < traits_.DumpSilenceEndMs; waited += step) {
        if (modGlobal.CancelFlag || waited >= Row.TimeoutMs)
            return false;
        WaitTicks(traits_.DumpTransferTicks);
        quiet = line_.Input().empty() ? quiet + step : 0;
    }
    ClearPortSuspect(line_.Device());
    return true;
}

void SerialTransport::DumpChecked(bool Accepted) {
    if (Accepted)
        ClearPortSuspect(line_.Device());
    else
        MarkPortSuspect(line_.Device());
}

// The search pair goes out at every multiple of the search period; every
// logger answers with its identity record. A record counts once, and the
// search ends when the wanted number of loggers answered or at the time-out.
std::string SerialTransport::Search(const PollCommand& Row, const QString& ID, int16_t ExpectedLen) {
    const int wanted = WantedLoggers(ID);
    if (ExpectedLen < static_cast<int16_t>(kShortestReply))
        return {};
    const std::size_t length = static_cast<std::size_t>(ExpectedLen);
    BeginSearch();
    const std::string frame1 = SearchFrame1();
    const std::string frame2 = SearchFrame2();
    line_.DiscardInput();
    std::string buffer;
    std::string result;
    int16_t count = 0;
    counter_ = 0;
    const clsCRC crc;
    while (counter_ <= Row.TimeoutMs) {
        if (SearchPoll(counter_ % traits_.SearchPeriodMs == 0 && line_.OutBufferCount() == 0, frame1, frame2))
            buffer.clear();
        buffer += line_.Input();
        if (modGlobal.CancelFlag)
            return result;
        RaiseWorkStatusElapsed(QString(), Row.Status, Row.TimeoutMs);
        while (buffer.size() >= length) {
            const std::string_view record(buffer.data(), length);
            if (!crc.CheckCRC(record) ||
                !SearchAcceptsFirstIdByte(static_cast<uint8_t>(record.front()), traits_.Rs485Search)) {
                buffer.erase(0, 1);
                platform::CurrentClock().ProcessEvents();
                continue;
            }
            bool dropRest = false;
            if (!Contains(result, record)) {
                result += record;
                Raise(ChangeGetLoggerArrayCount, ++count);
                dropRest = RecordAccepted(record);
                if (count >= wanted)
                    return result;
            }
            buffer.erase(0, dropRest ? buffer.size() : length);
            platform::CurrentClock().ProcessEvents();
        }
    }
    return result;
}

} // namespace comm
