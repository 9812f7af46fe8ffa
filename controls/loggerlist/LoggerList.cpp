/*
 * Shows data sets as a scrolling stack of rows, a row being one index shared by parallel arrays of
 * labels, check boxes, a separator and the frame that holds them. Index 0 is the template row, so
 * real rows start at 1. CreateValue and BuildTresholdRow load and place a row's elements and enter
 * its index in the row stack; ArrangeValues then positions the frames, later if AutoUpdate is off.
 * The indexed properties work directly on the elements, which hold the values. User input comes
 * back through eventFilter and OnCheckChanged as signals, where tresholdId_ tells the threshold
 * row from the data rows.
 */
#include "LoggerList.h"

#include "KertixTypeLib.h"
#include "ListDesign.h"
#include "OleColor.h"
#include "OleDate.h"
#include "Rounding.h"

#include "platform/Twips.h"
#include "platform/widgets/FontExchange.h"
#include "platform/widgets/TextMeasure.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using kertix::ElementKind;
using namespace Qt::StringLiterals;

namespace {

constexpr float kMargin = 100;  // left and top of a row's first line
constexpr float kLineGap = 10;  // between lines of a row
constexpr float kGroupGap = 20; // below the name of a row with channels
// Added to the line height to give a check box's left edge. With lines of 195 twips the swatch
// spans 100 to 295 and the box starts at 395, so 100 twips stay free between them.
constexpr float kCheckLeftGap = 200;
constexpr float kFrameExtra = 280;
constexpr float kTimeGap = 50;

// The design-time look of the templates, in twips.
constexpr float kTemplateWidth = 2655;
constexpr float kTemplateLabelWidth = 2415;
constexpr float kTemplateCaptionWidth = 495; // "from" and "to"
// Also the least height FitTextLine gives a text line, wrapped or not.
constexpr float kTemplateLineHeight = 195;

// Int(TH x lines) + (Int(TH x lines) Mod 10) + 280: the remainder is added, as it always was.
float FrameHeight(float lineHeight, int lines) {
    // With 195 twips and 6 lines the body is 1170, the remainder 0 and the frame 1450; with 7
    // lines it is 1365, the remainder 5 and the frame 1650.
    const auto body = static_cast<int32_t>(std::floor(lineHeight * static_cast<float>(lines)));
    return static_cast<float>(body + body % 10) + kFrameExtra;
}

} // namespace

// The arrays are indexed with the Element enumerators, so this list must keep their order.
// fraValue has to stay last: loops over a row's contents run from 0 up to, but not including,
// fraValue. font_ is copied from surfaceFont_, which therefore must be declared before it in the
// class.
LoggerList::LoggerList(QWidget* parent)
    : QWidget(parent),
      arrays_(*this, {{u"lblColor"_s, ElementKind::Label},   {u"chkLogger"_s, ElementKind::CheckBox},
                      {u"lblLogger"_s, ElementKind::Label},  {u"lblColorX"_s, ElementKind::Label},
                      {u"chkX"_s, ElementKind::CheckBox},    {u"lblColorY"_s, ElementKind::Label},
                      {u"chkY"_s, ElementKind::CheckBox},    {u"lblType"_s, ElementKind::Label},
                      {u"lblFrom"_s, ElementKind::Label},    {u"lblTimeFrom"_s, ElementKind::Label},
                      {u"lblTo"_s, ElementKind::Label},      {u"lblTimeTo"_s, ElementKind::Label},
                      {u"lblPeriode"_s, ElementKind::Label}, {u"lblMinMax"_s, ElementKind::Label},
                      {u"lblMinMaxX"_s, ElementKind::Label}, {u"lblMinMaxY"_s, ElementKind::Label},
                      {u"lblExtraLine"_s, ElementKind::Label}, {u"TrennLine"_s, ElementKind::Line},
                      {u"fraValue"_s, ElementKind::Frame}}),
      surfaceFont_(kertix::DesignTimeFont()),
      font_(surfaceFont_),
      backColor_(kertix::kAppWorkspace),
      dispatch_(*this, kertix::LoggerListType) {
    setObjectName(u"LoggerList"_s);
    connect(&arrays_.ScrollBar(), &QScrollBar::valueChanged, this, [this] { vsbValue_Change(); });
    // Files dropped anywhere on the control, rows included, reach the surface.
    setAcceptDrops(true);
    BuildTemplates();
}

// Unloads the elements while the members still exist; the QWidget destructor, which deletes
// remaining children, runs only after the members are gone.
LoggerList::~LoggerList() {
    arrays_.UnloadAll();
}

// Loads index 0 of each array. The frame comes first because its widget is the parent of the
// others. Disabling it disables its children too, and rows are enabled explicitly in PrepareFrame
// and PrepareElement.
void LoggerList::BuildTemplates() {
    RowElement& frame = arrays_[fraValue].Load(0, this);
    frame.Widget()->setEnabled(false);
    frame.SetBackColor(kertix::kButtonFace);
    frame.Move(0, 0, kTemplateWidth, FrameHeight(kTemplateLineHeight, 6));
    for (size_t array = 0; array < fraValue; ++array) {
        RowElement& element = arrays_[array].Load(0, frame.Widget());
        element.Widget()->setFont(surfaceFont_);
        element.SetBackColor(kertix::kButtonFace);
        const bool caption = array == lblFrom || array == lblTo;
        element.Move(kMargin, kMargin, caption ? kTemplateCaptionWidth : kTemplateLabelWidth, kTemplateLineHeight);
    }
}

// ---- persistence and drawing ----

void LoggerList::DoPropExchange(platform::PropertyExchange& px) {
    // Values whose setters do more than store go through locals: a save returns after the exchange
    // with the members untouched, while a load passes the results on to the setters below.
    uint32_t backColor = backColor_;
    // The template frame itself holds the stored ValueBackColor; loading writes it back there, not
    // to the existing rows.
    uint32_t valueBackColor = arrays_[fraValue].Template().BackColor();
    int32_t foreColor = foreColor_;
    bool enabled = enabled_;
    QFont font = font_;
    bool autoUpdate = autoUpdate_;
    px.ExchangeOleColor(u"BackColor"_s, backColor, kertix::kAppWorkspace);
    px.ExchangeOleColor(u"ValueBackColor"_s, valueBackColor, kertix::kButtonFace);
    px.Exchange(u"ForeColor"_s, foreColor, 0);
    px.Exchange(u"Enabled"_s, enabled, false);
    platform::ExchangeFont(px, u"Font"_s, font, surfaceFont_);
    px.Exchange(u"BackStyle"_s, backStyle_, int16_t{0});
    px.Exchange(u"BorderStyle"_s, borderStyle_, int16_t{0});
    px.Exchange(u"AutoUpdate"_s, autoUpdate, true);
    if (!px.IsLoading())
        return;
    // A restored control has no threshold row, like a new one.
    treshold_ = false;
    // No row has the index -1, so the comparisons in the event handlers fail and TresholdBox and
    // TresholdSwatch return null.
    tresholdId_ = -1;
    backColor_ = backColor;
    arrays_[fraValue].Template().SetBackColor(valueBackColor);
    setForeColor(foreColor);
    setStoredEnabled(enabled);
    setControlFont(font);
    setAutoUpdate(autoUpdate);
}

void LoggerList::paintEvent(QPaintEvent*) {
    // The border is drawn whatever BorderStyle holds: one dark line inside the edge.
    QPainter painter(this);
    painter.fillRect(rect(), kertix::ResolveOleColor(backColor_, palette()));
    painter.setPen(palette().color(QPalette::Shadow));
    // QPainter outlines a rectangle one pixel wider and higher than its size, so without the -1
    // the right and bottom lines would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LoggerList::resizeEvent(QResizeEvent*) {
    // Not tied to AutoUpdate: the row width and the need for a scroll bar both depend on the
    // control's size.
    ArrangeValues();
}

// ---- whole-control properties ----

void LoggerList::setBackColor(uint32_t color) {
    backColor_ = color;
    update();
    MarkChanged();
}

void LoggerList::setForeColor(int32_t color) {
    foreColor_ = color;
    MarkChanged();
}

void LoggerList::setStoredEnabled(bool enabled) {
    // Stores the property value only; the widget's own enabled state is not touched.
    enabled_ = enabled;
    MarkChanged();
}

void LoggerList::setControlFont(const QFont& font) {
    // surfaceFont_, which measures captions, does not change here; it follows in MeasureLineHeight
    // when the next row is built. Existing rows keep their positions and heights.
    font_ = font;
    // The minimum and maximum of the channels and the extra lines keep their font.
    constexpr Element kTakeTheFont[] = {lblColor, chkLogger, lblLogger, lblColorX, chkX,       lblColorY, chkY,
                                        lblType,  lblFrom,   lblTimeFrom, lblTo,   lblTimeTo, lblPeriode, lblMinMax,
                                        fraValue};
    // Starts at 0 so that the templates take the font too. The upper bound is included, and Find
    // returns null both for gaps left by destroyed rows and for elements a row was built without.
    for (int i = 0; i <= arrays_[fraValue].UpperBound(); ++i)
        for (Element array : kTakeTheFont)
            if (RowElement* element = arrays_[array].Find(i))
                element->Widget()->setFont(font);
    MarkChanged();
}

int16_t LoggerList::ValueCounter() const {
    // The template frame is part of the count and is taken off. The threshold row is not: three
    // data rows plus the threshold row give 4.
    return static_cast<int16_t>(arrays_[fraValue].Count() - 1);
}

void LoggerList::setAutoUpdate(bool autoUpdate) {
    autoUpdate_ = autoUpdate;
    // Catches up on the arranging that was skipped while the property was off; switching it off
    // leaves the rows where they are.
    if (autoUpdate_)
        ArrangeValues();
}

// ---- indexed properties: an index below 1 or a missing element does nothing and reads empty ----

RowElement* LoggerList::IndexedElement(Element array, int16_t index) const {
    // Zero is refused because it would reach the template. A valid row can still give null, for
    // example for lblMinMax in a row with channels, so callers test the result.
    return index > 0 ? arrays_[array].Find(index) : nullptr;
}

QString LoggerList::CaptionOf(Element array, int16_t index) const {
    const RowElement* element = IndexedElement(array, index);
    return element ? element->Caption() : QString();
}

void LoggerList::SetCaptionOf(Element array, int16_t index, const QString& caption) {
    RowElement* element = IndexedElement(array, index);
    if (!element)
        return;
    element->SetCaption(caption);
    // These captions have a line of the row to themselves and may wrap. The name, the from and to
    // captions and the times stay on one line.
    if (array == lblType || array == lblPeriode || array == lblMinMax || array == lblMinMaxX ||
        array == lblMinMaxY || array == lblExtraLine)
        FitTextLine(*element, index);
}

// Our font is wider than the one the fixed label width was made for: a text
// line that does not fit wraps, and its row grows by the added lines (the
// elements below move down, the frame grows), so that nothing is cut.
void LoggerList::FitTextLine(RowElement& line, int16_t index) {
    auto* label = qobject_cast<QLabel*>(line.Widget());
    if (!label)
        return;
    const int width = platform::PixelsFromTwips(static_cast<int32_t>(line.Width()));
    const bool wraps = label->fontMetrics().horizontalAdvance(label->text()) > width;
    // Must be set before the height is asked for, since heightForWidth breaks the text into lines
    // only with word wrap on.
    label->setWordWrap(wraps);
    // Unwrapped, a line keeps the height it was placed with, the template's.
    const float height =
        wraps ? std::max(kTemplateLineHeight,
                         static_cast<float>(platform::TwipsFromPixels(label->heightForWidth(width))))
              : kTemplateLineHeight;
    // The difference to the present height, not to the template's, so setting the same text again
    // changes nothing. A line going from 195 to 390 twips pushes the rest down by 195; a short
    // text later gives -195 and pulls everything back up.
    const float grown = height - line.Height();
    if (grown == 0)
        return;
    // Strictly greater: elements on the same line or above it stay where they are.
    for (size_t array = 0; array < fraValue; ++array)
        if (RowElement* element = arrays_[array].Find(index); element && element->Top() > line.Top())
            element->SetTop(element->Top() + grown);
    line.SetHeight(height);
    // Used without a test because a line exists only inside its row's frame, as LoadFresh loads it
    // there.
    RowElement& frame = *arrays_[fraValue].Find(index);
    frame.SetHeight(frame.Height() + grown);
    arrays_.SetScrollRange();
    if (autoUpdate_)
        ArrangeValues();
}

bool LoggerList::CheckOf(Element array, int16_t index) const {
    const RowElement* element = IndexedElement(array, index);
    return element && element->Value() != 0;
}

void LoggerList::SetCheckOf(Element array, int16_t index, bool value) {
    // busy_ stays off here, so a changed state goes through OnCheckChanged and is signalled just
    // like a click by the user. A host that sets the check inside its own handler has to expect
    // that.
    if (RowElement* element = IndexedElement(array, index))
        element->SetValue(value ? 1 : 0);
}

uint32_t LoggerList::ColorOf(Element array, int16_t index) const {
    const RowElement* element = IndexedElement(array, index);
    // A missing element reads 0, which is also black, so the result alone does not tell whether
    // the element exists.
    return element ? element->BackColor() : 0;
}

void LoggerList::SetColorOf(Element array, int16_t index, uint32_t color) {
    if (RowElement* element = IndexedElement(array, index))
        element->SetBackColor(color);
}

// A check box is as wide as its square, a gap and its caption; never narrower
// than its square, spacing and caption take in our style and in its own font,
// which are wider than the ones these figures were made for.
void LoggerList::SetCheckCaption(RowElement* box, const QString& caption) {
    if (!box)
        return;
    // The caption goes in first because the size hint below depends on it.
    box->SetCaption(caption);
    // For a box 195 twips high and a caption 600 wide the designed width is 895. If the size hint
    // asks for 1005, the box gets 1005; if it asks for 850, it stays at 895.
    const float designed = box->Height() + 100 + platform::MeasureTextTwips(surfaceFont_, caption).width;
    const auto needed = static_cast<float>(platform::TwipsFromPixels(box->Widget()->sizeHint().width()));
    box->SetWidth(std::max(designed, needed));
}

uint32_t LoggerList::ValueBackColor(int16_t Index) const {
    return ColorOf(fraValue, Index);
}

void LoggerList::setValueBackColor(int16_t Index, uint32_t Value) {
    if (Index <= 0)
        return;
    // The swatches, the channels' minimum and maximum, the extra line and the separator keep theirs.
    for (Element array : {fraValue, chkLogger, lblLogger, chkX, chkY, lblType, lblFrom, lblTimeFrom, lblTo,
                          lblTimeTo, lblPeriode, lblMinMax})
        SetColorOf(array, Index, Value);
    update();
}

QString LoggerList::LoggerName(int16_t Index) const {
    // A data row carries its name on the check box when it has no channels and on lblLogger when
    // it has, never on both.
    if (IndexedElement(chkLogger, Index))
        return CaptionOf(chkLogger, Index);
    return CaptionOf(lblLogger, Index);
}

void LoggerList::setLoggerName(int16_t Index, const QString& Value) {
    // Both are tried and the one the row lacks is skipped, so no test for channels is needed.
    SetCheckCaption(IndexedElement(chkLogger, Index), Value);
    SetCaptionOf(lblLogger, Index, Value);
}

QString LoggerList::LoggerType(int16_t Index) const { return CaptionOf(lblType, Index); }
void LoggerList::setLoggerType(int16_t Index, const QString& Value) { SetCaptionOf(lblType, Index, Value); }
QString LoggerList::LoggerFrom(int16_t Index) const { return CaptionOf(lblFrom, Index); }
QString LoggerList::LoggerTo(int16_t Index) const { return CaptionOf(lblTo, Index); }

// The time column moves right, 50 twips behind a caption wider than the other
// caption's label; it never moves left.
void LoggerList::MoveTimeLabels(int16_t index, Element own, Element other, const QString& text) {
    RowElement* ownLabel = IndexedElement(own, index);
    const RowElement* otherLabel = IndexedElement(other, index);
    // The new text is compared with the width of the other label, not with its text. With the own
    // label at 100, a text 700 wide and the other label 495 wide, both time labels go to 850. A
    // text of 400 leaves them in place.
    const float width = kertix::AsInteger16(platform::MeasureTextTwips(surfaceFont_, text).width);
    if (ownLabel && otherLabel && width > otherLabel->Width()) {
        const float left = ownLabel->Left() + width + kTimeGap;
        for (Element time : {lblTimeFrom, lblTimeTo})
            if (RowElement* label = IndexedElement(time, index))
                label->SetLeft(left);
    }
    SetCaptionOf(own, index, text);
}

void LoggerList::setLoggerFrom(int16_t Index, const QString& Value) { MoveTimeLabels(Index, lblFrom, lblTo, Value); }
void LoggerList::setLoggerTo(int16_t Index, const QString& Value) { MoveTimeLabels(Index, lblTo, lblFrom, Value); }

double LoggerList::LoggerTimeFrom(int16_t Index) const {
    // The label's text is the only store: the date is written as text and parsed back, so a read
    // returns what the text can carry. The test keeps a missing label from being parsed as an
    // empty text.
    return IndexedElement(lblTimeFrom, Index) ? kertix::OleDateFromText(CaptionOf(lblTimeFrom, Index)) : 0;
}

void LoggerList::setLoggerTimeFrom(int16_t Index, double Value) {
    SetCaptionOf(lblTimeFrom, Index, kertix::OleDateText(Value));
}

double LoggerList::LoggerTimeTo(int16_t Index) const {
    return IndexedElement(lblTimeTo, Index) ? kertix::OleDateFromText(CaptionOf(lblTimeTo, Index)) : 0;
}

void LoggerList::setLoggerTimeTo(int16_t Index, double Value) {
    SetCaptionOf(lblTimeTo, Index, kertix::OleDateText(Value));
}

QString LoggerList::LoggerPeriode(int16_t Index) const { return CaptionOf(lblPeriode, Index); }
void LoggerList::setLoggerPeriode(int16_t Index, const QString& Value) { SetCaptionOf(lblPeriode, Index, Value); }
QString LoggerList::LoggerMinMax(int16_t Index) const { return CaptionOf(lblMinMax, Index); }
void LoggerList::setLoggerMinMax(int16_t Index, const QString& Value) { SetCaptionOf(lblMinMax, Index, Value); }
QString LoggerList::LoggerXMinMax(int16_t Index) const { return CaptionOf(lblMinMaxX, Index); }
void LoggerList::setLoggerXMinMax(int16_t Index, const QString& Value) { SetCaptionOf(lblMinMaxX, Index, Value); }
QString LoggerList::LoggerYMinMax(int16_t Index) const { return CaptionOf(lblMinMaxY, Index); }
void LoggerList::setLoggerYMinMax(int16_t Index, const QString& Value) { SetCaptionOf(lblMinMaxY, Index, Value); }
bool LoggerList::LoggerCheck(int16_t Index) const { return CheckOf(chkLogger, Index); }
void LoggerList::setLoggerCheck(int16_t Index, bool Value) { SetCheckOf(chkLogger, Index, Value); }
bool LoggerList::LoggerXCheck(int16_t Index) const { return CheckOf(chkX, Index); }
void LoggerList::setLoggerXCheck(int16_t Index, bool Value) { SetCheckOf(chkX, Index, Value); }
bool LoggerList::LoggerYCheck(int16_t Index) const { return CheckOf(chkY, Index); }
void LoggerList::setLoggerYCheck(int16_t Index, bool Value) { SetCheckOf(chkY, Index, Value); }
uint32_t LoggerList::LoggerColor(int16_t Index) const { return ColorOf(lblColor, Index); }
void LoggerList::setLoggerColor(int16_t Index, uint32_t Value) { SetColorOf(lblColor, Index, Value); }
uint32_t LoggerList::LoggerXColor(int16_t Index) const { return ColorOf(lblColorX, Index); }
void LoggerList::setLoggerXColor(int16_t Index, uint32_t Value) { SetColorOf(lblColorX, Index, Value); }
uint32_t LoggerList::LoggerYColor(int16_t Index) const { return ColorOf(lblColorY, Index); }
void LoggerList::setLoggerYColor(int16_t Index, uint32_t Value) { SetColorOf(lblColorY, Index, Value); }
QString LoggerList::LoggerCaptionX(int16_t Index) const { return CaptionOf(chkX, Index); }
// Goes through SetCheckCaption rather than SetCaptionOf because the box was created square and
// needs its width set along with the caption.
void LoggerList::setLoggerCaptionX(int16_t Index, const QString& Value) { SetCheckCaption(IndexedElement(chkX, Index), Value); }
QString LoggerList::LoggerCaptionY(int16_t Index) const { return CaptionOf(chkY, Index); }
void LoggerList::setLoggerCaptionY(int16_t Index, const QString& Value) { SetCheckCaption(IndexedElement(chkY, Index), Value); }
QString LoggerList::LoggerCaptionExtraLine(int16_t Index) const { return CaptionOf(lblExtraLine, Index); }
void LoggerList::setLoggerCaptionExtraLine(int16_t Index, const QString& Value) { SetCaptionOf(lblExtraLine, Index, Value); }

// ---- rows ----

float LoggerList::MeasureLineHeight() {
    // Not a pure measurement: from here on captions are measured with the current font as well.
    // CreateValue and BuildTresholdRow call it before they place anything, as all their positions
    // derive from the result.
    surfaceFont_ = font_;
    return platform::MeasureTextTwips(surfaceFont_, u"Test"_s).height;
}

// A leftover element at the index goes first; frames sit on the control, all else on the row's frame.
RowElement& LoggerList::LoadFresh(Element array, int16_t index) {
    arrays_[array].Unload(index);
    // For anything but a frame, the frame at this index must already be loaded, so callers load it
    // first.
    QWidget* container = array == fraValue ? static_cast<QWidget*>(this) : arrays_[fraValue].Find(index)->Widget();
    RowElement& element = arrays_[array].Load(index, container);
    // The tag carries the array and index that eventFilter reads back to know which element of
    // which row an event belongs to.
    kertix::TagElement(element.Widget(), this, array, index);
    // Array and index are captured by value, so the connection does not depend on the RowElement.
    // It ends when the check box or the control is destroyed.
    if (auto* box = qobject_cast<QCheckBox*>(element.Widget()))
        connect(box, &QCheckBox::stateChanged, this, [this, array, index] { OnCheckChanged(array, index); });
    return element;
}

// Above the visible area until the rows are arranged.
void LoggerList::PrepareFrame(RowElement& frame, float height) {
    frame.Widget()->setFont(font_);
    frame.tag.clear();
    frame.Widget()->setToolTip({});
    frame.Widget()->setEnabled(true);
    frame.SetHeight(height);
    // A frame 1450 high is parked at -1550, its lower edge 100 twips above the control. With
    // AutoUpdate off it stays there until the next arrangement.
    frame.SetTop(-height - 100);
}

void LoggerList::PrepareElement(RowElement& element, const RowElement& frame) {
    if (element.Kind() == ElementKind::CheckBox) {
        // Resetting the box can fire stateChanged; busy_ makes OnCheckChanged ignore it, so
        // building a row sends no click signal.
        busy_ = true;
        element.SetValue(0);
        busy_ = false;
    }
    element.Widget()->setFont(font_);
    element.SetCaption({});
    element.tag.clear();
    element.Widget()->setToolTip({});
    element.Widget()->setEnabled(true);
    element.SetVisible(true);
    // Taken from the row's frame, so labels and boxes blend with it; swatches get their own colour
    // later through the colour properties.
    element.SetBackColor(frame.BackColor());
}

// Builds a data row and returns its index, or -1 when the free index lies above the limit. That
// test comes before anything is loaded or stacked, so a refusal leaves nothing behind. An index
// freed by DestroyValue can be given out again, so the order on screen is that of the stack, not
// of the indexes.
int16_t LoggerList::CreateValue(bool X_Visible, bool Y_Visible, bool ExtraLine) {
    const int chosen = arrays_[fraValue].FirstFreeIndex();
    if (chosen > kertix::kMaxRowIndex)
        return -1;
    const auto n = static_cast<int16_t>(chosen);
    arrays_.Stack().Append(n);
    const bool channels = X_Visible || Y_Visible;
    // The flags count as 0 or 1. Without channels there are 6 lines: name, type, from, to, period,
    // minimum and maximum. One channel adds its check line and replaces the last line with its
    // own, giving 7. Both channels give 7 + 2 = 9, as each has a check line and a minimum and
    // maximum line. The extra line adds one more.
    const int lines = (X_Visible && Y_Visible ? 7 : 6) + X_Visible + Y_Visible + ExtraLine;
    const float th = MeasureLineHeight();

    std::vector<Element> elements;
    if (!channels)
        elements = {lblColor, chkLogger};
    else
        elements.push_back(lblLogger);
    if (X_Visible)
        elements.insert(elements.end(), {lblColorX, chkX});
    if (Y_Visible)
        elements.insert(elements.end(), {lblColorY, chkY});
    elements.insert(elements.end(), {lblType, lblFrom, lblTimeFrom, lblTo, lblTimeTo, lblPeriode});
    if (!channels)
        elements.push_back(lblMinMax);
    if (X_Visible)
        elements.push_back(lblMinMaxX);
    if (Y_Visible)
        elements.push_back(lblMinMaxY);
    if (ExtraLine)
        elements.push_back(lblExtraLine);

    // Loaded ahead of the elements because its widget is their parent.
    RowElement& frame = LoadFresh(fraValue, n);
    for (Element array : elements)
        LoadFresh(array, n);
    RowElement& line = LoadFresh(TrennLine, n);
    PrepareFrame(frame, FrameHeight(th, lines));

    // In the order of the elements: each top follows from the element above it, already placed.
    const auto below = [&](Element array) { return arrays_[array].Find(n)->Top() + th + kLineGap; };
    // Swatches and check boxes become squares of one line height; a check box is widened once it
    // gets its caption. The element must be loaded, since the Find result is used directly.
    const auto place = [&](Element array, float left, float top, bool square) {
        RowElement& element = *arrays_[array].Find(n);
        PrepareElement(element, frame);
        if (square)
            element.Move(left, top, th, th);
        else
            element.Move(left, top);
    };
    // With th = 195 and no channels the tops are 100 for the name, then 305, 510, 715, 920 and
    // 1125, each 195 + 10 further down. The last line ends at 1320, inside a frame of 1450.
    if (!channels) {
        place(lblColor, kMargin, kMargin, true);
        place(chkLogger, th + kCheckLeftGap, kMargin, true);
    } else {
        place(lblLogger, kMargin, kMargin, false);
    }
    if (X_Visible) {
        // The first channel keeps the wider gap below the name: 100 + 195 + 20 = 315.
        place(lblColorX, kMargin, arrays_[lblLogger].Find(n)->Top() + th + kGroupGap, true);
        place(chkX, th + kCheckLeftGap, arrays_[lblColorX].Find(n)->Top(), true);
    }
    if (Y_Visible) {
        // Below X the normal gap applies, giving 520 at th = 195. Without X this is the first
        // channel and takes the wider gap, 315.
        place(lblColorY, kMargin,
              X_Visible ? below(lblColorX) : arrays_[lblLogger].Find(n)->Top() + th + kGroupGap, true);
        place(chkY, th + kCheckLeftGap, arrays_[lblColorY].Find(n)->Top(), true);
    }
    // Hangs from the lowest check line present. The conditions for the minimum and maximum and the
    // extra line below work the same way, so that below() is never asked for an element this row
    // lacks.
    place(lblType, kMargin, below(Y_Visible ? lblColorY : X_Visible ? lblColorX : chkLogger), false);
    place(lblFrom, kMargin, below(lblType), false);
    // Each time label takes its top from the same element as its caption, which keeps the two on
    // one line.
    place(lblTimeFrom, kMargin, below(lblType), false);
    place(lblTo, kMargin, below(lblFrom), false);
    place(lblTimeTo, kMargin, below(lblFrom), false);
    place(lblPeriode, kMargin, below(lblTo), false);
    if (!channels)
        place(lblMinMax, kMargin, below(lblPeriode), false);
    if (X_Visible)
        place(lblMinMaxX, kMargin, below(lblPeriode), false);
    if (Y_Visible)
        place(lblMinMaxY, kMargin, below(X_Visible ? lblMinMaxX : lblPeriode), false);
    if (ExtraLine)
        place(lblExtraLine, kMargin, below(Y_Visible ? lblMinMaxY : X_Visible ? lblMinMaxX : lblMinMax), false);

    line.SetVisible(true);
    frame.SetVisible(true);
    arrays_.SetScrollRange();
    if (autoUpdate_)
        ArrangeValues();
    return n;
}

void LoggerList::DestroyValue(int16_t Index) {
    // Keeps the template at index 0 from being unloaded.
    if (Index < 1)
        return;
    // Leaves the stack before its elements go, so the stack never lists a row without a frame.
    arrays_.Stack().Remove(Index);
    arrays_.UnloadRow(Index);
    if (autoUpdate_)
        ArrangeValues();
}

// Rows as wide as the control, less the scroll bar when they do not fit.
void LoggerList::ArrangeValues() {
    const float scaleHeight = static_cast<float>(platform::TwipsFromPixels(height()));
    const kertix::RowStack::Surface surface{static_cast<float>(platform::TwipsFromPixels(width())), scaleHeight, scaleHeight};
    // The bar's value counts from 1 and the stack's first row from 0, so a value of 3 gives 2. It
    // is read before PlaceScrollBar is handed the bar.
    const int first = arrays_.ScrollBar().value() - 1;
    const bool scrolled = arrays_.Stack().PlaceScrollBar(arrays_[fraValue], arrays_.ScrollBar(), surface, 0);
    // A count of 1 means the template alone. The test follows PlaceScrollBar so that the bar is
    // also brought up to date when the last row has gone.
    if (arrays_[fraValue].Count() < 2)
        return;
    const float width = kertix::AsInteger16(surface.scaleWidth - (scrolled ? kertix::RowStack::kScrollBarWidth : 0));
    arrays_.Stack().Stack(arrays_[fraValue], first, scrolled, 0, [&](int16_t n, RowElement& frame, float y) {
        frame.Move(0, y, width, frame.Height());
        if (RowElement* line = arrays_[TrennLine].Find(n)) {
            // Set anew on each arrangement, 10 twips above the frame's lower edge, because the
            // width follows the control and the height changes when FitTextLine wraps a line.
            line->SetLine(0, frame.Height() - 10, width, frame.Height() - 10);
            line->SetVisible(true);
        }
    });
}

void LoggerList::vsbValue_Change() {
    // Scrolling changes no width, so the rows need no full arrangement here.
    arrays_.Stack().Scroll(arrays_[fraValue], arrays_.ScrollBar(), 0);
}

// ---- threshold row ----

void LoggerList::setTreshold(bool treshold) {
    // Without this test, setting True twice would load a second row and lose the index of the
    // first.
    if (treshold == treshold_)
        return;
    treshold_ = treshold;
    if (treshold)
        BuildTresholdRow();
    else
        RemoveTresholdRow();
    if (autoUpdate_)
        ArrangeValues();
}

void LoggerList::BuildTresholdRow() {
    // The first free index, without the limit of the data-set rows; always the top row.
    tresholdId_ = static_cast<int16_t>(arrays_[fraValue].FirstFreeIndex());
    const int16_t n = tresholdId_;
    arrays_.Stack().InsertFirst(n);
    const float th = MeasureLineHeight();
    RowElement& frame = LoadFresh(fraValue, n);
    // Three pairs of swatch and check box and the separator, but no text labels, so caption
    // properties such as LoggerType find nothing at this index.
    for (Element array : {lblColor, chkLogger, lblColorX, chkX, lblColorY, chkY, TrennLine})
        LoadFresh(array, n);
    PrepareFrame(frame, FrameHeight(th, 3));
    float top = kMargin;
    // With th = 195 the tops are 100, 315 and 520, and the last line ends at 715 in a frame of 585
    // + 5 + 280 = 870.
    for (auto [swatch, box] : {std::pair{lblColor, chkLogger}, {lblColorX, chkX}, {lblColorY, chkY}}) {
        RowElement& swatchElement = *arrays_[swatch].Find(n);
        RowElement& boxElement = *arrays_[box].Find(n);
        PrepareElement(swatchElement, frame);
        swatchElement.Move(kMargin, top, th, th);
        PrepareElement(boxElement, frame);
        boxElement.Move(th + kCheckLeftGap, top, th, th);
        // The second line keeps the wider gap below the first, as the row always had.
        top += th + (swatch == lblColor ? kGroupGap : kLineGap);
    }
    arrays_[TrennLine].Find(n)->SetVisible(true);
    frame.SetVisible(true);
    arrays_.SetScrollRange();
}

void LoggerList::RemoveTresholdRow() {
    arrays_.Stack().Remove(tresholdId_);
    arrays_.UnloadRow(tresholdId_);
    // Cleared last, as both calls above still need the index.
    tresholdId_ = -1;
}

RowElement* LoggerList::TresholdBox(int16_t line) const {
    // Lines run from 1 to 3 and stand for the main, X and Y boxes. Any other number, or a list
    // without the threshold row, gives null, which the callers turn into an empty, zero or false
    // result or into no action.
    if (tresholdId_ == -1 || line < 1 || line > 3)
        return nullptr;
    return arrays_[line == 1 ? chkLogger : line == 2 ? chkX : chkY].Find(tresholdId_);
}

RowElement* LoggerList::TresholdSwatch(int16_t line) const {
    if (tresholdId_ == -1 || line < 1 || line > 3)
        return nullptr;
    return arrays_[line == 1 ? lblColor : line == 2 ? lblColorX : lblColorY].Find(tresholdId_);
}

QString LoggerList::TresholdLineValue(int16_t Line) const {
    const RowElement* box = TresholdBox(Line);
    return box ? box->Caption() : QString();
}

void LoggerList::setTresholdLineValue(int16_t Line, const QString& Value) {
    // A null box needs no test here, as SetCheckCaption returns on it.
    SetCheckCaption(TresholdBox(Line), Value);
}

uint32_t LoggerList::TresholdColor(int16_t Line) const {
    const RowElement* swatch = TresholdSwatch(Line);
    return swatch ? swatch->BackColor() : 0;
}

void LoggerList::setTresholdColor(int16_t Line, uint32_t Value) {
    if (RowElement* swatch = TresholdSwatch(Line))
        swatch->SetBackColor(Value);
}

bool LoggerList::TresholdCheck(int16_t Line) const {
    const RowElement* box = TresholdBox(Line);
    return box && box->Value() != 0;
}

void LoggerList::setTresholdCheck(int16_t Line, bool Value) {
    // As with the data rows, busy_ is off, so a change made from code is signalled through
    // LoggerTresholdCheckClick.
    if (RowElement* box = TresholdBox(Line))
        box->SetValue(Value ? 1 : 0);
}

bool LoggerList::TresholdEnabled(int16_t Line) const {
    const RowElement* box = TresholdBox(Line);
    // Qt also reports a widget as disabled while one of its parents is, so this can read false
    // after True was set.
    return box && box->Widget()->isEnabled();
}

void LoggerList::setTresholdEnabled(int16_t Line, bool Value) {
    if (RowElement* box = TresholdBox(Line))
        box->Widget()->setEnabled(Value);
}

// ---- check-box events ----

void LoggerList::OnCheckChanged(Element array, int16_t index) {
    if (busy_)
        return;
    // Meaningful for the threshold row alone. Only check boxes are connected to this method, so
    // what is neither chkLogger nor chkX is chkY.
    const int16_t line = array == chkLogger ? 1 : array == chkX ? 2 : 3;
    if (index == tresholdId_)
        emit LoggerTresholdCheckClick(line);
    else if (array == chkLogger)
        emit LoggerCheckClick(index);
    else if (array == chkX)
        emit LoggerCheckXClick(index);
    else
        emit LoggerCheckYClick(index);
}

// ---- row events ----

namespace {

bool IsCheckBox(LoggerList::Element array) {
    return array == LoggerList::chkLogger || array == LoggerList::chkX || array == LoggerList::chkY;
}

// The channels' minimum and maximum, the extra line and the separator report nothing.
bool IsSilent(LoggerList::Element array) {
    return array == LoggerList::lblMinMaxX || array == LoggerList::lblMinMaxY || array == LoggerList::lblExtraLine ||
           array == LoggerList::TrennLine;
}

} // namespace

// Sees the events of tagged row elements before they do and turns them into signals. Returning
// true ends the event here. Mouse events on check boxes return false so that QCheckBox still
// handles them and toggles.
bool LoggerList::eventFilter(QObject* watched, QEvent* event) {
    const std::optional<kertix::ElementTag> tag = kertix::TagOf(watched);
    if (!tag)
        return QWidget::eventFilter(watched, event);
    const auto array = static_cast<Element>(tag->array);
    const int16_t index = tag->index;
    const bool box = IsCheckBox(array);
    // A double click is named separately so that it, too, is kept from travelling up from labels,
    // frames and silent elements.
    const bool mouse = kertix::MouseActionOf(*event) || event->type() == QEvent::MouseButtonDblClick;
    if (IsSilent(array))
        return mouse;
    // Asked before OnRowMouse but acted on after it, so a host receives the mouse signal of an
    // event before the click that the same event completes. Check boxes are left out; they report
    // through stateChanged.
    const bool click = !box && clicks_.IsClick(static_cast<QWidget*>(watched), *event);
    const std::optional<kertix::MouseAction> action = kertix::MouseActionOf(*event);
    if (action)
        OnRowMouse(array, index, *action, kertix::MouseArgsOf(static_cast<const QMouseEvent&>(*event)));
    else if (box && event->type() == QEvent::KeyPress)
        return OnRowKey(index, static_cast<const QKeyEvent&>(*event));
    if (click)
        OnRowClick(array, index);
    // Labels and frames keep their mouse actions: they go no further up.
    return !box && mouse;
}

// Positions relative to the row frame; the threshold row reports none.
void LoggerList::OnRowMouse(Element array, int16_t index, kertix::MouseAction action, kertix::MouseArgs args) {
    if (IsCheckBox(array) && busy_)
        return;
    if (array != fraValue) {
        const RowElement* element = arrays_[array].Find(index);
        if (!element)
            return;
        // Event positions are relative to the element. A press at 20, 10 on a label at 100, 305 is
        // reported as 120, 315 in the frame. Events on the frame itself need no shift.
        args.x += element->Left();
        args.y += element->Top();
    }
    if (index == tresholdId_)
        return;
    switch (action) {
    case kertix::MouseAction::Down:
        emit LoggerValueMouseDown(index, args.button, args.shift, args.x, args.y);
        break;
    case kertix::MouseAction::Move:
        emit LoggerValueMouseMove(index, args.button, args.shift, args.x, args.y);
        break;
    case kertix::MouseAction::Up:
        emit LoggerValueMouseUp(index, args.button, args.shift, args.x, args.y);
        break;
    }
}

// A host that sets KeyAscii to 0 swallows the key.
bool LoggerList::OnRowKey(int16_t index, const QKeyEvent& event) {
    // Keys that produce no text, such as the arrows or Shift, are not reported. The first UTF-16
    // unit of the text stands for the key.
    if (busy_ || index == tresholdId_ || event.text().isEmpty())
        return false;
    auto keyAscii = static_cast<int16_t>(event.text().front().unicode());
    emit LoggerValueKeyPress(index, keyAscii);
    // Only zero has an effect: the event ends before the check box sees it, so a swallowed space
    // does not toggle it. Another changed value is not passed on; the box gets the original key.
    return keyAscii == 0;
}

void LoggerList::OnRowClick(Element array, int16_t index) {
    // Applies to a click on any label or frame that reports clicks, and comes before the colour
    // signals, so a handler finds the focus already moved.
    FocusRule(index);
    const bool treshold = index == tresholdId_;
    if (array == lblColor)
        treshold ? emit LoggerTresholdColorClick(1) : emit LoggerColorClick(index);
    else if (array == lblColorX)
        treshold ? emit LoggerTresholdColorClick(2) : emit LoggerColorXClick(index);
    else if (array == lblColorY)
        treshold ? emit LoggerTresholdColorClick(3) : emit LoggerColorYClick(index);
}

// The row's first check box that can take the focus: main, X, then Y.
void LoggerList::FocusRule(int16_t index) {
    // A row with channels has no chkLogger, so the search goes on to chkX or chkY. isHidden looks
    // at the box's own state, not at whether its parents are shown. If no box qualifies, the focus
    // stays where it was.
    for (Element array : {chkLogger, chkX, chkY}) {
        const RowElement* box = arrays_[array].Find(index);
        if (box && box->Widget()->isEnabled() && !box->Widget()->isHidden()) {
            box->Widget()->setFocus(Qt::MouseFocusReason);
            return;
        }
    }
}

void LoggerList::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the drop only if the drag was accepted on entering, so dropEvent depends on this
    // step.
    kertix::AcceptFileDrag(*event);
}

void LoggerList::dropEvent(QDropEvent* event) {
    // A drop that yields no file names emits nothing, so receivers get a list with at least one
    // entry.
    if (const QStringList names = kertix::TakeDroppedFiles(*event); !names.isEmpty())
        emit DragNewFile(names);
}
