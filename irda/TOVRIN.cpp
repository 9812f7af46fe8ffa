/*
 * Forms the library's C interface over one shared LinkState. The calls that talk to the logger
 * check their arguments first, so a bad one returns -1 before the link is touched, then hand over
 * to the link functions and return their codes. Cancel only sets a flag in that state, and the
 * host callbacks go to the library's seam.
 */
#include "irda/TOVRIN.h"

#include "DebugText.h"
#include "HostSeam.h"
#include "TovrinLink.h"

using namespace irda;
using namespace irda::tovrin;

namespace {

constexpr int32_t kFailure = -1;
constexpr int32_t kMaxFrame = 63;
constexpr int32_t kMaxReply = 2048;

// The time scale is read anew for each call and then passed down, so it stays the same throughout
// a call.
TimeBase BeginCall() {
    RefreshDebugSwitch();
    return TimeBase::FromEnvironment();
}

bool FrameFits(const uint8_t* frame, int32_t length) {
    return frame && length > 0 && length <= kMaxFrame;
}

// Needs a pair that passed FrameFits: a negative length would become a huge size. The view borrows
// the caller's bytes.
std::string_view FrameView(const uint8_t* frame, int32_t length) {
    return {reinterpret_cast<const char*>(frame), static_cast<std::size_t>(length)};
}

} // namespace

extern "C" {

int32_t TOVRIN_Open(int32_t* Status) {
    BeginCall();
    if (!Status)
        return kFailure;
    const int32_t opened = OpenLink(tovrin::State());
    // On failure the caller's Status keeps its old value.
    if (opened == Code::Success)
        *Status = 0;
    return opened;
}

int32_t TOVRIN_Command(IrdaWindow, const uint8_t* Frame, int32_t FrameLength, uint8_t* Reply,
                       int32_t ReplyLength) {
    const TimeBase time = BeginCall();
    if (!FrameFits(Frame, FrameLength) || !Reply || ReplyLength < 0 || ReplyLength > kMaxReply)
        return kFailure;
    std::string reply;
    const int32_t result = ExchangeCommand(tovrin::State(), time, FrameView(Frame, FrameLength), reply,
                                           static_cast<std::size_t>(ReplyLength));
    // copy takes the shorter of the two lengths and adds no terminator: a 20-byte reply in a
    // 64-byte buffer leaves the last 44 bytes as they were.
    if (result == Code::Success) // never more than the caller's buffer holds
        reply.copy(reinterpret_cast<char*>(Reply), static_cast<std::size_t>(ReplyLength));
    return result;
}

int32_t TOVRIN_ReadData(IrdaWindow Window, const uint8_t* Frame, int32_t FrameLength, int32_t, int32_t,
                        const char* FileName) {
    const TimeBase time = BeginCall();
    if (!FrameFits(Frame, FrameLength) || !FileName)
        return kFailure;
    return ReadToFile(tovrin::State(), time, Window, FrameView(Frame, FrameLength), FileName);
}

int32_t TOVRIN_Cancel(int32_t Flag) {
    // The flag is atomic, so another thread may set it while a call runs; 0 clears it again.
    tovrin::State().CancelFlag = Flag != 0;
    return 0;
}

int32_t TOVRIN_Close(void) {
    BeginCall();
    CloseLink(tovrin::State());
    return 0;
}

int32_t TOVRIN_SetHostCallbacks(IrdaProgressCallback Progress, IrdaProcessEventsCallback Events) {
    Host().Register(Progress, Events);
    return 0;
}

} // extern "C"
