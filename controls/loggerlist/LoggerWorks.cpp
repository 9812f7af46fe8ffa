/*
 * Shows a scrolling table of rows beneath a line of header buttons. A row is a set of widgets and
 * shapes that share one index across parallel element arrays, with its colours and memory level in
 * three vectors under the same index; index 0 holds the templates. CreateValue loads, tags and
 * dresses a row, ArrangeValues sizes the header and stacks the frames below it, and DestroyValue
 * takes the row out again. The header's geometry drives the layout, so it is placed before the
 * cells. Events from row widgets pass through eventFilter, which uses the tags to find the row,
 * moves the selection and emits the signals.
 */
#include "LoggerWorks.h"

#include "KertixTypeLib.h"
#include "ListDesign.h"
#include "OleColor.h"
#include "Rounding.h"

#include "platform/Twips.h"
#include "platform/widgets/FontExchange.h"
#include "platform/widgets/TextMeasure.h"

#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

using kertix::ElementKind;
using namespace Qt::StringLiterals;

namespace {

// Colours built on kSystemColor name a palette entry instead of a mix of red, green and blue. They
// have to be resolved against a palette before painting, as paintEvent does for backColor_.
constexpr uint32_t kWindow = kertix::kSystemColor + 0x5;
constexpr uint32_t kButtonText = kertix::kSystemColor + 0x12;
constexpr uint32_t kHighlight = kertix::kSystemColor + 0xD;
constexpr uint32_t kHighlightText = kertix::kSystemColor + 0xE;
// OLE colours hold red in the lowest byte, so 0x0000FF is red here and not blue.
constexpr uint32_t kRed = 0x0000FF; // text that stays red while selected

// Added to the measured text height, in twips, for the header buttons and again for the height of
// a new row.
constexpr float kHeaderPadding = 100;
// Must equal the sum of the non-zero entries in kColumnWidths: 1000 + 200 + 3 * 1000 = 4200. If
// one changes without the other, the header no longer fills the control's width exactly.
constexpr float kFixedColumns = 4200; // ID, memory and the three button columns
constexpr float kMinimumColumn = 200;
// Indexed by Header. The zeros for cmdName and cmdType mean an equal share of the remaining width;
// the zero for cmdStatus is not read as such, because that column is as wide as the header is
// high.
constexpr float kColumnWidths[] = {0, 1000, 0, 0, 200, 1000, 1000, 1000}; // 0: computed
constexpr float kCellInset = 50;
constexpr float kIconInset = 25;
constexpr float kBarInset = 10;

// The design-time look of the templates, in twips.
constexpr float kTemplateLabelHeight = 195;

} // namespace

// The list given to arrays_ must follow the order of the Element values, since those serve as
// subscripts. font_ starts as a copy of surfaceFont_, which therefore has to be declared before it
// in the class.
LoggerWorks::LoggerWorks(QWidget* parent)
    : QWidget(parent),
      arrays_(*this, {{u"lblStatus"_s, ElementKind::Label},      {u"imgStatus"_s, ElementKind::Image},
                      {u"lblID"_s, ElementKind::Label},          {u"lblName"_s, ElementKind::Label},
                      {u"lblType"_s, ElementKind::Label},        {u"lblMemory"_s, ElementKind::Label},
                      {u"shpMemoryLevel"_s, ElementKind::Shape}, {u"shpMemoryProzent"_s, ElementKind::Shape},
                      {u"cmdRead"_s, ElementKind::Button},       {u"cmdStart"_s, ElementKind::Button},
                      {u"cmdOnLine"_s, ElementKind::Button},     {u"TrennLine"_s, ElementKind::Line},
                      {u"fraValue"_s, ElementKind::Frame}}),
      surfaceFont_(kertix::DesignTimeFont()),
      font_(surfaceFont_),
      backColor_(kertix::kAppWorkspace),
      selectBackColor_(kHighlight),
      selectForeColor_(kHighlightText),
      dispatch_(*this, kertix::LoggerWorksType) {
    setObjectName(u"LoggerWorks"_s);
    // valueChanged also fires when code changes the value, so the rows follow the bar then as well
    // as when the user drags it.
    connect(&arrays_.ScrollBar(), &QScrollBar::valueChanged, this, [this] { vsbValue_Change(); });
    // Files dropped anywhere on the control, rows and header included, reach the surface.
    setAcceptDrops(true);

    // Listed in the order of the Header values, because the loop below uses the position as the
    // subscript of header_.
    const QString headerNames[] = {u"cmdStatus"_s, u"cmdID"_s,      u"cmdName"_s,    u"cmdType"_s,
                                   u"cmdMemoryLevel"_s, u"cmdDummy_0"_s, u"cmdDummy_1"_s, u"cmdDummy_2"_s};
    for (size_t b = 0; b < HeaderCount; ++b) {
        header_[b] = std::make_unique<RowElement>(ElementKind::Button, this, headerNames[b]);
        header_[b]->Widget()->setFont(surfaceFont_);
        header_[b]->SetVisible(true);
    }
    // The template frame comes first because the other templates become children of its widget.
    // The loop over the rest relies on fraValue being the last element kind. The frame stays
    // disabled and is not shown here, and the indexed properties refuse index 0, so callers cannot
    // reach it.
    RowElement& frame = arrays_[fraValue].Load(0, this);
    frame.Widget()->setEnabled(false);
    for (size_t array = 0; array < fraValue; ++array) {
        RowElement& element = arrays_[array].Load(0, frame.Widget());
        element.Widget()->setFont(surfaceFont_);
        element.Move(0, 0, 1000, kTemplateLabelHeight);
    }
    arrays_[shpMemoryProzent].Template().SetFilled(true);
    // With only the templates loaded, this places the header and hides the scroll bar.
    ArrangeValues();
}

LoggerWorks::~LoggerWorks() {
    // Done in the destructor body, while the members and the QWidget base still exist, so that
    // unloading works on a complete control.
    arrays_.UnloadAll();
}

// ---- persistence, drawing, resizing ----

void LoggerWorks::DoPropExchange(platform::PropertyExchange& px) {
    // Works on copies so that loaded values can go through the setters, which compare them with
    // the current ones. When saving, the copies just carry the current values out.
    uint32_t backColor = backColor_;
    uint32_t selectBack = selectBackColor_;
    uint32_t selectFore = selectForeColor_;
    bool autoUpdate = autoUpdate_;
    // The default passed for BackColor is kWindow, not the kAppWorkspace with which the
    // constructor starts.
    px.ExchangeOleColor(u"BackColor"_s, backColor, kWindow);
    px.ExchangeOleColor(u"SelectBackColor"_s, selectBack, kHighlight);
    px.ExchangeOleColor(u"SelectForeColor"_s, selectFore, kHighlightText);
    // A restored font is only stored: rows built afterwards take it.
    platform::ExchangeFont(px, u"Font"_s, font_, surfaceFont_);
    px.Exchange(u"AutoUpdate"_s, autoUpdate, true);
    if (!px.IsLoading())
        return;
    // Assigned directly, so loading a background colour does not mark the control as modified. The
    // two selection setters below do mark it when the loaded colour differs from the current one.
    backColor_ = backColor;
    update();
    setSelectBackColor(selectBack);
    setSelectForeColor(selectFore);
    // Comes last because switching it on lays out the rows at once.
    setAutoUpdate(autoUpdate);
}

void LoggerWorks::paintEvent(QPaintEvent*) {
    // The colour is resolved at each paint, so a symbolic colour follows a change of the palette
    // without being set again.
    QPainter(this).fillRect(rect(), kertix::ResolveOleColor(backColor_, palette()));
}

void LoggerWorks::resizeEvent(QResizeEvent*) {
    // Resizing and showing lay out the control whatever autoUpdate_ says. That flag only decides
    // whether creating or destroying a row does so too.
    ArrangeValues();
}

void LoggerWorks::showEvent(QShowEvent*) {
    ArrangeValues();
}

// ---- whole-control properties ----

void LoggerWorks::setBackColor(uint32_t color) {
    if (color == backColor_)
        return;
    backColor_ = color;
    update();
    modified_ = true;
}

void LoggerWorks::setControlFont(const QFont& font) {
    // surfaceFont_ keeps its old value here; CreateValue takes the new font over. Until then the
    // header height is still measured with the previous font, and existing rows keep their height.
    font_ = font;
    for (Header button : {cmdID, cmdName, cmdType})
        header_[button]->Widget()->setFont(font);
    constexpr Element kTakeTheFont[] = {lblStatus, lblID,     lblName,   lblType, lblMemory,
                                        cmdRead,   cmdStart,  cmdOnLine, fraValue};
    // Starts at 0 so that the templates get the font too. Destroyed rows leave gaps below the
    // upper bound, which is why each index is looked up first.
    for (int i = 0; i <= arrays_[fraValue].UpperBound(); ++i) {
        if (!arrays_[fraValue].Find(i))
            continue;
        for (Element array : kTakeTheFont)
            if (RowElement* element = arrays_[array].Find(i))
                element->Widget()->setFont(font);
    }
    modified_ = true;
}

QString LoggerWorks::HeadID() const { return header_[cmdID]->Caption(); }
void LoggerWorks::setHeadID(const QString& text) { SetHeaderCaption(cmdID, text); }
QString LoggerWorks::HeadName() const { return header_[cmdName]->Caption(); }
void LoggerWorks::setHeadName(const QString& text) { SetHeaderCaption(cmdName, text); }
QString LoggerWorks::HeadType() const { return header_[cmdType]->Caption(); }
void LoggerWorks::setHeadType(const QString& text) { SetHeaderCaption(cmdType, text); }

void LoggerWorks::SetHeaderCaption(Header button, const QString& text) {
    // Changing a heading does not set modified_, as headings are not among the settings that
    // DoPropExchange handles.
    if (header_[button]->Caption() != text)
        header_[button]->SetCaption(text);
}

// Used from the next selection on; nothing is repainted now.
void LoggerWorks::setSelectBackColor(uint32_t color) {
    if (color != selectBackColor_)
        selectBackColor_ = color, modified_ = true;
}

void LoggerWorks::setSelectForeColor(uint32_t color) {
    if (color != selectForeColor_)
        selectForeColor_ = color, modified_ = true;
}

void LoggerWorks::setAutoUpdate(bool autoUpdate) {
    // Switching it on catches up with rows created while it was off; switching it off leaves the
    // present layout alone.
    autoUpdate_ = autoUpdate;
    if (autoUpdate_)
        ArrangeValues();
}

// ---- indexed properties: index below 1 or no such row does nothing and reads empty;
// a Let that finds the value already set does nothing ----

RowElement* LoggerWorks::IndexedElement(Element array, int16_t index) const {
    // Index 0 would find the template, so it is refused along with negative values. A gap left by
    // a destroyed row gives a null pointer, which callers have to test.
    return index > 0 ? arrays_[array].Find(index) : nullptr;
}

QString LoggerWorks::CaptionOf(Element array, int16_t index) const {
    const RowElement* element = IndexedElement(array, index);
    return element ? element->Caption() : QString();
}

void LoggerWorks::PlaceInColumn(RowElement& element, Header column) {
    // Header positions can be used inside a row because the frames start at the same left edge as
    // the header. A heading at 1000 with a width of 2000 puts the label at 1050 with a width of
    // 1900, which leaves 50 twips free on both sides.
    const RowElement& head = *header_[column];
    element.Move(head.Left() + kCellInset, kCellInset, head.Width() - 2 * kCellInset, element.Height());
}

// The tool tip shows the whole text, also where the label is too narrow for it.
void LoggerWorks::SetColumnText(Element array, Header column, int16_t index, const QString& text) {
    RowElement* label = IndexedElement(array, index);
    if (!label || label->Caption() == text)
        return;
    label->SetCaption(text);
    label->Widget()->setToolTip(text);
    PlaceInColumn(*label, column);
}

void LoggerWorks::SetButtonCaption(Element array, int16_t index, const QString& text) {
    RowElement* button = IndexedElement(array, index);
    if (button && button->Caption() != text)
        button->SetCaption(text);
}

bool LoggerWorks::EnabledOf(Element array, int16_t index) const {
    const RowElement* element = IndexedElement(array, index);
    // Qt's isEnabled also depends on the parents, so this reads false while the row's frame or the
    // whole control is disabled.
    return element && element->Widget()->isEnabled();
}

void LoggerWorks::SetEnabledOf(Element array, int16_t index, bool enabled) {
    RowElement* element = IndexedElement(array, index);
    if (element && element->Widget()->isEnabled() != enabled)
        element->Widget()->setEnabled(enabled);
}

QString LoggerWorks::LoggerID(int16_t Index) const { return CaptionOf(lblID, Index); }
void LoggerWorks::setLoggerID(int16_t Index, const QString& Value) { SetColumnText(lblID, cmdID, Index, Value); }
QString LoggerWorks::LoggerName(int16_t Index) const { return CaptionOf(lblName, Index); }
void LoggerWorks::setLoggerName(int16_t Index, const QString& Value) { SetColumnText(lblName, cmdName, Index, Value); }
QString LoggerWorks::LoggerType(int16_t Index) const { return CaptionOf(lblType, Index); }
void LoggerWorks::setLoggerType(int16_t Index, const QString& Value) { SetColumnText(lblType, cmdType, Index, Value); }
QString LoggerWorks::ReadCaption(int16_t Index) const { return CaptionOf(cmdRead, Index); }
void LoggerWorks::setReadCaption(int16_t Index, const QString& Value) { SetButtonCaption(cmdRead, Index, Value); }
QString LoggerWorks::StartCaption(int16_t Index) const { return CaptionOf(cmdStart, Index); }
void LoggerWorks::setStartCaption(int16_t Index, const QString& Value) { SetButtonCaption(cmdStart, Index, Value); }
QString LoggerWorks::OnLineCaption(int16_t Index) const { return CaptionOf(cmdOnLine, Index); }
void LoggerWorks::setOnLineCaption(int16_t Index, const QString& Value) { SetButtonCaption(cmdOnLine, Index, Value); }
bool LoggerWorks::ReadEnabled(int16_t Index) const { return EnabledOf(cmdRead, Index); }
void LoggerWorks::setReadEnabled(int16_t Index, bool Value) { SetEnabledOf(cmdRead, Index, Value); }
bool LoggerWorks::StartEnabled(int16_t Index) const { return EnabledOf(cmdStart, Index); }
void LoggerWorks::setStartEnabled(int16_t Index, bool Value) { SetEnabledOf(cmdStart, Index, Value); }
bool LoggerWorks::OnLineEnabled(int16_t Index) const { return EnabledOf(cmdOnLine, Index); }
void LoggerWorks::setOnLineEnabled(int16_t Index, bool Value) { SetEnabledOf(cmdOnLine, Index, Value); }

// The optional tells a missing slot from a stored colour 0, which is a valid black. Setters need
// that difference; getters turn both into 0. A gap within the vector counts as stored and holds 0.
std::optional<uint32_t> LoggerWorks::Stored(const std::vector<uint32_t>& colors, int16_t index) const {
    if (index < 1 || static_cast<size_t>(index) >= colors.size())
        return std::nullopt;
    return colors[static_cast<size_t>(index)];
}

uint32_t LoggerWorks::ValueBackColor(int16_t Index) const {
    return Stored(rowBackColors_, Index).value_or(0);
}

// On the selected row the colour is only stored; it shows once the row is no longer selected.
void LoggerWorks::setValueBackColor(int16_t Index, uint32_t Value) {
    const std::optional<uint32_t> stored = Stored(rowBackColors_, Index);
    if (!stored || *stored == Value)
        return;
    rowBackColors_[static_cast<size_t>(Index)] = Value;
    if (Index == selectedIndex_)
        return;
    // These four elements carry the row's background and text colours. PaintRow goes through the
    // same four, so an element added to one list belongs in the other.
    for (Element array : {fraValue, lblID, lblName, lblType})
        if (RowElement* element = IndexedElement(array, Index))
            element->SetBackColor(Value);
}

uint32_t LoggerWorks::ValueForeColor(int16_t Index) const {
    return Stored(rowForeColors_, Index).value_or(0);
}

void LoggerWorks::setValueForeColor(int16_t Index, uint32_t Value) {
    const std::optional<uint32_t> stored = Stored(rowForeColors_, Index);
    if (!stored || *stored == Value)
        return;
    rowForeColors_[static_cast<size_t>(Index)] = Value;
    // An unselected row shows the new colour at once. On the selected row only kRed shows through;
    // another value is stored and selectForeColor_ stays visible until the selection moves on.
    const uint32_t shown = Index != selectedIndex_ || Value == kRed ? Value : selectForeColor_;
    for (Element array : {fraValue, lblID, lblName, lblType})
        if (RowElement* element = IndexedElement(array, Index))
            element->SetForeColor(shown);
}

double LoggerWorks::LoggerMemoryLevel(int16_t Index, uint32_t& Color, QString& ToolTipText) const {
    const RowElement* bar = IndexedElement(shpMemoryProzent, Index);
    const RowElement* label = IndexedElement(lblMemory, Index);
    // Without such a row the result is 0 and both output arguments keep what the caller put in
    // them.
    if (!bar || !label || static_cast<size_t>(Index) >= rowMemoryLevels_.size())
        return 0;
    Color = bar->FillColor();
    ToolTipText = label->Widget()->toolTip();
    return rowMemoryLevels_[static_cast<size_t>(Index)];
}

// A call that changes only the colour is ignored. The bar grows up from the outline's foot.
void LoggerWorks::setLoggerMemoryLevel(int16_t Index, uint32_t& Color, QString& ToolTipText, double Value) {
    RowElement* label = IndexedElement(lblMemory, Index);
    RowElement* bar = IndexedElement(shpMemoryProzent, Index);
    const RowElement* outline = IndexedElement(shpMemoryLevel, Index);
    const RowElement* frame = IndexedElement(fraValue, Index);
    if (!label || !bar || !outline || !frame || static_cast<size_t>(Index) >= rowMemoryLevels_.size())
        return;
    // A reference into the vector, valid only while the vector is not resized; nothing below
    // creates or destroys a row.
    double& level = rowMemoryLevels_[static_cast<size_t>(Index)];
    if (level == Value && label->Widget()->toolTip() == ToolTipText)
        return;
    // The clamped value is what gets stored, so setting 150 reads back as 100 and setting -5 reads
    // back as 0.
    const double clamped = std::clamp(Value, 0.0, 100.0);
    label->Widget()->setToolTip(ToolTipText);
    level = clamped;
    bar->SetFillColor(Color);
    // With a frame height of 400 and a level of 50 the bar is 350 / 100 * 50 = 175 high and starts
    // at 400 - 40 - 175 + 10 = 195. Its foot is then at 370, whatever the level, which is also
    // where PlaceCells ends the outline: 10 + (400 - 40). Both formulas must change together.
    const float f = frame->Height();
    const auto height = static_cast<float>((f - 50) / 100 * clamped);
    bar->Move(outline->Left(), f - 40 - height + 10, outline->Width(), height);
}

bool LoggerWorks::LoggerMemoryLevelVisible(int16_t Index) const {
    // The outline speaks for the whole group: the setter below switches label, outline and bar
    // together, so one of them is enough to read the state.
    const RowElement* outline = IndexedElement(shpMemoryLevel, Index);
    return outline && outline->Visible();
}

void LoggerWorks::setLoggerMemoryLevelVisible(int16_t Index, bool Value) {
    const RowElement* outline = IndexedElement(shpMemoryLevel, Index);
    if (!outline || outline->Visible() == Value)
        return;
    for (Element array : {lblMemory, shpMemoryLevel, shpMemoryProzent})
        if (RowElement* element = IndexedElement(array, Index))
            element->SetVisible(Value);
}

QPixmap LoggerWorks::LoggerStatus(int16_t Index, QString& ToolTipText) const {
    const RowElement* image = IndexedElement(imgStatus, Index);
    const RowElement* label = IndexedElement(lblStatus, Index);
    if (!image || !label)
        return {};
    // The tool tip is kept on the label and not on the image, because the label lies on top and is
    // what the mouse pointer meets.
    ToolTipText = label->Widget()->toolTip();
    return image->Picture();
}

// The same picture is the same cache key; a row without one counts as none.
void LoggerWorks::setLoggerStatus(int16_t Index, QString& ToolTipText, const QPixmap& Value) {
    RowElement* image = IndexedElement(imgStatus, Index);
    RowElement* label = IndexedElement(lblStatus, Index);
    if (!image || !label)
        return;
    const QPixmap shown = image->Picture();
    // Copies of a QPixmap share a cache key until one of them is altered, so this compares
    // identity without comparing pixels. Equal images loaded separately count as different.
    const bool samePicture = !shown.isNull() && shown.cacheKey() == Value.cacheKey();
    if (samePicture && label->Widget()->toolTip() == ToolTipText)
        return;
    image->SetPicture(Value);
    label->Widget()->setToolTip(ToolTipText);
}

// ---- rows ----

float LoggerWorks::HeaderBottom() const {
    const RowElement& id = *header_[cmdID];
    // One button is enough, since ArrangeHeader gives the header buttons the same top and height.
    // Rounding to whole twips matches the way the total height is added up there.
    return static_cast<float>(kertix::RoundHalfEven(id.Top() + id.Height()));
}

void LoggerWorks::ArrangeHeader() {
    const float h = platform::MeasureTextTwips(surfaceFont_, u"Test"_s).height + kHeaderPadding;
    int32_t total = kertix::RoundHalfEven(header_[cmdID]->Top() + header_[cmdID]->Height());
    // Starts at 1 so that the template's height does not count. The total is rounded after each
    // row and so stays a whole number of twips.
    for (int n = 1; n <= arrays_[fraValue].UpperBound(); ++n)
        if (const RowElement* frame = arrays_[fraValue].Find(n))
            total = kertix::RoundHalfEven(static_cast<float>(total) + frame->Height());
    const float scaleWidth = static_cast<float>(platform::TwipsFromPixels(width()));
    const float scaleHeight = static_cast<float>(platform::TwipsFromPixels(height()));
    // Width is set aside for the scroll bar only when header and rows together are higher than the
    // control.
    const float bar = scaleHeight < static_cast<float>(total)
                          ? static_cast<float>(platform::TwipsFromPixels(arrays_.ScrollBar().width()))
                          : 0;
    // The two flexible columns share what is left. With a width of 9000, h at 300 and no scroll
    // bar, each gets (9000 - 300 - 4200) / 2 = 2250. At a width of 4700 the share would be 100, so
    // the minimum of 200 applies and the header runs past the right edge.
    const float columns = std::max(kMinimumColumn, kertix::AsInteger16((scaleWidth - h - bar - kFixedColumns) / 2));
    float left = 0;
    for (size_t b = 0; b < HeaderCount; ++b) {
        // cmdStatus is tested first because its table entry is zero too; it becomes a square of
        // side h.
        const float buttonWidth = b == cmdStatus ? h : kColumnWidths[b] == 0 ? columns : kColumnWidths[b];
        header_[b]->Move(left, 0, buttonWidth, h);
        // The next column starts where the placed button reports its end, so the buttons join
        // without a gap.
        left = header_[b]->Left() + header_[b]->Width();
    }
}

void LoggerWorks::PlaceCells(int16_t n, float rowHeight) {
    // Positions below are relative to the row's frame, and each element is looked up and tested
    // before use.
    const auto cell = [&](Element array) -> RowElement* { return arrays_[array].Find(n); };
    const RowElement* icon = cell(imgStatus);
    if (RowElement* status = cell(lblStatus); status && icon)
        status->Move(icon->Left(), icon->Top(), icon->Width(), icon->Height());
    for (auto [array, column] : {std::pair{lblID, cmdID}, {lblName, cmdName}, {lblType, cmdType}})
        if (RowElement* label = cell(array))
            PlaceInColumn(*label, column);
    RowElement* outline = cell(shpMemoryLevel);
    // The cells placed after this point, the row's buttons included, are skipped when the row has
    // no outline.
    if (!outline)
        return;
    const RowElement& memory = *header_[cmdMemoryLevel];
    outline->Move(memory.Left() + kBarInset, kBarInset, memory.Width() - 2 * kBarInset, rowHeight - 40);
    if (RowElement* label = cell(lblMemory))
        label->Move(outline->Left(), outline->Top(), outline->Width(), outline->Height());
    // Only the horizontal place and width follow the column. Top and height express the memory
    // level and belong to setLoggerMemoryLevel, so they are passed back unchanged.
    if (RowElement* bar = cell(shpMemoryProzent))
        bar->Move(outline->Left() + 1, bar->Top(), outline->Width() - 2, bar->Height());
    for (auto [array, column] : {std::pair{cmdRead, cmdDummy0}, {cmdStart, cmdDummy1}, {cmdOnLine, cmdDummy2}})
        if (RowElement* button = cell(array))
            button->Move(header_[column]->Left() + kCellInset, 0, header_[column]->Width() - 2 * kCellInset,
                         button->Height());
}

// The rows stack from the header's bottom; their width is the header's.
void LoggerWorks::ArrangeValues() {
    // Must come first: the top of the rows, their width and the columns of the cells are all read
    // from the header buttons.
    ArrangeHeader();
    const float top = HeaderBottom();
    // The count includes the template, so less than 2 means that there is no row to place.
    if (arrays_[fraValue].Count() < 2) {
        arrays_.ScrollBar().hide();
        return;
    }
    const float scaleHeight = static_cast<float>(platform::TwipsFromPixels(height()));
    const kertix::RowStack::Surface surface{static_cast<float>(platform::TwipsFromPixels(width())), scaleHeight, scaleHeight};
    // Read before PlaceScrollBar gets the bar, which may change its value. The bar counts from 1
    // and the stack from 0, so a value of 1 gives a first position of 0.
    const int first = arrays_.ScrollBar().value() - 1;
    const bool scrolled = arrays_.Stack().PlaceScrollBar(arrays_[fraValue], arrays_.ScrollBar(), surface, top);
    // The right edge of the last header button ends the rows as well, even where the minimum
    // column width pushes it beyond the control.
    const RowElement& last = *header_[cmdDummy2];
    const float rowWidth = kertix::AsInteger16(last.Left() + last.Width());
    arrays_.Stack().Stack(arrays_[fraValue], first, scrolled, top, [&](int16_t n, RowElement& frame, float y) {
        // Rows keep their own height; only position and width are set. The separator is then drawn
        // 10 twips above the frame's foot.
        frame.Move(0, y, rowWidth, frame.Height());
        if (RowElement* line = arrays_[TrennLine].Find(n)) {
            line->SetLine(0, frame.Height() - 10, rowWidth, frame.Height() - 10);
            line->SetVisible(true);
        }
        PlaceCells(n, frame.Height());
    });
}

void LoggerWorks::vsbValue_Change() {
    // Column widths do not depend on the scroll position, so the header and the cells are not laid
    // out again here.
    arrays_.Stack().Scroll(arrays_[fraValue], arrays_.ScrollBar(), HeaderBottom());
}

void LoggerWorks::ResizeRowArrays(size_t upperBound) {
    // One slot more than the highest index lets a row index serve as the subscript, with slot 0
    // left over: an upper bound of 3 gives 4 slots, and 0 gives empty vectors. The three vectors
    // must keep the same length, because a check against one of them is taken to cover the others.
    const size_t size = upperBound == 0 ? 0 : upperBound + 1;
    rowBackColors_.resize(size);
    rowForeColors_.resize(size);
    rowMemoryLevels_.resize(size);
}

int16_t LoggerWorks::CreateValue() {
    // Kept as int until the limit has been checked, so the cast to int16_t below cannot overflow.
    // An index freed by DestroyValue can come back for a new row.
    const int chosen = arrays_[fraValue].FirstFreeIndex();
    if (chosen > kertix::kMaxRowIndex)
        return -1;
    const auto n = static_cast<int16_t>(chosen);
    // Has to run before the frame is loaded, as the upper bound then already includes n. When n
    // fills a gap, its slot exists and the vectors keep their size.
    if (n > arrays_[fraValue].UpperBound())
        ResizeRowArrays(static_cast<size_t>(n));
    rowMemoryLevels_[static_cast<size_t>(n)] = 0;
    // Display order is separate from the index. If index 2 is free between 1 and 3 and is reused,
    // the rows appear as 1, 3, 2.
    arrays_.Stack().Append(n);

    // The frame is loaded first because its widget is the parent of the row's other elements.
    RowElement& frame = arrays_[fraValue].Load(n, this);
    for (size_t array = 0; array < fraValue; ++array)
        arrays_[array].Load(n, frame.Widget());
    // The tag carries the array number and the row index that eventFilter reads back. Without it,
    // events of this row would pass as those of a foreign object.
    for (size_t array = 0; array < ElementCount; ++array)
        kertix::TagElement(arrays_[array].Find(n)->Widget(), this, array, n);
    // The inner lambda copies event and n, since it runs long after this call has ended. The cast
    // holds because these three arrays are declared with ElementKind::Button in the constructor.
    // Qt drops the connection when the button is deleted, so a reused index does not fire twice.
    const auto clicked = [&](Element array, void (LoggerWorks::*event)(int16_t)) {
        connect(static_cast<QPushButton*>(arrays_[array].Find(n)->Widget()), &QPushButton::clicked, this,
                [this, event, n] { emit(this->*event)(n); });
    };
    clicked(cmdRead, &LoggerWorks::LoggerReadClick);
    clicked(cmdStart, &LoggerWorks::LoggerStartClick);
    clicked(cmdOnLine, &LoggerWorks::LoggerOnLineClick);
    const auto cell = [&](Element array) -> RowElement& { return *arrays_[array].Find(n); };
    // Gives an element the current font and resets its caption, tag, tool tip and state, so that
    // nothing depends on how the template was left.
    const auto prepare = [&](RowElement& element) {
        element.Widget()->setFont(font_);
        element.SetCaption({});
        element.tag.clear();
        element.Widget()->setToolTip({});
        element.Widget()->setEnabled(true);
        element.SetVisible(true);
    };

    // From here on the header is measured with the current font too, which keeps header and new
    // rows in step at the next layout.
    surfaceFont_ = font_;
    const float h = platform::MeasureTextTwips(surfaceFont_, u"Test"_s).height + kHeaderPadding;
    // Adds the last digit of the whole part of h: 295 becomes 300 and 293 becomes 296.
    const float rh = h + static_cast<float>(static_cast<int32_t>(h) % 10);
    const RowElement& last = *header_[cmdDummy2];
    frame.Widget()->setFont(font_);
    frame.Widget()->setEnabled(true);
    // Parks the row above the visible area: with rh at 300 its top is at -400 and its foot at
    // -100. If autoUpdate_ is off, it stays out of sight there until a later layout, such as a
    // resize, brings it in.
    frame.Move(header_[cmdID]->Left(), -rh - 100, last.Left() + last.Width(), rh);
    frame.SetBackColor(kWindow);
    frame.SetForeColor(kButtonText);
    // Stored as the frame reports them, so that PaintRow can restore exactly these colours when
    // the row loses the selection.
    rowBackColors_[static_cast<size_t>(n)] = frame.BackColor();
    rowForeColors_[static_cast<size_t>(n)] = frame.ForeColor();

    RowElement& icon = cell(imgStatus);
    icon.Move(kIconInset, kIconInset, rh - kIconInset, rh - kIconInset);
    icon.SetVisible(true);
    prepare(cell(lblStatus));
    cell(lblStatus).Move(icon.Left(), icon.Top(), icon.Width(), icon.Height());
    for (auto [array, column] : {std::pair{lblID, cmdID}, {lblName, cmdName}, {lblType, cmdType}}) {
        prepare(cell(array));
        // Labels take the frame's colours so that the row looks like one surface.
        cell(array).SetBackColor(frame.BackColor());
        cell(array).SetForeColor(frame.ForeColor());
        PlaceInColumn(cell(array), column);
    }
    RowElement& outline = cell(shpMemoryLevel);
    const RowElement& memory = *header_[cmdMemoryLevel];
    outline.Move(memory.Left() + kBarInset, kBarInset, memory.Width() - 2 * kBarInset, rh - 2 * kBarInset);
    outline.SetVisible(true);
    prepare(cell(lblMemory));
    cell(lblMemory).Move(outline.Left(), outline.Top(), outline.Width(), outline.Height());
    // The two labels lie over the picture and the bar, which show through them, and carry their tool tips.
    for (Element overlay : {lblStatus, lblMemory}) {
        cell(overlay).SetBackStyleTransparent();
        cell(overlay).Widget()->raise();
    }
    // Level 0 is a bar without height at the foot of the outline, which matches the 0 stored
    // above.
    cell(shpMemoryProzent).Move(outline.Left(), outline.Top() + outline.Height(), outline.Width(), 0);
    cell(shpMemoryProzent).SetVisible(true);
    for (auto [array, column] : {std::pair{cmdRead, cmdDummy0}, {cmdStart, cmdDummy1}, {cmdOnLine, cmdDummy2}}) {
        prepare(cell(array));
        cell(array).Move(header_[column]->Left() + kCellInset, 0, header_[column]->Width() - 2 * kCellInset, rh);
    }
    // Waits until the row is loaded and in the stack, so that the new range can include it.
    arrays_.SetScrollRange();
    cell(TrennLine).SetVisible(true);
    // Shown last, when its children have their place and look, so the row does not appear half
    // built.
    frame.SetVisible(true);
    if (autoUpdate_)
        ArrangeValues();
    return n;
}

void LoggerWorks::DestroyValue(int16_t Index) {
    // Keeps index 0, the template, from being destroyed.
    if (Index < 1)
        return;
    // Compared before unloading, while the upper bound still includes the row. Destroying row 3 of
    // 3 leaves slots 0 to 2; a lower row keeps its slot, because rows above it still need theirs.
    if (Index == arrays_[fraValue].UpperBound())
        ResizeRowArrays(static_cast<size_t>(Index - 1));
    const auto& order = arrays_.Stack().Order();
    if (std::find(order.begin(), order.end(), Index) != order.end()) {
        // The slot is already gone if this was the highest row. Otherwise it is cleared, so the
        // getters read 0 for the gap.
        if (static_cast<size_t>(Index) < rowBackColors_.size()) {
            rowBackColors_[static_cast<size_t>(Index)] = 0;
            rowForeColors_[static_cast<size_t>(Index)] = 0;
            rowMemoryLevels_[static_cast<size_t>(Index)] = 0;
        }
        // The selection goes before the row's elements do.
        if (Index == selectedIndex_)
            SelectValue(-1);
        // Taken from the order before the elements are unloaded, so the stack does not list a row
        // whose frame no longer exists.
        arrays_.Stack().Remove(Index);
    }
    arrays_.UnloadRow(Index);
    if (autoUpdate_)
        ArrangeValues();
}

void LoggerWorks::PaintRow(int16_t row, uint32_t back, uint32_t fore, bool selected) {
    for (Element array : {fraValue, lblID, lblName, lblType}) {
        RowElement* element = arrays_[array].Find(row);
        if (!element)
            continue;
        element->SetBackColor(back);
        // Looks at the colour on screen now: a red element keeps its red when its row becomes
        // selected. When the row is deselected the test does not apply, and the stored colour
        // comes back.
        if (!selected || element->ForeColor() != kRed)
            element->SetForeColor(fore);
    }
    // Outline and bar border follow the text colour without the exception for red, so they stay
    // visible against the selection background.
    for (Element array : {shpMemoryLevel, shpMemoryProzent})
        if (RowElement* shape = arrays_[array].Find(row))
            shape->SetBorderColor(fore);
}

void LoggerWorks::SelectValue(int16_t Index) {
    // -1 means that no row is selected. An index without a row is accepted as well and leaves the
    // existing rows unselected.
    if (Index == selectedIndex_)
        return;
    selectedIndex_ = Index;
    // Repaints each row instead of just the old and the new one. Colours stored while a row was
    // selected show up now, and changed selection colours take effect.
    for (int16_t row : arrays_.Stack().Order()) {
        if (row == Index)
            PaintRow(row, selectBackColor_, selectForeColor_, true);
        else
            PaintRow(row, Stored(rowBackColors_, row).value_or(0), Stored(rowForeColors_, row).value_or(0), false);
    }
}

// ---- row events ----

bool LoggerWorks::eventFilter(QObject* watched, QEvent* event) {
    const std::optional<kertix::ElementTag> tag = kertix::TagOf(watched);
    // Objects without a tag are not row elements and get the default treatment.
    if (!tag)
        return QWidget::eventFilter(watched, event);
    const auto array = static_cast<Element>(tag->array);
    const int16_t index = tag->index;
    // The row's buttons must still receive their mouse events after the signals are sent, or
    // QPushButton would not emit clicked. This flag keeps them from being stopped at the end.
    const bool button = array == cmdRead || array == cmdStart || array == cmdOnLine;
    const std::optional<kertix::MouseAction> action = kertix::MouseActionOf(*event);
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    // The separator and the two shapes swallow mouse actions without a signal or a change of
    // selection; other events go through.
    if (array == TrennLine || array == shpMemoryLevel || array == shpMemoryProzent)
        return action || doubleClick;
    if (action && array != imgStatus) {
        // Positions stay relative to the element that reports them.
        const kertix::MouseArgs args = kertix::MouseArgsOf(static_cast<const QMouseEvent&>(*event));
        switch (*action) {
        case kertix::MouseAction::Down:
            // Selects before the signal goes out, so a directly connected slot already finds the
            // row selected.
            SelectValue(index);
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
    if (doubleClick && (array == fraValue || array == lblID || array == lblName || array == lblType || array == imgStatus))
        emit DblClick(index);
    // Labels and frames keep their mouse actions: they go no further up.
    return !button && (action || doubleClick);
}

void LoggerWorks::mousePressEvent(QMouseEvent*) {
    // Clears the selection when the bare surface is pressed. Presses on labels and frames are
    // stopped in eventFilter; if they went on to this handler, the selection just made would be
    // lost at once.
    SelectValue(-1);
}

void LoggerWorks::dragEnterEvent(QDragEnterEvent* event) {
    // Without acceptance here Qt would not deliver the drop to dropEvent.
    kertix::AcceptFileDrag(*event);
}

void LoggerWorks::dropEvent(QDropEvent* event) {
    // A drop that yields no file names ends without a signal, so receivers get a list with at
    // least one entry.
    if (const QStringList names = kertix::TakeDroppedFiles(*event); !names.isEmpty())
        emit DragNewFile(names);
}
