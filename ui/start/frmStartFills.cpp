// The contents and the arrangement of the start dialog: the common fill
// steps, the window layout, and type 1.5's own.
#include "frmStartControls.h"

#include "FillTexts.h"
#include "StartLayouts.h"
#include "StartTimeRules.h"

#include "core/DateFunctions.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "ui/main/WidgetGeometry.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

constexpr int32_t kKb = 190;
constexpr int32_t kAllLoggers = 236;
constexpr int32_t kInfoFrame = 207;
constexpr int32_t kLoggerIdCaption = 158;
constexpr int32_t kLoggerTypeCaption = 160;
constexpr int32_t kRangeCaption = 185;
constexpr int32_t kMemoryCaption = 186;
constexpr int32_t kTemp = 145;
constexpr int32_t kSettingsFrame = 208;
constexpr int32_t kNameCaption = 247;
constexpr int32_t kFromCaption = 248;
constexpr int32_t kToCaption = 249;
constexpr int32_t kIntervalCaption = 187;
constexpr int32_t kStartNow = 189;
constexpr int32_t kSwitchOff = 188;
constexpr int32_t kRingMemory = 192;
constexpr int32_t kExecute = 183;
constexpr int32_t kClose = 184;
constexpr int32_t kCalibration = 257;
// Shown for all loggers, and for one logger whose stored interval is zero unless its page keeps
// zeros.
const QTime kOneSecond(0, 0, 1);

// Id 0 stands for no text and gives an empty string without a lookup, so SetWarning(0, 0) blanks
// both the warning and its tool tip.
QString Text(int32_t id) {
    return id == 0 ? QString() : LangText(id);
}

} // namespace

void frmStart::SetCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    // A new text alone does not resize a label that no layout manages, so a longer caption would
    // be cut off.
    label->adjustSize();
}

void frmStart::SetWarning(int32_t caption, int32_t toolTip) {
    SetCaption(C().lblWarning, Text(caption));
    C().lblWarning->setToolTip(Text(toolTip));
}

void frmStart::Fill_15() {
    PageTexts page{kTemp, [this](const LoggerRecord& r) {
                       const start_fills::RangeTextIds ids =
                           start_fills::RangeTexts15(start_fills::SensorMarker(r.EndMarker));
                       SetCaption(C().lblRange, Text(ids.range));
                       SetWarning(ids.warning, ids.warningTip);
                   }};
    // A stored interval of 0 is then shown as one second instead of 00:00:00.
    page.zeroIntervalKept = false;
    FillTitleAndInfo(page);
    FillSettingsAndButtons();
}

// F1 to F8.
void frmStart::FillTitleAndInfo(const PageTexts& page) {
    // Common first half of the Fill methods. The page supplies its type label, the start of its
    // title and a callback for the range texts. The callback is called before this returns, so it
    // may capture the caller's locals by reference.
    Controls& c = C();
    QString dateSeparator;
    QString datePattern;
    QString timeSeparator;
    // Only the time separator is used here; the date part comes from modGlobal.DateFormat. With
    // ":" the time pattern becomes HH:mm:ss.
    DetectDateFormat(dateSeparator, datePattern, timeSeparator);
    const QString time = u"HH"_s + timeSeparator + u"mm"_s + timeSeparator + u"ss"_s;
    c.dtpFrom->setDisplayFormat(modGlobal.DateFormat + u' ' + time);
    c.dtpRangeInterval->setDisplayFormat(time);

    QString title;
    QTime interval = kOneSecond;
    // A negative position means all loggers. It must be tested before the cast to size_t, which
    // would turn -1 into a huge index and make at() throw.
    if (LoggerArrayPosition_ >= 0) {
        const LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(LoggerArrayPosition_));
        title = start_fills::LoggerTitle(r.LoggerName, r.LoggerID, page.titleStart);
        SetCaption(c.lblID, r.LoggerID);
        // Runs for one logger only. A page that wants its own range text for all loggers too has
        // to set it after this method, as Fill_50 does, or the text for all loggers stays.
        page.rangeTexts(r);
        SetCaption(c.lblMemory, QString::number(r.MemorySize) + u' ' + LangText(kKb));
        c.txtLoggerName->setText(r.LoggerName);
        if (page.zeroIntervalKept || r.SampleInterval.Value() != 0)
            interval = r.SampleInterval.Time();
    } else {
        title = start_fills::LoggerTitle(QString(), LangText(kAllLoggers), page.titleStart);
        for (QLabel* label : {c.lblID, c.lblRange, c.lblMemory})
            SetCaption(label, LangText(kAllLoggers));
        SetWarning(0, 0);
    }
    {
        // Blocked so that filling the picker does not count as a user's change. The interval rule
        // is therefore not applied here; FillScaled calls it afterwards, and tmrNow_Timer applies
        // it on its ticks.
        const QSignalBlocker program(c.dtpRangeInterval);
        c.dtpRangeInterval->setTime(interval);
    }
    window_->setWindowTitle(title);

    c.fraLoggerInfo->setTitle(LangText(kInfoFrame));
    SetCaption(c.lblLoggerID, LangText(kLoggerIdCaption));
    SetCaption(c.lblLoggerType, LangText(kLoggerTypeCaption));
    SetCaption(c.lblLoggerRange, LangText(kRangeCaption));
    SetCaption(c.lblType, LangText(page.typeLabel));
    SetCaption(c.lblLoggerMemory, LangText(kMemoryCaption));
}

// F10 and F11.
void frmStart::FillSettingsAndButtons() {
    Controls& c = C();
    c.fraLoggerSettings->setTitle(LangText(kSettingsFrame));
    SetCaption(c.lblLoggerName, LangText(kNameCaption));
    SetCaption(c.lblFrom, LangText(kFromCaption));
    // Presets a delayed start through SetStart, which emits no signal. The settings layout reads
    // this value back to build its start text, so the fill has to come before the layout.
    SetStart(start_rules::EarliestDelayedStart(start_rules::Now()));
    SetCaption(c.lblTo, LangText(kToCaption));
    SetCaption(c.lblRangeInterval, LangText(kIntervalCaption));
    c.chkStartNow->setText(LangText(kStartNow));
    c.chkLoggerSwith->setText(LangText(kSwitchOff));
    c.chkWrap_a_Round->setText(LangText(kRingMemory));
    c.cmdCarryOut->setText(LangText(kExecute));
    c.cmdCancel->setText(LangText(kClose));
    c.cmdCalibrate->setText(LangText(kCalibration));
}

void frmStart::Layout_15() {
    LayoutInfoAndSettings({});
}

void frmStart::LayoutInfoAndSettings(const start_layouts::ButtonRow& buttons) {
    WidgetGeometry g(*window_);
    // A minimized window keeps the arrangement it had.
    if (g.Minimized())
        return;
    start_layouts::Layout_fraLoggerInfo(g);
    Layout_fraLoggerSettings(g);
    // The window takes the width of the wider frame, so both frames must be laid out before their
    // widths are read here.
    start_layouts::ArrangeWindow(g, std::max(g.Width(u"fraLoggerSettings"_s), g.Width(u"fraLoggerInfo"_s)),
                                 {u"fraLoggerInfo"_s, u"fraLoggerSettings"_s}, buttons);
}

bool frmStart::InfoButtonOffered() const {
    // The position test comes first because the last operand indexes the logger list with it.
    return LoggerArrayPosition_ >= 0 && modGlobal.ShowAdditionalInfo &&
           modGlobal.Loggers.at(static_cast<size_t>(LoggerArrayPosition_)).InfoSupported;
}

void frmStart::Layout_fraLoggerSettings(LayoutGeometry& g) {
    Controls& c = C();
    const QDateTime start = c.dtpFrom->dateTime();
    // The frame is laid out with the start and interval texts as they stand now, and with whether
    // the info button has a place.
    start_layouts::Layout_fraLoggerSettings(
        g, {LocaleService::ShortDateText(start.date()) + u' ' + LocaleService::LongTimeText(start.time()),
            c.dtpRangeInterval->text(), InfoButtonOffered()});
    c.cmdAdditionalInfo->setText(kInfoBoxClosed);
    // For all loggers the box keeps the text it had.
    if (LoggerArrayPosition_ >= 0)
        c.txtAdditionalInfo->setPlainText(modGlobal.Loggers.at(static_cast<size_t>(LoggerArrayPosition_)).AdditionalInfo);
    // Each run of this layout ticks the box again, whatever it held before; while it is ticked,
    // the timer moves the start along with the clock.
    c.chkStartNow->setCheckState(Qt::Checked);
}

} // namespace ui
