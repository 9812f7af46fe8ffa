#pragma once

#include "core/GlobalState.h"
#include "data/ConvRun.h"
#include "data/TimeMarkStream.h"
#include "platform/MessageBox.h"

#include <QString>

#include <string>

// The frame of types 5.2, 5.3 and 6.2: no start time in the header, one or two
// sensor words per sample in a stream whose time marks set the time and part
// the recording into sections, FF FF or the whole end marker ending it.
namespace SectionedFrame {

constexpr int32_t kFirstOnly = 1;
constexpr int32_t kSecondOnly = 2;
constexpr size_t kOneWord = 2;
constexpr size_t kTwoWords = 4;

// A refusal is told to the user here, as these loggers' read-outs always did.
inline void ShowRefusal() {
    platform::ShowMessageBox(QStringLiteral("Error found"), platform::MsgBoxStyle::OkOnly,
                             modGlobal.AppTitle);
}

// Values(record, data) gives the decoder of one sample: Decode(offset, values)
// writes the stored values of the sample at offset, channel 0 first.
template <class Values>
bool Convert(int16_t index, const std::string& image, const WorkStatusHandler& handler, Values&& values) {
    using namespace ConvFrame;
    const bool taken = TrappedConversion(index, [&](LoggerRecord& record) {
        Recording recording;
        if (!ReadIntervalAndName(record, image, MemoryImageHeader::IntervalForm::ThreeBytes, 0, recording))
            return false;
        record.Separators = {};
        const bool oneWord = record.ChannelSet == kFirstOnly || record.ChannelSet == kSecondOnly;
        const size_t width = oneWord ? kOneWord : kTwoWords;
        record.SampleWidth = static_cast<int16_t>(width);
        std::string_view data = CutAtMarker(SampleArea(image, record.DataStart), record.EndMarker);
        data = data.substr(0, data.size() - data.size() % 2);
        if (data.size() < width + TimeMarkStream::MarkBytes) {
            record.State = LoggerState::StateNoData;
            return true;
        }
        ConvProgress progress(handler, record.LoggerID, StatusConverting, static_cast<int32_t>(data.size()));
        const auto walked =
            TimeMarkStream::Walk(data, width, recording.IntervalSeconds, {false, true}, progress);
        if (!walked)
            return false;
        TimeMarkStream::Fill(record, *walked, SeriesValues::ChannelsOf(record.ChannelSet),
                             values(record, data));
        return true;
    });
    if (!taken)
        ShowRefusal();
    return taken;
}

} // namespace SectionedFrame
