/*
 * Builds the frames of all logger types into one window and then shows the one that fits the
 * record. The constructor creates the controls while the position is still -1, so no record can be
 * read there; SetLoggerVersion then hides all frames, fills the matching one from the record and
 * shows it. The Close button, Enter and Escape all run through cmdClose_Click, and closeEvent
 * enables the owner again.
 */
#include "frmCalibrate.h"

#include "CalibrateControls.h"
#include "CalibrateLayouts.h"

#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "ui/main/WidgetGeometry.h"

#include <QCloseEvent>

using namespace Qt::StringLiterals;
using namespace calibrate_controls;

namespace ui {
namespace {

constexpr int32_t kLogger = 171;
constexpr int32_t kClose = 184;
constexpr int32_t kCalibration = 258;
// The designed window, as a type without a frame shows it.
constexpr TwipsBox kDesignedClient{0, 0, 3300, 1200};
// 1050 on the left, 1200 wide and 1050 on the right make the client width of 3300, so Close stands
// centred.
constexpr TwipsBox kDesignedClose{1050, 600, 1200, 375};

} // namespace

frmCalibrate::frmCalibrate(QWidget& owner, DialogServices services)
    : QDialog(&owner), owner_(&owner), services_(std::move(services)) {
    setObjectName(u"frmCalibrate"_s);
    setFont(platform::FormFont());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    cmdClose = MakeInFormFont<QPushButton>(this, u"cmdClose"_s);
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, [this] { Guard([&] { cmdClose_Click(); }); });
    Build_41();
    Build_43();
    Build_50();
    Build_61();
    Build_80();
    // Index k pairs a set of controls with its type. The frame getters f81 to f83 and Fill_81 to
    // Fill_83 count on this order.
    for (std::size_t k = 0; k < scaled_.size(); ++k)
        Build_8x(scaled_[k], calibrate_rules::ScaledTypes()[k]);
    Build_93();
    WidgetGeometry g(*this);
    g.PlaceClientArea(kDesignedClient);
    g.Move(u"cmdClose"_s, kDesignedClose);
}

// Looked up afresh at each call. A position still at -1 becomes a huge index, which at() answers
// with an exception instead of a wrong record.
LoggerRecord& frmCalibrate::Record() const {
    return modGlobal.Loggers.at(static_cast<size_t>(LoggerArrayPosition_));
}

LoggerReply frmCalibrate::Write(const CalibrationWriteSteps& steps, const std::function<void(LoggerRecord&)>& store) {
    return RunCalibrationWrite(services_, LoggerArrayPosition_, steps, store);
}

void frmCalibrate::SetLoggerVersion(float version) {
    using namespace LoggerType;
    using Step = void (frmCalibrate::*)();
    struct TypeRow {
        float code;
        Step fill;
        QGroupBox* (*frame)(const frmCalibrate&);
    };
    const auto f41 = [](const frmCalibrate& d) { return d.fra_41; };
    const auto f43 = [](const frmCalibrate& d) { return d.ref43_.frame; };
    const auto f50 = [](const frmCalibrate& d) { return d.fra_50; };
    const auto f61 = [](const frmCalibrate& d) { return d.fra_61; };
    const auto f80 = [](const frmCalibrate& d) { return d.ref80_.frame; };
    const auto f81 = [](const frmCalibrate& d) { return d.scaled_[0].frame; };
    const auto f82 = [](const frmCalibrate& d) { return d.scaled_[1].frame; };
    const auto f83 = [](const frmCalibrate& d) { return d.scaled_[2].frame; };
    const auto f93 = [](const frmCalibrate& d) { return d.fra_93; };
    // In the order the codes are compared.
    const TypeRow table[]{
        {V41, &frmCalibrate::Fill_41, f41}, {V43, &frmCalibrate::Fill_43, f43}, {V50, &frmCalibrate::Fill_50, f50},
        {V61, &frmCalibrate::Fill_61, f61}, {V62, &frmCalibrate::Fill_62, f61}, {V80, &frmCalibrate::Fill_80, f80},
        {V81, &frmCalibrate::Fill_81, f81}, {V82, &frmCalibrate::Fill_82, f82}, {V83, &frmCalibrate::Fill_83, f83},
        {V93, &frmCalibrate::Fill_93, f93}, {V31, &frmCalibrate::Fill_93, f93},
    };
    // Hiding all of them first means that a second call with another code leaves one frame
    // visible, and an unknown code none.
    for (const TypeRow& row : table)
        row.frame(*this)->hide();
    for (const TypeRow& row : table) {
        // An exact float comparison: the code has to be the very value of a LoggerType constant,
        // not a computed neighbour.
        if (row.code != version)
            continue;
        // Each fill ends with its frame's layout.
        (this->*row.fill)();
        row.frame(*this)->show();
        return;
    }
}

void frmCalibrate::CommonCaption(QGroupBox* frame) {
    const LoggerRecord& r = Record();
    setWindowTitle(LangText(kLogger) + u' ' + r.LoggerID + u' ' + LangText(kCalibration));
    frame->setTitle(QString());
    cmdClose->setText(LangText(kClose));
}

void frmCalibrate::cmdClose_Click() {
    // The list is refreshed on each press, even when nothing was written. The service may be
    // unset, hence the test.
    if (services_.FillLoggerList)
        services_.FillLoggerList();
    close();
}

// Escape presses Close, as Enter does.
void frmCalibrate::reject() {
    cmdClose->click();
}

// Every way of closing. The main window stays disabled while the start
// dialog is open: that dialog holds its record by index.
void frmCalibrate::closeEvent(QCloseEvent* event) {
    if (owner_)
        owner_->setEnabled(true);
    // Not passed on to QDialog::closeEvent: that calls reject() on a visible dialog, which here
    // would click Close again.
    event->accept();
}

} // namespace ui
