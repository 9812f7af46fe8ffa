/*
 * Runs one command exchange or one memory dump over the logger link, each with its own receiving
 * thread. The calling thread keeps sending the frame while the receiver signals packets through a
 * CallerMailbox; the exchange takes its reply from a ReplySlot, whereas the dump is written to the
 * file on the receiving thread. The callbacks refer to locals of the call, so these must be
 * declared before the Receiver, whose destructor joins the thread.
 */
#include "CallerMailbox.h"
#include "DumpFile.h"
#include "FrameCrc.h"
#include "TovrinLink.h"

#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

namespace irda::tovrin {
namespace {

using platform::IrStatus;

// The limit must be exceeded, not just met: 20 unanswered passes count 10000 ms and go on, the
// 21st makes 10500 and ends with WaitTimeout.
constexpr int64_t kReplyWaitMs = 500;
constexpr int64_t kNoReplyLimitMs = 10000;
constexpr std::size_t kReceiveSpare = 2048;
constexpr std::size_t kReadBuffer = 2048;
constexpr int32_t kProgressUnit = 2048;
constexpr int32_t kNoKnownTotal = 0;
constexpr int64_t kResendSleepMs = 40;
constexpr int64_t kIdleSleepMs = 20;
constexpr int64_t kSilenceMs = 2000;
constexpr int64_t kReceiveSliceMs = 100; // real time: only how often the receiver looks for its stop

// The receiving thread of one call; it never outlives the call.
class Receiver {
public:
    Receiver(PacketLink& link, std::size_t maxBytes, std::function<void(const std::string&)> onPacket,
             std::function<void()> onEnd)
        : thread_([this, &link, maxBytes, onPacket = std::move(onPacket), onEnd = std::move(onEnd)] {
              std::string packet;
              for (;;) {
                  // The loop does not test stop_ itself. It hands the flag to Receive and leaves
                  // on a status other than Ok and TimedOut, so onEnd is the last thing this thread
                  // runs.
                  const IrStatus status = link.Receive(packet, maxBytes, kReceiveSliceMs, TimeBase(), &stop_);
                  if (status == IrStatus::TimedOut)
                      continue;
                  if (status != IrStatus::Ok) {
                      onEnd();
                      return;
                  }
                  onPacket(packet);
              }
          }) {}
    ~Receiver() {
        stop_ = true;
        thread_.join();
    }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

private:
    std::atomic<bool> stop_{false};
    // Declared after stop_ because members are built in this order: the thread may use the flag at
    // once.
    std::thread thread_;
};

// The latest reply, as the receiver hands it over.
class ReplySlot {
public:
    void Put(std::string reply) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
    }
    std::string Take() {
        std::lock_guard lock(mutex_);
        return reply_;
    }

private:
    std::mutex mutex_;
    std::string reply_;
};

// A failure code wins over the cancel flag, but a success turns into Cancelled even when the work
// was already complete.
int32_t CancelledUnlessFailed(const LinkState& state, int32_t result) {
    return state.CancelFlag && result == Code::Success ? Code::Cancelled : result;
}

} // namespace

int32_t ExchangeCommand(LinkState& State, const TimeBase& Time, std::string_view Frame, std::string& Reply,
                        std::size_t ReplyLength) {
    if (const int32_t linked = EnsureLinked(State); linked != Code::Success)
        return linked;
    CallerMailbox mailbox;
    ReplySlot slot;
    int32_t result = Code::Success;
    try {
        // A reply with a bad CRC does not end the receiving: the next send may be answered well.
        Receiver receiver(
            State.Link, ReplyLength + kReceiveSpare,
            [&](const std::string& packet) {
                // Never more than asked: a longer packet fails the CRC test instead of growing the reply.
                std::string reply(ReplyLength, '\xFF');
                // The copy starts at byte 1 and so drops the packet's first byte: with a
                // ReplyLength of 60, bytes 1 to 60 of a 61-byte packet fill the reply. A shorter
                // packet leaves 0xFF at the end.
                if (!packet.empty()) // an empty packet, from any peer in range, leaves the reply erased
                    packet.copy(reply.data(), ReplyLength, 1);
                slot.Put(std::move(reply));
                mailbox.Signal();
            },
            [&] {
                slot.Put(std::string(ReplyLength, '\xFF'));
                mailbox.Signal();
            });
        bool done = false;
        int64_t elapsed = 0;
        while (!done && !State.CancelFlag) {
            if (!State.Link.SendFrame(Frame, Time)) {
                result = Code::NotConnected;
                break;
            }
            if (mailbox.WaitSignal(Time.Real(kReplyWaitMs)) && mailbox.TakeSignal()) {
                Reply = slot.Take();
                done = Crc16(Reply) == 0;
                result = done ? Code::Success : Code::Crc;
            }
            // A pass counts as the full 500 ms even when a bad reply came sooner, so the limit
            // bounds the number of sends, not the time.
            elapsed += kReplyWaitMs;
            Host().ProcessEvents();
            if (!done && elapsed > kNoReplyLimitMs) {
                result = Code::WaitTimeout;
                done = true;
            }
        }
    } catch (const std::system_error&) {
        return Code::NotEnoughMemory;
    }
    return CancelledUnlessFailed(State, result);
}

int32_t ReadToFile(LinkState& State, const TimeBase& Time, IrdaWindow Window, std::string_view Frame,
                   const std::string& FileName) {
    if (const int32_t linked = EnsureLinked(State); linked != Code::Success)
        return linked;
    DumpFile file(FileName);
    if (!file.IsOpen())
        return FileErrorCode(file.Error());
    CallerMailbox mailbox;
    int32_t result = Code::Success;
    try {
        int64_t total = 0; // the receiver's alone
        Receiver receiver(
            State.Link, kReadBuffer,
            [&](const std::string& packet) {
                total += static_cast<int64_t>(packet.size());
                const std::string_view data = packet[0] == '\0' ? std::string_view(packet).substr(1) : packet;
                if (file.Error() == 0)
                    file.Write(data);
                mailbox.Signal();
                mailbox.PostProgress(Window, static_cast<int32_t>(total / kProgressUnit), kNoKnownTotal);
            },
            [] {});
        auto dispatch = [&] {
            mailbox.DeliverProgress(Host());
            Host().ProcessEvents();
        };
        bool arrived = false;
        int64_t silence = 0;
        // Silence is the normal end of the read. Before the first packet a pass costs 40 + 20 ms,
        // so an unanswered frame goes out 34 times (2040 ms); after it nothing is resent, and 100
        // idle passes of 20 ms close the transfer.
        while (silence < kSilenceMs) {
            if (!arrived) {
                if (!State.Link.SendFrame(Frame, Time)) {
                    result = Code::NotConnected;
                    break;
                }
                Time.Sleep(kResendSleepMs);
                silence += kResendSleepMs;
                dispatch();
            }
            if (mailbox.TakeSignal()) {
                silence = 0;
                arrived = true;
            } else {
                Time.Sleep(kIdleSleepMs);
                silence += kIdleSleepMs;
            }
            dispatch();
        }
    } catch (const std::system_error&) {
        return Code::NotEnoughMemory;
    }
    // Delivers progress that the receiver posted after the loop's last dispatch.
    mailbox.DeliverProgress(Host());
    // The receiver has ended: its write error can be read now.
    if (result == Code::Success && file.Error() != 0)
        result = FileErrorCode(file.Error());
    return CancelledUnlessFailed(State, result);
}

} // namespace irda::tovrin
