/*
 * Converts two logger types, each by handing ConvertImage a header layout and a callback that runs
 * ConvertBytes with that type's sample decoder.
 */
#include "clsConv.h"

#include "data/ConvRun.h"
#include "data/SampleDecoders.h"

using namespace ConvFrame;
using MemoryImageHeader::IntervalForm;

bool clsConv::Conv_15(int16_t Index, const std::string& Image, bool FromMvl) {
    return ConvertImage(Index, Image, {false, IntervalForm::ThreeBytes},
                        [&](LoggerRecord& record, const Recording& recording) {
                            // The decoder takes the end marker from the record, where
                            // clsFileWork::PrepareRecord puts it before the conversion starts.
                            return ConvertBytes(record, recording, Image, FromMvl, ChangeWorkStatus,
                                                HalfDegreeSample{{}, MarkerCode(record.EndMarker)});
                        });
}

bool clsConv::Conv_30(int16_t Index, const std::string& Image, bool FromMvl) {
    return ConvertImage(
        Index, Image, {true, IntervalForm::TwoBytes}, [&](LoggerRecord& record, const Recording& recording) {
            return ConvertBytes(record, recording, Image, FromMvl, ChangeWorkStatus, CountSample{});
        });
}
