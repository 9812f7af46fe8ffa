#pragma once

#include "core/GlobalState.h"
#include "data/ConvFrame.h"

#include <cstdint>
#include <exception>
#include <string_view>

namespace ConvFrame {

// How a type's header gives its start time and interval.
struct HeaderForm {
    bool LayoutByFlag; // bit 3 of the flag byte chooses layout B; else always layout A
    MemoryImageHeader::IntervalForm Interval;
};

// The trap of a converter: a run-time error refuses the image (False) without a
// message; fields written before it keep their new values. An index outside
// Loggers is refused the same way.
template <class Body> bool TrappedConversion(int16_t index, Body&& body) {
    try {
        if (index < 0 || static_cast<size_t>(index) >= modGlobal.Loggers.size())
            return false;
        return body(modGlobal.Loggers[static_cast<size_t>(index)]);
    } catch (const std::exception&) {
        return false;
    }
}

// A whole conversion: the header, then Samples(record, recording) for an image
// that is neither refused nor switched off.
template <class Samples>
bool ConvertImage(int16_t index, std::string_view image, HeaderForm form, Samples&& samples) {
    return TrappedConversion(index, [&](LoggerRecord& record) {
        using namespace MemoryImageHeader;
        const StartLayout layout = form.LayoutByFlag ? LayoutOf(image) : StartLayout::A;
        Recording recording;
        const HeaderOutcome header = ReadHeader(record, image, layout, form.Interval, recording);
        if (header != HeaderOutcome::Ready)
            return header == HeaderOutcome::SwitchedOff;
        return samples(record, recording);
    });
}

} // namespace ConvFrame
