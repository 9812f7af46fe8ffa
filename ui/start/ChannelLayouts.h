#pragma once

#include "StartLayouts.h"

// The frames of the two-channel types: the channel boxes side by side, and
// the threshold switch over one row of limits per channel.
namespace start_layouts {

// The text a two-channel limit box is sized for.
inline const QString kWidestChannelLimit = QStringLiteral("+12,3");

// The two channel boxes in one row, as wide as the wider caption and the row
// height, or the boxes' allowance where that is more.
void Layout_fraAxleSwith(ui::LayoutGeometry& g, float checkAllowance = 0);
// The switch, then per channel a caption over the upper and the lower limit;
// the Y row's boxes and arrows take the X row's columns, the arrows as wide
// as their boxes. The frame is as wide as its widest row. The switch is as
// wide as its caption and the row height, or its allowance where that is more.
void Layout_fraStartThreshold61(ui::LayoutGeometry& g, float boxAllowance = kBoxAllowance,
                                float checkAllowance = 0);

// Info, channels, two-channel threshold and settings in one column, as wide
// as the widest of them; a button measured only widens the row's buttons.
void ArrangeChannelColumn(ui::LayoutGeometry& g, const ButtonRow& buttons,
                          const QString& measuredOnly = QString());

} // namespace start_layouts
