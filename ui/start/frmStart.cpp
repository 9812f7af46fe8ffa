/*
 * Opens, fills and closes the start dialog. The first use of C() creates the window and its
 * controls; SetLoggerVersion then hides the frames and buttons, finds the type's row in the table
 * and runs that row's fill and layout, and Show displays the result. Unload takes the window down
 * and enables the owner again, while the form object lives on for the next opening. The logger
 * position has to be set before the version, because loading reads it.
 */
#include "frmStart.h"

#include "frmStartControls.h"

#include "core/ExitProgram.h"
#include "core/GlobalState.h"
#include "core/LoggerTypes.h"
#include "ui/main/WidgetGeometry.h"
#include "platform/widgets/FormFont.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace ui {

// A top-level window, so that disabling the owner leaves it usable; its
// close command and Esc close the dialog as Close does.
class frmStart::StartWindow final : public QDialog {
public:
    explicit StartWindow(frmStart& form) : form_(form) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        // Ignoring the event keeps Qt from closing the window itself; Unload hides and deletes it.
        event->ignore();
        form_.Guard([&] { form_.Unload(); });
    }
    // Esc arrives here; without a call to QDialog::reject, the closing is left to cmdCancel_Click.
    void reject() override { form_.Guard([&] { form_.cmdCancel_Click(); }); }

private:
    frmStart& form_;
};

namespace {

using namespace LoggerType;

const QString kInfo = u"fraLoggerInfo"_s;
const QString kSettings = u"fraLoggerSettings"_s;
const QString kThreshold = u"fraStartThreshold"_s;
const QString kThreshold61 = u"fraStartThreshold61"_s;
const QString kChannels = u"fraAxleSwith"_s;
const QString kResolution = u"fraMeasuringSolution"_s;
const QString kSensitivity = u"fraSensitivity"_s;
const QString kDuration = u"fraMeasuringLength"_s;
const QString kRingMemory = u"chkWrap_a_Round"_s;
const QString kFormName = u"frmStart"_s;
constexpr float kShrunk = 10; // twips, until the layout sizes the window

} // namespace

frmStart::frmStart(QWidget& owner, DialogServices services) : owner_(owner), services_(std::move(services)) {}

frmStart::~frmStart() {
    // A set window_ means the dialog is still open, so its unloader, which holds this object's
    // pointer, must go first.
    if (window_)
        UnregisterFormUnloader(kFormName);
    delete window_;
}

QWidget* frmStart::Window() const {
    return window_;
}

frmStart::Controls& frmStart::C() {
    if (!window_)
        Load();
    return *controls_;
}

// A row holds the type codes, the controls to show, the limit format, the fill and the layout; the
// last flag, set for V31 alone, hides Calibrate. Types can share functions: V53 uses V52's fill
// and V51's layout.
const std::vector<frmStart::TypeRow>& frmStart::TypeTable() {
    // A row without a fill is a type whose page has not landed yet: outside the table.
    static const std::vector<TypeRow> table{
        {{V15}, {kInfo, kSettings}, u"0"_s, &frmStart::Fill_15, &frmStart::Layout_15},
        {{V30}, {kInfo, kSensitivity, kDuration, kThreshold, kSettings}, u"0"_s, &frmStart::Fill_30, &frmStart::Layout_30},
        {{V40, V41, V42}, {kInfo, kResolution, kThreshold, kSettings}, u"0"_s, &frmStart::Fill_40, &frmStart::Layout_40},
        {{V43}, {kInfo, kThreshold, kSettings}, u"0"_s, &frmStart::Fill_43, &frmStart::Layout_43},
        {{V45}, {kInfo, kThreshold, kSettings}, u"0"_s, &frmStart::Fill_45, &frmStart::Layout_45},
        {{V50}, {kInfo, kThreshold, kSettings}, u"0"_s, &frmStart::Fill_50, &frmStart::Layout_50},
        {{V51}, {kInfo, kChannels, kThreshold61, kSettings}, u"0.0"_s, &frmStart::Fill_51, &frmStart::Layout_51},
        {{V52}, {kInfo, kChannels, kThreshold61, kSettings}, u"0.0"_s, &frmStart::Fill_52, &frmStart::Layout_51},
        {{V53}, {kInfo, kChannels, kThreshold61, kSettings, kRingMemory}, u"0.0"_s, &frmStart::Fill_52,
         &frmStart::Layout_51},
        {{V61}, {kInfo, kChannels, kThreshold61, kSettings}, u"0.0"_s, &frmStart::Fill_61, &frmStart::Layout_61},
        {{V62}, {kInfo, kChannels, kThreshold61, kSettings}, u"0.0"_s, &frmStart::Fill_62, &frmStart::Layout_61},
        {{V80}, {kInfo, kThreshold, kSettings}, u"0.00"_s, &frmStart::Fill_80, &frmStart::Layout_80},
        {{V81}, {kInfo, kThreshold, kSettings}, u"0.0"_s, &frmStart::Fill_81, &frmStart::Layout_81},
        {{V82}, {kInfo, kThreshold, kSettings}, u"0.0"_s, &frmStart::Fill_82, &frmStart::Layout_82},
        {{V83}, {kInfo, kThreshold, kSettings}, u"0.0"_s, &frmStart::Fill_83, &frmStart::Layout_83},
        {{V93}, {kInfo, kSettings}, u"0"_s, &frmStart::Fill_93, &frmStart::Layout_93},
        {{V31}, {kInfo, kSettings}, u"0"_s, &frmStart::Fill_31, &frmStart::Layout_93, true},
    };
    return table;
}

void frmStart::Load() {
    // window_ must be set before the first C() below, which would otherwise call Load again
    // without end; controls_ must exist by then too, as C() dereferences it.
    window_ = new StartWindow(*this);
    window_->setObjectName(kFormName);
    window_->setFont(platform::FormFont());
    controls_ = std::make_unique<Controls>();
    BuildControls();
    Connect();
    C().tmrNow->start();
    RegisterFormUnloader(kFormName, [this] { Unload(); });
    Form_Load();
}

void frmStart::Form_Load() {
    Controls& c = C();
    InfoBoxShown_ = false;
    c.cmdCarryOut->setDefault(true);
    // A negative position has no record to test, so this step leaves the button enabled then.
    if (LoggerArrayPosition_ >= 0 &&
        modGlobal.Loggers.at(static_cast<size_t>(LoggerArrayPosition_)).State == LoggerState::StateNotCalibrated)
        c.cmdCarryOut->setEnabled(false);
    c.chkLoggerSwith->hide();
}

void frmStart::Unload() {
    if (!window_)
        return;
    UnregisterFormUnloader(kFormName);
    controls_->tmrNow->stop();
    window_->hide();
    // Deferred, because Unload can run inside the window's own closeEvent; clearing window_ at
    // once lets the next C() build a new one.
    window_->deleteLater();
    window_ = nullptr;
    controls_.reset();
    owner_.setEnabled(true);
}

void frmStart::SetLoggerVersion(float version) {
    LoggerVersion_ = version;
    // Clears what an earlier call for another type left visible.
    for (QGroupBox* frame : C().Frames())
        frame->hide();
    Controls& c = C();
    Enable_fraStartThreshold61(3, false);
    for (QPushButton* button : {c.cmdCarryOut, c.cmdCalibrate, c.cmdCancel, c.cmdText})
        button->hide();
    WidgetGeometry g(*window_);
    g.PlaceClientArea({0, 0, kShrunk, kShrunk});

    const TypeRow* row = nullptr;
    for (const TypeRow& candidate : TypeTable())
        for (float code : candidate.codes)
            if (!row && code == version)
                row = &candidate;
    if (!row || !row->fill) {
        // Nothing to show: no empty window is left behind the disabled owner.
        Unload();
        // Unload has destroyed the controls, so c must not be used past this point.
        return;
    }
    for (const QString& shown : row->shown)
        g.Show(shown);
    LimitFormat_ = row->limitFormat;
    (this->*row->fill)();
    (this->*row->layout)();
    // Comes after the fill and the layout, so it overrides whatever they did to the button.
    if (row->hideCalibrate)
        c.cmdCalibrate->hide();
    Fill_lblToDateTime();
}

void frmStart::Show() {
    if (!window_)
        return;
    // The native handle is sure to exist only after showing; the transient parent then ties the
    // window to its owner, as it has no Qt parent.
    window_->show();
    if (QWindow* handle = window_->windowHandle())
        handle->setTransientParent(owner_.window()->windowHandle());
}

} // namespace ui
