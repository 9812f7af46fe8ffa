// The channel boxes of the two-channel types, and the arrangement of their
// pages: info, channels, two-channel threshold and settings in one column.
#include "frmStartControls.h"

#include "BoxAllowance.h"
#include "ChannelLayouts.h"

#include "ui/main/WidgetGeometry.h"

#include <QCheckBox>
#include <QDialog>

#include <algorithm>

namespace ui {
namespace {

constexpr int32_t kAxisX = 1;
constexpr int32_t kAxisY = 2;
constexpr float kButtonAllowance = 100;

} // namespace

void frmStart::ConnectChannels() {
    const Controls& c = C();
    for (auto [box, handler] :
         {std::pair{c.chkAxleX, &frmStart::chkAxleX_Click}, std::pair{c.chkAxleY, &frmStart::chkAxleY_Click}})
        QObject::connect(box, &QCheckBox::stateChanged, window_,
                         [this, handler = handler] { Guard([&] { (this->*handler)(); }); });
}

void frmStart::chkAxleX_Click() {
    ChannelBox_Click(kAxisX);
}

void frmStart::chkAxleY_Click() {
    ChannelBox_Click(kAxisY);
}

// One channel always records: unticking the last ticked box ticks the other,
// whose own handling runs at once, before this box's row is greyed.
void frmStart::ChannelBox_Click(int32_t axis) {
    const Controls& c = C();
    QCheckBox& own = axis == kAxisX ? *c.chkAxleX : *c.chkAxleY;
    QCheckBox& other = axis == kAxisX ? *c.chkAxleY : *c.chkAxleX;
    if (BoxValue(own) == 0 && BoxValue(other) == 0)
        other.setCheckState(Qt::Checked);
    Enable_fraStartThreshold61(axis, BoxValue(own) != 0);
    Fill_lblToDateTime();
}

// The calibrate caption widens Execute and Close, but these types never
// show the button.
void frmStart::Layout_51() {
    const bool calibrate = start_layouts::CalibrateSetting(LoggerArrayPosition_);
    LayoutChannelColumn({QString(), kButtonAllowance}, calibrate ? start_layouts::kCalibrate : QString());
}

void frmStart::Layout_61() {
    const bool calibrate = start_layouts::CalibrateSetting(LoggerArrayPosition_);
    LayoutChannelColumn({calibrate ? start_layouts::kCalibrate : QString(), kButtonAllowance});
}

void frmStart::LayoutChannelColumn(const start_layouts::ButtonRow& buttons, const QString& measuredOnly) {
    WidgetGeometry g(*window_);
    if (g.Minimized())
        return;
    start_layouts::Layout_fraLoggerInfo(g);
    start_layouts::Layout_fraAxleSwith(
        g, std::max(CheckBoxAllowance(*C().chkAxleX), CheckBoxAllowance(*C().chkAxleY)));
    Layout_fraStartThreshold61(g);
    Layout_fraLoggerSettings(g);
    start_layouts::ArrangeChannelColumn(g, buttons, measuredOnly);
}

// The arrows lie beside their boxes: only the box's own frame and margins count.
void frmStart::Layout_fraStartThreshold61(LayoutGeometry& g) {
    const Controls& c = C();
    start_layouts::Layout_fraStartThreshold61(g, BoxAllowance(*c.axleX.upper.text, 0),
                                              CheckBoxAllowance(*c.chkStartThresholdSwith61));
}

} // namespace ui
