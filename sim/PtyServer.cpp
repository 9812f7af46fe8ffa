/*
 * Plays a serial line of loggers on a pseudo-terminal, with one thread that polls, parses and
 * answers. Bytes read from the master go to the reading device, if one is set, and to the frame
 * reader; the resulting frames are handled one at a time, and all answers leave through the same
 * paced writer. Because that thread also writes and sits out the fault delays, nothing is read
 * while an answer is being sent. The thread uses the reading device without a lock, so it has to
 * be set before Start.
 */
#include "PtyServer.h"

#include "comm/CommandTable.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include <utility>

namespace sim {
namespace {

// Longest single wait in poll or in one slice of a pause, and so roughly how late a stop or a due
// device answer is noticed on an idle line.
constexpr int kPollSliceMs = 20;
constexpr std::chrono::milliseconds kSearchPairWindow{1000};
constexpr std::size_t kReadChunk = 512;

} // namespace

PtyServer::PtyServer(std::vector<std::shared_ptr<SimLogger>> Loggers, FaultInjector& Faults,
                     uint32_t LineRateBps, LineAdapter Adapter)
    : loggers_(std::move(Loggers)), faults_(Faults), rate_(LineRateBps), adapter_(std::move(Adapter)),
      reader_([this](std::string_view IdBytes) { return OnLine(IdBytes); }) {}

PtyServer::~PtyServer() {
    Stop();
}

bool PtyServer::Start() {
    // A descriptor opened before a failing step stays in its member until Stop closes it.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        return false;
    const char* name = ::ptsname(master_);
    if (!name)
        return false;
    slavePath_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0)
        return false;
    // Raw mode and the non-blocking master have to be in place before the thread starts:
    // ForgetHeardWhileDumping reads until nothing is left, and on a blocking master that read
    // would hang.
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw); // no echo: the line carries the program's frames and the loggers' replies only
    ::tcsetattr(slave_, TCSANOW, &raw);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void PtyServer::Stop() {
    // Nothing sets the flag back, so a stopped server does not serve again. The join comes before
    // the closes because Serve works on the descriptors; the -1 left in them lets a second call,
    // such as the destructor's, pass without closing anything.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (slave_ >= 0)
        ::close(std::exchange(slave_, -1));
    if (master_ >= 0)
        ::close(std::exchange(master_, -1));
}

void PtyServer::Serve() {
    auto lastByte = std::chrono::steady_clock::now();
    // Zero point of the reading device's time: its answers carry offsets from here.
    serving_ = lastByte;
    while (!stop_ && master_ >= 0) {
        SendDueDeviceAnswers();
        pollfd waiting{master_, POLLIN, 0};
        if (::poll(&waiting, 1, kPollSliceMs) > 0 && (waiting.revents & POLLIN)) {
            char buffer[kReadChunk];
            const ssize_t got = ::read(master_, buffer, sizeof buffer);
            if (got > 0) {
                lastByte = std::chrono::steady_clock::now();
                if (readDevice_)
                    HearReadDevice(std::string_view(buffer, static_cast<std::size_t>(got)));
                HandleAll(reader_.Feed(std::string_view(buffer, static_cast<std::size_t>(got))));
                continue;
            }
        }
        // Bytes that have not completed a frame are settled by the reader's Quiet once the line
        // has been silent for kQuietLine; each successful read restarts that wait.
        if (reader_.Pending() && std::chrono::steady_clock::now() - lastByte >= kQuietLine)
            HandleAll(reader_.Quiet());
    }
}

void PtyServer::HearReadDevice(std::string_view Bytes) {
    const auto now =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - serving_);
    for (TimedAnswer& answer : readDevice_->Hear(Bytes, now))
        deviceAnswers_.push_back(std::move(answer));
    SendDueDeviceAnswers();
}

void PtyServer::SendDueDeviceAnswers() {
    // Only the front is checked, so answers leave in queue order, and one that is due waits behind
    // an earlier entry that is not.
    while (!deviceAnswers_.empty() &&
           serving_ + deviceAnswers_.front().At <= std::chrono::steady_clock::now()) {
        WriteStream(deviceAnswers_.front().Bytes);
        deviceAnswers_.pop_front();
    }
}

void PtyServer::HandleAll(const std::vector<SimFrame>& Frames) {
    for (const SimFrame& frame : Frames) {
        Handle(frame);
        if (dumped_)
            break;
    }
    ForgetHeardWhileDumping();
}

bool PtyServer::OnLine(std::string_view IdBytes) const {
    for (const auto& logger : loggers_)
        if (logger->IdBytes() == IdBytes)
            return true;
    return false;
}

std::vector<std::shared_ptr<SimLogger>> PtyServer::Listening() const {
    std::vector<std::shared_ptr<SimLogger>> listening;
    for (const auto& logger : loggers_)
        if (adapter_.Hears(*logger, slave_))
            listening.push_back(logger);
    return listening;
}

void PtyServer::Handle(const SimFrame& Frame) {
    // Worked out anew for each frame, since the program can change the line settings between two
    // frames.
    const std::vector<std::shared_ptr<SimLogger>> listening = Listening();
    switch (Frame.FrameKind) {
    case SimFrame::Kind::Search1:
    case SimFrame::Kind::Search2:
        AnswerSearch(Frame, listening);
        return;
    case SimFrame::Kind::Cmd5555:
        for (const auto& logger : listening)
            if (std::optional<std::string> reply = logger->Answer(Frame))
                SendReply(std::move(*reply));
        return;
    case SimFrame::Kind::BD:
        for (const auto& logger : listening)
            logger->Record(Frame);
        return;
    case SimFrame::Kind::Addressed:
        for (const auto& logger : listening) {
            if (logger->IdBytes() != Frame.IdBytes)
                continue;
            if (Frame.Code == comm::CommandCode::ReadMemory) {
                logger->Record(Frame);
                SendDump(logger->Dump());
            } else if (std::optional<std::string> reply = logger->Answer(Frame)) {
                SendReply(std::move(*reply));
            }
        }
        return;
    }
}

// The loggers answer once both frames of the search pair have arrived, in either order.
void PtyServer::AnswerSearch(const SimFrame& Frame,
                             const std::vector<std::shared_ptr<SimLogger>>& Listening) {
    // Each kind of search frame keeps the time it was last handled. With Search1 at 0 ms, a
    // Search2 at 400 ms completes the pair. A Search2 at 1200 ms comes too late and draws no
    // answer, but its time stays, so a Search1 at 1500 ms pairs with it. A gap of exactly 1000 ms
    // still counts.
    const auto now = std::chrono::steady_clock::now();
    const bool first = Frame.FrameKind == SimFrame::Kind::Search1;
    (first ? search1_ : search2_) = now;
    const auto& other = first ? search2_ : search1_;
    for (const auto& logger : Listening)
        logger->Record(Frame);
    if (!other || now - *other > kSearchPairWindow)
        return;
    // With both times cleared a pair is answered once; otherwise a repeated frame would draw the
    // identities again.
    search1_.reset();
    search2_.reset();
    for (const auto& logger : Listening)
        SendReply(logger->Identity().Encode());
}

void PtyServer::SendReply(std::string Reply) {
    adapter_.AwaitTurn();
    const ReplyFate fate = faults_.OnReply(Reply);
    if (fate.Lost)
        return;
    if (fate.Delay.count() > 0)
        std::this_thread::sleep_for(fate.Delay);
    WriteStream(Reply);
}

// A logger sending its memory hears nothing: requests repeated meanwhile, or
// queued behind the one it answers, are lost.
void PtyServer::ForgetHeardWhileDumping() {
    // The flag is read and cleared in one step, so the line is drained only after a dump. The loop
    // ends when the non-blocking read finds nothing, or fails on the -1 that Vanish leaves; Clear
    // then drops what the reader had collected so far.
    if (!std::exchange(dumped_, false))
        return;
    char buffer[kReadChunk];
    while (::read(master_, buffer, sizeof buffer) > 0) {
    }
    reader_.Clear();
}

void PtyServer::SendDump(std::vector<std::string> Blocks) {
    // Set before anything is sent, so that a dump cut short also ends in ForgetHeardWhileDumping.
    dumped_ = true;
    faults_.OnDump(Blocks);
    const auto pause = faults_.TakeDumpPause();
    const int copies = faults_.TakeDumpCopies();
    // A vanishing line overrides the pause and the copies: at most that many bytes go out, then
    // both descriptors become -1, which ends Serve's loop.
    if (const std::optional<std::size_t> vanish = faults_.TakeLineVanish()) {
        std::string stream;
        for (const std::string& block : Blocks)
            stream += block;
        WriteStream(stream.substr(0, std::min(*vanish, stream.size())));
        Vanish();
        return;
    }
    std::string head;
    std::string tail;
    // The pause names the first block to come after it: with 2, blocks 0 and 1 form the head and
    // the rest the tail. Without a pause the tail stays empty.
    for (std::size_t i = 0; i < Blocks.size(); ++i)
        (pause && i >= pause->first ? tail : head) += Blocks[i];
    if (!WriteStream(head))
        return;
    if (pause && !Pause(pause->second))
        return;
    if (!WriteStream(tail))
        return;
    // The count includes the dump just sent: 3 sends two more, without the pause, and 1 or less
    // sends none.
    for (int copy = 1; copy < copies; ++copy)
        if (!WriteStream(head + tail))
            return;
}

// Both ends close: the program's side hangs up and its device cannot be opened again.
void PtyServer::Vanish() {
    ::close(std::exchange(slave_, -1));
    ::close(std::exchange(master_, -1));
}

bool PtyServer::Pause(std::chrono::milliseconds Duration) {
    const auto until = std::chrono::steady_clock::now() + Duration;
    while (!stop_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollSliceMs));
    return !stop_;
}

bool PtyServer::WriteStream(const std::string& Bytes) {
    // A drop at 300 in a stream of 1000 bytes sends 300 and returns false; a drop at 1000 or
    // beyond sends everything and returns true.
    const std::optional<std::size_t> drop = faults_.TakeLinkDrop();
    const std::size_t total = drop ? std::min(*drop, Bytes.size()) : Bytes.size();
    std::size_t sent = 0;
    while (sent < total) {
        const std::size_t piece = std::min(rate_.Chunk(), total - sent);
        if (!rate_.Pace(piece, stop_))
            return false;
        std::size_t done = 0;
        while (done < piece) {
            pollfd writable{master_, POLLOUT, 0};
            if (stop_)
                return false;
            // While the terminal's buffer is full this waits in slices, until the program reads or
            // the server stops. A write may also take only part of the piece, so the position
            // moves by what was taken.
            if (::poll(&writable, 1, kPollSliceMs) <= 0)
                continue;
            const ssize_t wrote = ::write(master_, Bytes.data() + sent + done, piece - done);
            if (wrote > 0)
                done += static_cast<std::size_t>(wrote);
            else if (errno != EAGAIN && errno != EINTR)
                return false;
        }
        sent += piece;
    }
    return total == Bytes.size();
}

} // namespace sim
