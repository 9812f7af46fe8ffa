#include "clsConv.h"

#include "core/GlobalState.h"
#include "data/ConvFrame.h"
#include "data/ConvTrap.h"
#include "data/SampleDecoders.h"

using namespace ConvFrame;
using namespace MemoryImageHeader;

bool clsConv::Conv_15(int16_t Index, const std::string& Image, bool FromMvl) {
    return TrappedConversion(Index, [&](LoggerRecord& record) {
        Recording recording;
        const HeaderOutcome header = ReadHeader(record, Image, StartLayout::A, IntervalForm::ThreeBytes, recording);
        if (header != HeaderOutcome::Ready)
            return header == HeaderOutcome::SwitchedOff;
        return ConvertBytes(record, recording, Image, FromMvl, ChangeWorkStatus,
                            HalfDegreeSample{{}, MarkerCode(record.EndMarker)});
    });
}

bool clsConv::Conv_30(int16_t Index, const std::string& Image, bool FromMvl) {
    return TrappedConversion(Index, [&](LoggerRecord& record) {
        Recording recording;
        const HeaderOutcome header = ReadHeader(record, Image, LayoutOf(Image), IntervalForm::TwoBytes, recording);
        if (header != HeaderOutcome::Ready)
            return header == HeaderOutcome::SwitchedOff;
        return ConvertBytes(record, recording, Image, FromMvl, ChangeWorkStatus, CountSample{});
    });
}
