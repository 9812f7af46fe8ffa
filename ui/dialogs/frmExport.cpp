/*
 * Lets the user choose a loaded record, a format and a period, asks for a target file and hands
 * the export to the WorkRunner. The constructor builds and connects the controls before Form_Load
 * fills them. A choice in the list loads the record's first and last sample times, and later
 * changes of the pickers are checked against these. settingPickers_ marks picker changes made by
 * the code, which the change handlers must ignore. ArrangeControls lays the window out again
 * whenever texts or size change.
 */
#include "frmExport.h"

#include "core/DateFunctions.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"
#include "core/clsRegistry.h"
#include "platform/MessageBox.h"
#include "platform/SaveDialog.h"
#include "platform/Twips.h"
#include "platform/widgets/FormFont.h"
#include "platform/widgets/NamedControl.h"
#include "ui/main/HandlerGuard.h"
#include "ui/main/TwipsGeometry.h"
#include "ui/works/ExportDestination.h"
#include "ui/works/WorkRunner.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::MakeNamed;
using platform::PixelsFromTwips;
using platform::TwipsFromPixels;

namespace ui {

namespace {

constexpr int32_t kCaption = 228;
constexpr int32_t kChoose = 229;
constexpr int32_t kId = 158;
constexpr int32_t kType = 160;
constexpr int32_t kStart = 122;
constexpr int32_t kEnd = 123;
constexpr int32_t kXls = 230;
constexpr int32_t kTxt = 398;
constexpr int32_t kMv2 = 231;
constexpr int32_t kFrom = 248;
constexpr int32_t kTo = 249;
constexpr int32_t kExport = 232;
constexpr int32_t kClose = 184;
constexpr int32_t kInUse = 335;
const QString kLastSaveFolder = u"LastSaveFolder"_s;
constexpr float kWidth = 4500;
constexpr float kMargin = 100;
constexpr float kGap = 50;
constexpr float kButtonWidth = 1500;
constexpr float kButtonHeight = 310;
constexpr int kTwoMinutes = 120;

float Twips(int pixels) {
    return static_cast<float>(TwipsFromPixels(pixels));
}

float Bottom(const QWidget& control) {
    return TopTwips(control) + HeightTwips(control);
}

QString Moment(OleDate time) {
    return time.Date().toString(modGlobal.DateFormat) + u' ' + LocaleService::LongTimeText(time.Time());
}

OleDate ValueOf(const QDateTimeEdit& picker) {
    return OleDate::FromDateTime(picker.dateTime());
}

} // namespace

// The order matters: Form_Load needs the controls, and the signals must be connected by then so
// that selecting the first list entry reaches cboLoggerName_Click.
frmExport::frmExport(WorkRunner& runner, QWidget* parent) : QDialog(parent), runner_(runner), period_(*this) {
    setObjectName(u"frmExport"_s);
    setFont(platform::FormFont());
    BuildControls();
    Connect();
    Guarded(PositionExportHandler, [this] { Form_Load(); });
}

frmExport::~frmExport() = default;

// Reads the picker at the moment of the call, so the result follows the user's changes.
OleDate frmExport::dtpFrom() const {
    return ValueOf(*dtpFromEdit);
}

OleDate frmExport::dtpTo() const {
    return ValueOf(*dtpToEdit);
}

void frmExport::BuildControls() {
    lblLoggerName = MakeNamed<QLabel>(this, u"lblLoggerName"_s);
    cboLoggerName = MakeNamed<QComboBox>(this, u"cboLoggerName"_s);
    lblLoggerName->setBuddy(cboLoggerName);
    lblLoggerID = MakeNamed<QLabel>(this, u"lblLoggerID"_s);
    lblLoggerType = MakeNamed<QLabel>(this, u"lblLoggerType"_s);
    lblLoggerStart = MakeNamed<QLabel>(this, u"lblLoggerStart"_s);
    lblLoggerEnde = MakeNamed<QLabel>(this, u"lblLoggerEnde"_s);
    optASCII = MakeNamed<QRadioButton>(this, u"optASCII"_s);
    optMVL = MakeNamed<QRadioButton>(this, u"optMVL"_s);
    lblFrom = MakeNamed<QLabel>(this, u"lblFrom"_s);
    dtpFromEdit = MakeNamed<QDateTimeEdit>(this, u"dtpFrom"_s);
    lblFrom->setBuddy(dtpFromEdit);
    lblTo = MakeNamed<QLabel>(this, u"lblTo"_s);
    dtpToEdit = MakeNamed<QDateTimeEdit>(this, u"dtpTo"_s);
    lblTo->setBuddy(dtpToEdit);
    cmdExport = MakeNamed<QPushButton>(this, u"cmdExport"_s);
    cmdClose = MakeNamed<QPushButton>(this, u"cmdClose"_s);
    // These labels show record data. As plain text, an ID containing "<" or a tag is shown
    // literally and is not taken as rich text.
    for (QLabel* label : {lblLoggerID, lblLoggerType, lblLoggerStart, lblLoggerEnde})
        label->setTextFormat(Qt::PlainText);
    setTabOrder(cboLoggerName, optASCII);
    setTabOrder(optASCII, optMVL);
    setTabOrder(optMVL, dtpFromEdit);
    setTabOrder(dtpFromEdit, dtpToEdit);
    setTabOrder(dtpToEdit, cmdExport);
    setTabOrder(cmdExport, cmdClose);
}

void frmExport::Connect() {
    connect(cboLoggerName, &QComboBox::currentIndexChanged, this,
            [this] { Guarded(PositionExportHandler, [this] { cboLoggerName_Click(); }); });
    connect(dtpFromEdit, &QDateTimeEdit::dateTimeChanged, this,
            [this] { Guarded(PositionExportHandler, [this] { dtpFrom_Change(); }); });
    connect(dtpToEdit, &QDateTimeEdit::dateTimeChanged, this,
            [this] { Guarded(PositionExportHandler, [this] { dtpTo_Change(); }); });
    connect(cmdExport, &QPushButton::clicked, this,
            [this] { Guarded(PositionExportHandler, [this] { cmdExport_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmExport::Form_Load() {
    QString dateSeparator;
    QString datePattern;
    QString timeSeparator;
    DetectDateFormat(dateSeparator, datePattern, timeSeparator);
    // The pickers show the same date pattern as the labels, followed by a 24-hour time with
    // seconds; with ":" as separator the time part is HH:mm:ss.
    const QString format = modGlobal.DateFormat + u" HH"_s + timeSeparator + u"mm"_s + timeSeparator + u"ss"_s;
    settingPickers_ = true;
    for (QDateTimeEdit* picker : {dtpFromEdit, dtpToEdit})
        picker->setDisplayFormat(format);
    setWindowTitle(LangText(kCaption));
    lblLoggerName->setText(LangText(kChoose));
    lblFrom->setText(LangText(kFrom));
    lblTo->setText(LangText(kTo));
    cmdExport->setText(LangText(kExport));
    cmdClose->setText(LangText(kClose));
    cmdExport->setDefault(true);
    // Only the caption depends on ZavOn here; the button stands for ExportFormat::Text in both
    // cases.
    optASCII->setText(LangText(ZavOn() ? kTxt : kXls));
    optMVL->setText(LangText(kMv2));
    optASCII->setChecked(true);
    // The entry's record index travels as item data, because a list position need not equal the
    // position in modGlobal.Loggers.
    for (const ExportEntry& entry : ExportEntries())
        cboLoggerName->addItem(entry.text, entry.index);
    const QDateTime now = QDateTime::currentDateTime();
    dtpFromEdit->setDateTime(now);
    dtpToEdit->setDateTime(now.addSecs(kTwoMinutes));
    settingPickers_ = false;
    if (cboLoggerName->count() > 0) {
        cboLoggerName->setCurrentIndex(0);
    } else {
        // With an empty list there is no record to export, and cmdExport_Click reads one without
        // checking, so the button must stay disabled.
        dtpFromEdit->setEnabled(false);
        dtpToEdit->setEnabled(false);
        cmdExport->setEnabled(false);
    }
    ArrangeControls();
}

// Takes over the chosen record: its labels, its time limits, the pickers and the formats it can be
// exported to. SelectedIndex_ set here is what cmdExport_Click exports.
void frmExport::cboLoggerName_Click() {
    // The index is -1 when nothing is selected, and there is then no item data to read.
    if (cboLoggerName->currentIndex() < 0)
        return;
    SelectedIndex_ = static_cast<int16_t>(cboLoggerName->currentData().toInt());
    const LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(SelectedIndex_));
    lblLoggerType->setText(LangText(kType) + u' ' + ExportTypeLabel(r.LoggerVersion));
    DataFirstTime_ = r.Series.Times.at(0);
    // The record must hold at least one sample. With a SampleCount of 500 the last time is at
    // index 499; with 0 the subtraction would wrap to a huge index.
    DataLastTime_ = r.Series.Times.at(static_cast<size_t>(r.SampleCount) - 1);
    lblLoggerID->setText(LangText(kId) + u' ' + r.LoggerID);
    lblLoggerStart->setText(LangText(kStart) + u' ' + Moment(DataFirstTime_));
    lblLoggerEnde->setText(LangText(kEnd) + u' ' + Moment(DataLastTime_));
    // The fallback values are reset along with the limits; otherwise a rejected entry could bring
    // back a time of the record chosen before.
    LastFromTime_ = DataFirstTime_;
    LastToTime_ = DataLastTime_;
    SetPicker(*dtpFromEdit, DataFirstTime_);
    SetPicker(*dtpToEdit, DataLastTime_);
    const bool offered = OffersMeasurementFile(r.LoggerVersion);
    // A disabled radio button can stay checked, and cmdExport_Click goes by the check mark. The
    // choice therefore moves to text before the measurement format is disabled.
    if (!offered && optMVL->isChecked())
        optASCII->setChecked(true);
    optMVL->setEnabled(offered);
    ArrangeControls();
}

// setDateTime emits dateTimeChanged before it returns, so the flag is up for the whole call.
// Without it, setting the start for a new record would be checked against the end still left from
// the previous one.
void frmExport::SetPicker(QDateTimeEdit& picker, OleDate value) {
    settingPickers_ = true;
    picker.setDateTime(value.ToDateTime());
    settingPickers_ = false;
}

void frmExport::dtpFrom_Change() {
    if (settingPickers_)
        return;
    // KeptStart receives the entered start, the record's first time, the current end and the last
    // accepted start, and returns the start to use.
    const OleDate kept = KeptStart(dtpFrom(), DataFirstTime_, dtpTo(), LastFromTime_);
    // The picker is written only when the entry was not accepted as it stands, which leaves the
    // user's editing alone otherwise.
    if (kept != dtpFrom())
        SetPicker(*dtpFromEdit, kept);
    // The accepted value becomes the fallback for the next change.
    LastFromTime_ = kept;
}

// Mirrors dtpFrom_Change for the end: the limit is the record's last time and the counterpart is
// the current start.
void frmExport::dtpTo_Change() {
    if (settingPickers_)
        return;
    const OleDate kept = KeptEnd(dtpTo(), DataLastTime_, dtpFrom(), LastToTime_);
    if (kept != dtpTo())
        SetPicker(*dtpToEdit, kept);
    LastToTime_ = kept;
}

// The data file of any record in use, the ones not listed included.
bool frmExport::DestinationInUse(const QString& destination) const {
    // The last index is a record itself, hence the inclusive bound; at -1 the loop does not run.
    for (int16_t i = 0; i <= GetLastLoggerIndex(); ++i) {
        const LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(i));
        // A record may be in use without a data file, and then has no name to compare.
        if (r.Source != RecordSource::SourceFree && !r.DataFile.isEmpty() &&
            ExportDestination::NamesFile(destination, r.DataFile))
            return true;
    }
    return false;
}

// Asks for the target first, then refuses names that must not be written, and only then stores the
// folder and starts the runner. An early return therefore leaves both the registry and the runner
// unchanged.
void frmExport::cmdExport_Click() {
    // Read once, so that the suggested name and the file filter are made for the same mode.
    const bool zav = ZavOn();
    const ExportFormat format = optMVL->isChecked() ? ExportFormat::MeasurementFile : ExportFormat::Text;
    const LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(SelectedIndex_));
    bool found = false;
    const QString lastFolder =
        clsRegistry().RegString(RegistryRoot::CurrentUser, modGlobal.RegistryBase, kLastSaveFolder, found);
    // The dialog starts in the last save folder if that still exists, else in the data folder. The
    // suggested name is built from the record and the end date now in the picker.
    const std::optional<QString> chosen = platform::ShowSaveDialog(
        {windowTitle(), !lastFolder.isEmpty() && QDir(lastFolder).exists() ? lastFolder : modGlobal.AppMVLPath,
         DefaultExportName(format, zav, cboLoggerName->currentText(), r.LoggerName, dtpTo().Date()),
         ExportFilter(format, zav)});
    // Cancelling gives no value; an empty name is treated the same way.
    if (!chosen || chosen->isEmpty())
        return;
    // Writing here would overwrite the file that a loaded record comes from. This check precedes
    // the one for existing files, so such a name gets the "in use" message.
    if (DestinationInUse(*chosen)) {
        platform::ShowMessageBox(LangText(kInUse), platform::MsgBoxStyle::Critical, modGlobal.AppTitle);
        return;
    }
    // An existing measurement file is never replaced, whatever the save dialog asked.
    if (QFileInfo::exists(*chosen) && ExportDestination::IsMeasurementFile(*chosen)) {
        ExportDestination::ShowNameTaken(*chosen);
        return;
    }
    bool stored = false;
    // Stores the folder alone, without the file name, as the starting point of the next save.
    clsRegistry().SetRegString(RegistryRoot::CurrentUser, modGlobal.RegistryBase, kLastSaveFolder, stored,
                               QFileInfo(*chosen).absolutePath());
    // The runner is shared by reference and keeps what it was given, so file, action, option and
    // record are all set before ShowModal starts the work.
    runner_.SetFileName({*chosen});
    runner_.SetLoggerAction(LoggerActionCode::Export);
    runner_.SetLoggerOption(format == ExportFormat::Text ? u"ASCII"_s : u"MV2"_s);
    runner_.SetLoggerArrayPosition(SelectedIndex_);
    runner_.ShowModal();
}

// ArrangeControls may resize the window and so cause another resize event; its size comparison at
// the end stops the repetition.
void frmExport::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Guarded(PositionExportHandler, [this] { ArrangeControls(); });
}

// Two columns of rows; the window is 4500 wide unless a text needs more.
void frmExport::ArrangeControls() {
    if (isMinimized())
        return;
    const float line = Twips(fontMetrics().height());
    // Measures a label's or button's caption in twips; other widgets count as 0. The "&" that
    // marks a shortcut letter is not drawn, so it is removed from a copy before measuring.
    const auto textWidth = [this](const QWidget& control) {
        const auto* label = qobject_cast<const QLabel*>(&control);
        const auto* button = qobject_cast<const QAbstractButton*>(&control);
        const QString text = label ? label->text() : button ? button->text() : QString();
        return Twips(fontMetrics().horizontalAdvance(QString(text).remove(u'&')));
    };
    float widest = 0;
    for (const QWidget* control : {static_cast<QWidget*>(lblLoggerID), static_cast<QWidget*>(lblLoggerType),
                                   static_cast<QWidget*>(lblLoggerStart), static_cast<QWidget*>(lblLoggerEnde)})
        widest = std::max(widest, textWidth(*control));
    // A radio button needs room for its indicator beside the text, taken as two line heights.
    widest = std::max(widest, std::max(textWidth(*optASCII), textWidth(*optMVL)) + 2 * line);
    // The fixed width includes the frame, so the frame is taken off first: a frame of 200 leaves
    // 4300. Two columns with a widest text of 2500 need 5000 + 200 + 50 = 5250, which then wins.
    const float inner = std::max(kWidth - Twips(frameGeometry().width() - width()), 2 * widest + 2 * kMargin + kGap);
    // The right column starts half a gap past the middle. At 5250 that is 2650: the left column
    // ends at 100 + 2500 = 2600, and the right one at 5150, one margin before the edge.
    const float right = inner / 2 + 25;
    // The label gets exactly its text's width, so the width computed above is enough for both
    // columns.
    const auto label = [&](QLabel& control, float left, float top) {
        control.adjustSize();
        MoveTwips(control, left, top, textWidth(control), Twips(control.sizeHint().height()));
    };
    label(*lblLoggerName, kMargin, kGap);
    const float comboHeight = Twips(cboLoggerName->sizeHint().height());
    MoveTwips(*cboLoggerName, kMargin, Bottom(*lblLoggerName) + kGap, inner - 2 * kMargin, comboHeight);
    // Each row starts below the control just placed, read back through Bottom, so the rows must be
    // placed in this order.
    float top = Bottom(*cboLoggerName) + kGap;
    label(*lblLoggerID, kMargin, top);
    label(*lblLoggerType, right, top);
    top = Bottom(*lblLoggerID) + kGap;
    label(*lblLoggerStart, kMargin, top);
    label(*lblLoggerEnde, right, top);
    top = Bottom(*lblLoggerStart) + kGap;
    // The options are at least one text line high, even where the style's size hint is smaller.
    const float optionHeight = std::max(line, Twips(optASCII->sizeHint().height()));
    MoveTwips(*optASCII, kMargin, top, textWidth(*optASCII) + 2 * line, optionHeight);
    MoveTwips(*optMVL, right, top, textWidth(*optMVL) + 2 * line, optionHeight);
    top = Bottom(*optASCII) + kGap;
    label(*lblFrom, kMargin, top);
    label(*lblTo, right, top);
    top = Bottom(*lblFrom) + kGap;
    const float pickerHeight = std::max(line + kMargin, Twips(dtpFromEdit->sizeHint().height()));
    // Both pickers come out equally wide. At 4300 the left one runs from 100 to 2125 and the right
    // one from 2175 to 4200, each 2025 wide.
    MoveTwips(*dtpFromEdit, kMargin, top, inner / 2 - 125, pickerHeight);
    MoveTwips(*dtpToEdit, right, top, inner - right - kMargin, pickerHeight);
    const float buttonTop = Bottom(*dtpFromEdit) + kMargin;
    // The wider of the two hints applies to both buttons, so a long translated caption widens them
    // together.
    const float buttonWidth = std::max(kButtonWidth, Twips(std::max(cmdExport->sizeHint().width(),
                                                                     cmdClose->sizeHint().width())));
    const float buttonHeight = std::max(kButtonHeight, Twips(cmdExport->sizeHint().height()));
    // Export ends at the left picker's right edge and Close starts at the right picker's left
    // edge, so the pair meets around the middle with one gap between.
    MoveTwips(*cmdExport, kMargin + inner / 2 - 125 - buttonWidth, buttonTop, buttonWidth, buttonHeight);
    MoveTwips(*cmdClose, right, buttonTop, buttonWidth, buttonHeight);
    const QSize client(PixelsFromTwips(static_cast<int32_t>(inner)),
                       PixelsFromTwips(static_cast<int32_t>(buttonTop + buttonHeight + kMargin)));
    // Setting the size only when it differs ends the cycle of resizing and arranging. The fixed
    // size also keeps the user from dragging the window larger or smaller.
    if (size() != client)
        setFixedSize(client);
}

} // namespace ui
