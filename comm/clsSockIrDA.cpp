/*
 * Sends logger commands through the IrDA library and returns the reply bytes, with an empty string
 * standing for failure. Command processes pending events around the work and turns an exception
 * into an empty reply. Between the two, Routine looks the command up and passes it to Search, to
 * ReadMemory, or as a frame from FrameOf to Exchange. Calls that return a status code go through
 * Guarded instead, so a missing library becomes a failure value there.
 */
#include "clsSockIrDA.h"

#include "CommandTable.h"
#include "IrDAProgressSeam.h"
#include "Progress.h"
#include "WireFrame.h"
#include "core/GlobalState.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <optional>

namespace {

constexpr int32_t kCannotCancelText = 921;
constexpr int32_t kPutLoggerBackText = 922;
constexpr int32_t kLibraryFailed = -1;

void ProcessEvents() {
    platform::CurrentClock().ProcessEvents();
}

// Start and B3 read modGlobal.StartSettings at the moment of the call, so the settings must be
// complete before the command is given. The default case dereferences Info.Code, which the caller
// must have checked.
std::optional<std::string> FrameOf(const comm::CommandInfo& Info, const std::string& LoggerID,
                                   const std::string& Param) {
    switch (Info.Cmd) {
    case comm::Cmd::Start:
        return comm::BuildStartFrame(LoggerID, modGlobal.StartSettings, Param);
    case comm::Cmd::SetName:
        return comm::BuildSetNameFrame(LoggerID, Param);
    case comm::Cmd::B3:
        return comm::BuildB3Frame(LoggerID, modGlobal.StartSettings, false);
    default:
        return comm::BuildFrame(LoggerID, *Info.Code, Param);
    }
}

} // namespace

clsSockIrDA::clsSockIrDA() : clsSockIrDA(comm::ProgramIrDALibrary()) {}

clsSockIrDA::clsSockIrDA(std::shared_ptr<comm::IrDALibrary> Library) : library_(std::move(Library)) {}

// Only IrDALibraryMissing becomes the failure value; any other exception goes on to the caller.
template <typename Call> int32_t clsSockIrDA::Guarded(Call&& call, int32_t failure) {
    try {
        return call();
    } catch (const comm::IrDALibraryMissing&) {
        // The binding has told the user once; the program goes on without infrared.
        return failure;
    }
}

void clsSockIrDA::Cancel() {
    // With 0 as the failure value a missing library counts as a successful stop, so no second
    // message appears here.
    if (Guarded([&] { return library_->Cancel(); }, 0) != 0)
        platform::ShowMessageBox(LangText(kCannotCancelText) + "\n" + LangText(kPutLoggerBackText),
                                 platform::MsgBoxStyle::Critical, modGlobal.AppTitle);
}

int32_t clsSockIrDA::StartSearchTrigger() {
    return Guarded([&] { return library_->StartSearchTrigger(); }, kLibraryFailed);
}

int32_t clsSockIrDA::StopSearchTrigger() {
    return Guarded([&] { return library_->StopSearchTrigger(); }, kLibraryFailed);
}

bool clsSockIrDA::OpenPort() {
    ProcessEvents();
    const int32_t result = Guarded([&] { return library_->Open(); }, kLibraryFailed);
    ProcessEvents();
    return result == 0;
}

bool clsSockIrDA::ClosePort() {
    ProcessEvents();
    Guarded([&] { return library_->Close(); }, kLibraryFailed);
    ProcessEvents();
    return false;
}

bool clsSockIrDA::LibraryBound() const {
    return library_->Bound();
}

std::string clsSockIrDA::Command(const QString& ID, int32_t Cmd, int16_t ExpectedLen,
                                 const std::string& Param) {
    return Command(comm::IrDAProgressWindow(), ID, Cmd, ExpectedLen, Param);
}

std::string clsSockIrDA::Command(intptr_t hWnd, const QString& ID, int32_t Cmd, int16_t ExpectedLen,
                                 const std::string& Param) {
    // Event handlers can run here and again after the routine, so a caller must expect shared
    // state such as modGlobal to have changed when the reply arrives.
    ProcessEvents();
    std::string reply;
    try {
        reply = Routine(hWnd, ID, Cmd, ExpectedLen, Param);
    } catch (const std::exception&) {
        // A failed routine answers nothing; the user learns of a missing library once, from the binding.
        reply.clear();
    }
    ProcessEvents();
    return reply;
}

std::string clsSockIrDA::Routine(intptr_t hWnd, const QString& ID, int32_t Cmd, int16_t ExpectedLen,
                                 const std::string& Param) {
    const comm::CommandInfo* info = comm::FindCommand(Cmd);
    // Unknown commands, commands without a code and commands not meant for infrared end here
    // before anything is sent. FrameOf relies on this check for its access to the code.
    if (!info || !info->Code || !comm::Supports(*info, comm::Transport::IrDA))
        return {};
    // Search and the memory read-out use library calls of their own and must branch off before a
    // frame is built; for a search, ID holds a number of loggers and no logger ID.
    if (Cmd == comm::Cmd::Search)
        return Search(hWnd, ID, ExpectedLen);
    if (Cmd == comm::Cmd::ReadMemory)
        return ReadMemory(hWnd, ID, ExpectedLen);
    const std::optional<std::string> frame = FrameOf(*info, ID.toStdString(), Param);
    if (!frame)
        return {};
    return Exchange(hWnd, ID, Cmd, ExpectedLen, *frame);
}

std::string clsSockIrDA::Exchange(intptr_t hWnd, const QString& ID, int32_t Cmd, int16_t ExpectedLen,
                                  const std::string& Frame) {
    // The length becomes an unsigned size below, where -1 would turn into the largest possible
    // size.
    if (ExpectedLen <= 0)
        return {};
    std::string reply(static_cast<std::size_t>(ExpectedLen), '\0');
    RaiseProgress(ID, Cmd, 100, 0);
    if (library_->Command(hWnd, Frame, reply) != 0)
        return {};
    return reply;
}

void clsSockIrDA::RaiseProgress(const QString& Text, int32_t Status, double Total, double Current) {
    // PercentOf takes the current value first, the reverse of this method's own order; 100 and 0
    // from Exchange mean 0 of 100.
    comm::Raise(ChangeWorkStatus, Text, Status, comm::PercentOf(Current, Total));
}
