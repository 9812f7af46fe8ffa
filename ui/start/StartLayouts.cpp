/*
 * Computes positions and sizes for the start dialog's frames, buttons and window from measured
 * texts, in twips. All functions work on one shared geometry and read back what earlier calls
 * placed, so order matters: the info frame comes first, since the other frames take their margins
 * from its first label. The Arrange functions come last: they stack the finished frames at a
 * common width, place the buttons, and size and centre the window.
 */
#include "StartLayouts.h"

#include "core/GlobalState.h"
#include "core/clsRegistry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace start_layouts {
namespace {

constexpr float kMargin = 100; // left of the first caption label
constexpr float kGap = 50;
constexpr float kAllowance = 120; // text height to row height, text width to box width
constexpr float kFrameTop = 10;
constexpr float kInfoBoxHeight = 1300;
constexpr float kTwoButtonGap = 25;
// Sizes the name box by a fixed sample, so its width follows the font and not the current name.
const QString kWidestName = u"MMMMMMMMMMMMMMM"_s; // fifteen of the widest letter

// Takes the controls' present widths, not their captions' text widths; an empty list gives 0.
float Widest(const ui::LayoutGeometry& g, std::initializer_list<QString> controls) {
    float widest = 0;
    for (const QString& control : controls)
        widest = std::max(widest, g.Width(control));
    return widest;
}

const QString kInfo = u"fraLoggerInfo"_s;
const QString kThreshold = u"fraStartThreshold"_s;
const QString kSettings = u"fraLoggerSettings"_s;
const QString kResolution = u"fraMeasuringSolution"_s;
constexpr float kLabelDrop = 60;      // a label beside a box sits this much lower
constexpr float kCentring = 100;      // added to the resolution frame's height before halving
constexpr float kCaptionRoom = 250;   // added to the resolution frame's caption
constexpr float kLimitGap = 100;      // between the upper limit's arrows and the lower limit's label

// With three buttons the middle one is centred and the others keep a gap of 50 from it. On a
// client width of 6000 with buttons of 1000, the lefts are 1450, 2500 and 3550. With two, each
// stays 25 from the centre line, at 1975 and 3025.
void PlaceButtons(ui::LayoutGeometry& g, const QString& middleButton, float top, float width, float height) {
    const float middle = g.ClientWidth() / 2;
    if (!middleButton.isEmpty()) {
        g.Move(middleButton, {middle - width / 2, top, width, height});
        g.Move(u"cmdCarryOut"_s, {middle - width / 2 - kGap - width, top, width, height});
        g.Move(u"cmdCancel"_s, {middle + width / 2 + kGap, top, width, height});
    } else {
        g.Move(u"cmdCarryOut"_s, {middle - kTwoButtonGap - width, top, width, height});
        g.Move(u"cmdCancel"_s, {middle + kTwoButtonGap, top, width, height});
    }
}

// Again on the new client width, from the buttons' own widths.
void CentreButtons(ui::LayoutGeometry& g, const QString& middleButton) {
    const float middle = g.ClientWidth() / 2;
    // The outer buttons are offset by this one width even beside a middle button, which relies on
    // the equal widths PlaceButtons gave them.
    const float execute = g.Width(u"cmdCarryOut"_s);
    if (!middleButton.isEmpty()) {
        g.Move(middleButton, middle - g.Width(middleButton) / 2, g.Top(middleButton));
        g.Move(u"cmdCarryOut"_s, middle - execute / 2 - kGap - execute, g.Top(u"cmdCarryOut"_s));
        g.Move(u"cmdCancel"_s, middle + execute / 2 + kGap, g.Top(u"cmdCancel"_s));
    } else {
        g.Move(u"cmdCarryOut"_s, middle - kTwoButtonGap - execute, g.Top(u"cmdCarryOut"_s));
        g.Move(u"cmdCancel"_s, middle + kTwoButtonGap, g.Top(u"cmdCancel"_s));
    }
}

// The found flag is ignored; the returned number alone decides.
bool SettingOn(RegistryRoot root, const QString& name) {
    bool found = false;
    return clsRegistry().RegDWord(root, modGlobal.RegistryBase, name, found) != 0;
}

} // namespace

// Sets two columns, captions and values, with the values starting just right of the widest
// caption. It needs the labels to have their texts and sizes already, because it reads widths and
// heights but doesn't set them.
void Layout_fraLoggerInfo(ui::LayoutGeometry& g) {
    const float captions = Widest(g, {u"lblLoggerID"_s, u"lblLoggerType"_s, u"lblLoggerRange"_s, u"lblLoggerMemory"_s});
    const QString rows[][2] = {{u"lblLoggerID"_s, u"lblID"_s},
                               {u"lblLoggerType"_s, u"lblType"_s},
                               {u"lblLoggerRange"_s, u"lblRange"_s},
                               {u"lblLoggerMemory"_s, u"lblMemory"_s}};
    // Leaves one caption height free above the first row. The other frames reuse this top through
    // lblLoggerID.
    float top = g.Height(rows[0][0]);
    for (const auto& [caption, value] : rows) {
        g.Move(caption, kMargin, top);
        g.Move(value, captions + kMargin + kGap, top);
        top = g.Bottom(caption) + kGap;
    }
    // Must follow the loop, which gives the range label its final place.
    g.Move(u"lblWarning"_s, g.Right(u"lblRange"_s) + kGap, g.Top(u"lblRange"_s));
    // The range row holds two labels, so its width is both of them plus the gap between.
    const float values = std::max(Widest(g, {u"lblID"_s, u"lblType"_s, u"lblMemory"_s}),
                                  g.Width(u"lblRange"_s) + g.Width(u"lblWarning"_s) + kGap);
    // With captions of 900 and values of 2000 the frame is 3150 wide: the values start at 1050,
    // end at 3050 and keep a margin of 100.
    g.Move(u"fraLoggerInfo"_s,
           {kMargin, kFrameTop, captions + values + kGap + 2 * kMargin, g.Bottom(u"lblLoggerMemory"_s) + kGap});
}

// Lays out the name row over two columns: start, end and switch-off on the left, the remaining
// choices on the right. The right column copies its tops from the left one, so the left controls
// have to be moved first.
void Layout_fraLoggerSettings(ui::LayoutGeometry& g, const SettingsFrameInputs& in) {
    const float m = g.Left(u"lblLoggerID"_s);
    const float t0 = g.Top(u"lblLoggerID"_s);
    const float h = g.TextHeight(kWidestName) + kAllowance;
    float wn = std::max({g.Width(u"lblLoggerName"_s), g.TextWidth(kWidestName) + kAllowance, g.Width(u"lblFrom"_s)});
    // The extra h leaves a square beside the text for the picker's button or the box's tick.
    const float wl = std::max({g.TextWidth(in.startText) + kAllowance + h, g.Width(u"lblTo"_s),
                               g.Width(u"lblToDateTime"_s), g.TextWidth(g.Caption(u"chkLoggerSwith"_s)) + h});
    const float intervalWidth = g.TextWidth(in.intervalText) + kAllowance + h;
    const float wr = std::max({g.TextWidth(g.Caption(u"chkStartNow"_s)) + h, g.Width(u"lblRangeInterval"_s),
                               intervalWidth, g.TextWidth(g.Caption(u"chkWrap_a_Round"_s)) + h});
    // The name box spans at least both columns, so the frame's width can be taken from it alone.
    // With columns of 1800 and 1500, a name width of 3000 grows to 3350.
    wn = std::max(wn, wl + wr + kGap);
    const float right = m + wl + kGap;

    g.Move(u"lblLoggerName"_s, m, t0);
    g.Move(u"txtLoggerName"_s, {m, g.Bottom(u"lblLoggerName"_s) + kGap, wn, h});
    if (in.infoButton)
        g.Show(u"cmdAdditionalInfo"_s);
    else
        g.Hide(u"cmdAdditionalInfo"_s);
    g.Move(u"cmdAdditionalInfo"_s, {m + wn + 100, g.Top(u"txtLoggerName"_s), kInfoButtonWidth, h});
    // Lies over the rows below it, which are placed from the name box, and adds nothing to the
    // frame's height.
    g.Move(u"txtAdditionalInfo"_s,
           {m, g.Top(u"txtLoggerName"_s) + h + 100, g.Width(u"txtLoggerName"_s), kInfoBoxHeight});
    g.Move(u"lblFrom"_s, m, g.Bottom(u"txtLoggerName"_s) + kGap);
    g.Move(u"dtpFrom"_s, {m, g.Bottom(u"lblFrom"_s) + kGap, wl, h});
    g.Move(u"lblTo"_s, m, g.Bottom(u"dtpFrom"_s) + kGap);
    g.Move(u"lblToDateTime"_s, {m, g.Bottom(u"lblTo"_s) + kGap, wl, h});
    g.Move(u"chkLoggerSwith"_s, {m, g.Bottom(u"lblToDateTime"_s) + kGap, wl, h});
    g.Move(u"chkStartNow"_s, {right, g.Top(u"dtpFrom"_s), wr, h});
    g.Move(u"lblRangeInterval"_s, right, g.Top(u"lblTo"_s));
    g.Move(u"dtpRangeInterval"_s, {right, g.Top(u"lblToDateTime"_s), intervalWidth, h});
    g.Move(u"chkWrap_a_Round"_s, {right, g.Top(u"chkLoggerSwith"_s), wr, h});

    // Widens the frame for the button right of the name box; without the button the room is not
    // reserved.
    const float extra = in.infoButton ? 2 * kInfoButtonWidth : 0;
    g.Move(u"fraLoggerSettings"_s, {kMargin, kFrameTop, 2 * m + wn + extra, g.Bottom(u"chkLoggerSwith"_s) + kGap});
}

// Puts the tick box on top and both limits in one row beneath, each with label, box and arrows.
// Positions chain from left to right, so every step needs the one before it. The caller passes the
// widest limit text to expect, which keeps the boxes from depending on the current values.
void Layout_fraStartThreshold(ui::LayoutGeometry& g, const QString& widestLimit, float boxAllowance) {
    const float m = g.Left(u"lblLoggerID"_s);
    const float t0 = g.Top(u"lblLoggerID"_s);
    const QString box = u"chkStartThresholdSwith"_s;
    const float h = g.TextHeight(g.Caption(box)) + kAllowance;
    const float wt = g.TextWidth(widestLimit) + boxAllowance;
    const QString upperLabel = u"lblUpperLimitingValue"_s;
    const QString upper = u"txtUpperLimitingValue"_s;
    const QString upperArrows = u"udUpperLimitingValue"_s;
    const QString underLabel = u"lblUnderLimitingValue"_s;
    const QString under = u"txtUnderLimitingValue"_s;
    const QString underArrows = u"udUnderLimitingValue"_s;

    g.Move(box, {m, t0, g.TextWidth(g.Caption(box)) + h, h});
    g.Move(upperLabel, m, g.Bottom(box) + kLabelDrop + kGap);
    // Subtracts the label's drop again, so the box starts 60 above its label and the two texts
    // line up better.
    g.Move(upper, {m + g.Width(upperLabel) + kGap, g.Top(upperLabel) - kLabelDrop, wt, h});
    // Starts at the box's right edge less the gap: it overlaps the box.
    g.Move(upperArrows, {m + g.Width(upperLabel) + kGap + wt - kArrowOverlap, g.Top(upper), g.Width(upperArrows), h});
    g.Move(underLabel, g.Right(upperArrows) + kLimitGap, g.Top(upperLabel));
    g.Move(under, {g.Right(underLabel) + kGap, g.Top(upper), g.Width(upper), h});
    g.Move(underArrows, {g.Right(under), g.Top(upperArrows), g.Width(upperArrows), h});
    // The wider of the two rows decides the width. The top is provisional, as ArrangeWindow stacks
    // the frames anew.
    g.Move(kThreshold, {kMargin, g.Bottom(kInfo), std::max(2 * m + g.Width(box), g.Right(underArrows) + m),
                        g.Bottom(upper) + kGap});
}

void Layout_fraMeasuringSolution(ui::LayoutGeometry& g) {
    const float m = g.Left(u"lblLoggerID"_s);
    // Takes the info frame's height first, because the options are centred on it below.
    g.Move(kResolution,
           {2 * g.Left(kInfo) + g.Width(kInfo), g.Top(kInfo), g.Width(kResolution), g.Height(kInfo)});
    const QString options[] = {u"optMeasuringSolution_0"_s, u"optMeasuringSolution_1"_s,
                               u"optMeasuringSolution_2"_s};
    float ho = 0;
    for (const QString& option : options)
        ho = std::max(ho, g.TextHeight(g.Caption(option)));
    const auto widthOf = [&](const QString& option) { return g.TextWidth(g.Caption(option)) + ho + kCentring; };
    // For a height of 1500 and options 200 high this gives 800 - 100 = 700; the outer options then
    // go to 450 and 950.
    const float middleTop =
        std::floor((g.Height(kResolution) + kCentring) / 2) - std::floor(ho / 2);
    g.Move(options[1], {m, middleTop, widthOf(options[1]), ho});
    g.Move(options[0], {m, middleTop - ho - kGap, widthOf(options[0]), ho});
    g.Move(options[2], {m, middleTop + ho + kGap, widthOf(options[2]), ho});
    float widest = 0;
    for (const QString& option : options)
        widest = std::max(widest, g.Width(option));
    // Widened at the end, when the options' widths are known, so that neither the longest option
    // nor the frame's own caption is cut off.
    g.Move(kResolution, {g.Left(kResolution), g.Top(kResolution),
                         std::max(2 * m + widest, g.TextWidth(g.Caption(kResolution)) + kCaptionRoom),
                         g.Height(kResolution)});
}

// Stacks the frames of the column, sizes all buttons alike, then fits the window around them and
// centres it. The column must not be empty, since the buttons hang below its last frame. The
// frames' heights are kept, so their own layouts have to be done before.
void ArrangeWindow(ui::LayoutGeometry& g, float commonWidth, const std::vector<QString>& column,
                   const ButtonRow& buttons, const QString& measuredOnly) {
    float top = kFrameTop;
    for (const QString& frame : column) {
        g.Move(frame, {kMargin, top, commonWidth, g.Height(frame)});
        top = g.Bottom(frame) + kGap;
    }
    std::vector<QString> captions{u"cmdCarryOut"_s, u"cmdCancel"_s};
    if (!buttons.middle.isEmpty())
        captions.push_back(buttons.middle);
    // This caption counts towards the common button size, but its button is neither placed nor
    // shown here.
    if (!measuredOnly.isEmpty())
        captions.push_back(measuredOnly);
    float textWidth = 0;
    float textHeight = 0;
    for (const QString& button : captions) {
        textWidth = std::max(textWidth, g.TextWidth(g.Caption(button)));
        textHeight = std::max(textHeight, g.TextHeight(g.Caption(button)));
    }
    const float height = textHeight + buttons.heightAllowance;
    // Adds one button height as side padding: a text of 900 by 200 with an allowance of 150 gives
    // a button of 1250 by 350.
    const float width = textWidth + height;
    // Centred on the old client width for now. The call is needed already because the window's
    // height is taken from the Cancel button's bottom; CentreButtons corrects the lefts after the
    // resize.
    PlaceButtons(g, buttons.middle, g.Bottom(column.back()) + kGap, width, height);

    const ui::TwipsMargins frame = g.FrameMargins();
    // Outer size, with the window's own frame, so that the whole window is centred and not just
    // its client area.
    const float outerWidth = 2 * g.Left(u"fraLoggerInfo"_s) + commonWidth + frame.left + frame.right;
    const float outerHeight = g.Bottom(u"cmdCancel"_s) + kGap + frame.top + frame.bottom;
    const ui::TwipsBox area = g.AvailableArea();
    const float left = area.left + area.width / 2 - outerWidth / 2;
    const float windowTop = area.top + area.height / 2 - outerHeight / 2;
    // The frame margins come off again, because this call expects the client area's origin and
    // size.
    g.PlaceClientArea({left + frame.left, windowTop + frame.top, outerWidth - frame.left - frame.right,
                       outerHeight - frame.top - frame.bottom});
    CentreButtons(g, buttons.middle);

    g.Show(u"cmdCarryOut"_s);
    g.Show(u"cmdCancel"_s);
    if (buttons.middle == kCalibrate)
        g.Show(kCalibrate);
    else
        g.Hide(kCalibrate);
    if (buttons.middle == kDeliveryData)
        g.Show(kDeliveryData);
}

// The extra margin applies to the info frame alone: with an info frame of 3000 plus 200, a
// threshold of 3500 and settings of 3400, all three become 3500 wide.
void ArrangeThresholdColumn(ui::LayoutGeometry& g, float infoMargin, const ButtonRow& buttons) {
    const float width = std::max({g.Width(kInfo) + infoMargin, g.Width(kThreshold), g.Width(kSettings)});
    ArrangeWindow(g, width, {kInfo, kThreshold, kSettings}, buttons);
}

void ArrangeResolutionColumn(ui::LayoutGeometry& g, const ButtonRow& buttons) {
    // Read before ArrangeWindow stretches the info frame to the common width; afterwards the
    // original width would be lost.
    const float info = g.Width(kInfo);
    const float width = std::max({info + g.Width(kResolution) + kGap, g.Width(kThreshold), g.Width(kSettings)});
    ArrangeWindow(g, width, {kInfo, kThreshold, kSettings}, buttons);
    // Covers the right part of the stretched info frame and ends flush with the column. With info
    // 3000 and a common width of 5000, it starts 3050 from the info frame's left and is 1950 wide.
    g.Move(kResolution, {g.Left(kInfo) + info + kGap, g.Top(kInfo), width - info - kGap, g.Height(kResolution)});
}

// A negative position, meaning all loggers of a type, answers false without reading the registry.
bool CalibrateSetting(int16_t position) {
    return position >= 0 && SettingOn(RegistryRoot::CurrentUser, u"Calibrate"_s);
}

// Follows the same rule for negative positions, but reads the machine-wide root, so the answer
// doesn't depend on the user.
bool ReferenceSetting(int16_t position) {
    return position >= 0 && SettingOn(RegistryRoot::LocalMachine, u"ZAV"_s);
}

} // namespace start_layouts
