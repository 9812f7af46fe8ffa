#pragma once

#include "LegendTexts.h"

#include "core/LoggerRecord.h"

// The fields of a record that belong to one of its channels.
namespace ui {

inline int32_t& SetIDOf(LoggerRecord& r, Channel channel) {
    return channel == Channel::Main ? r.SetID : channel == Channel::X ? r.SetIDX : r.SetIDY;
}

inline int32_t& CurveColorOf(LoggerRecord& r, Channel channel) {
    return channel == Channel::Main ? r.CurveColor : channel == Channel::X ? r.CurveColorX : r.CurveColorY;
}

} // namespace ui
