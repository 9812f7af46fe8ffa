#pragma once

#include "ui/main/DialogServices.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QCheckBox;
class QDateTime;
class QDateTimeEdit;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;
class UpDown;

namespace ui {

// Error box position of an error that reaches the start dialog's boundary.
constexpr int32_t PositionStartHandler = 1101;

class LayoutGeometry;

// The start dialog: prepares a new recording for one found logger, or for
// all found loggers of one type. The object and its fields outlive a
// closing; the window and its controls are made at the build's first touch
// and deleted when the dialog closes, so each opening starts them fresh.
class frmStart {
public:
    // Its controls, made with the window (frmStartControls.h).
    struct Controls;

    frmStart(QWidget& owner, DialogServices services);
    ~frmStart();
    frmStart(const frmStart&) = delete;
    frmStart& operator=(const frmStart&) = delete;

    // A record index, negative for all loggers of one type; set first.
    void SetLoggerArrayPosition(int16_t position) { LoggerArrayPosition_ = position; }
    // Builds the dialog for the type code.
    void SetLoggerVersion(float version);
    // Modeless over the owner; nothing when the build left no window.
    void Show();

    int16_t LoggerArrayPosition() const { return LoggerArrayPosition_; }
    float LoggerVersion() const { return LoggerVersion_; }
    const QString& LimitFormat() const { return LimitFormat_; }
    bool InfoBoxShown() const { return InfoBoxShown_; }
    // The window while the dialog is open.
    QWidget* Window() const;

    // tmrNow's tick, every 250 ms while the window exists.
    void tmrNow_Timer();
    // Both enablers of the threshold frames.
    void Enable_fraStartThreshold(uint8_t Value);
    void Enable_fraStartThreshold61(int32_t Axis, bool Enabled);

private:
    class StartWindow;
    struct TypeRow;
    // The type codes the dialog is built for, in the order of the tests.
    static const std::vector<TypeRow>& TypeTable();

    Controls& C();
    void Load();
    void Form_Load();
    void Unload();
    void BuildControls();
    void BuildInfoFrame();
    void BuildSettingsFrame();
    void BuildThresholdFrame();
    void BuildTwoChannelFrames();
    void BuildOptionFrames();
    void BuildButtons();
    void Connect();
    template <class Body> void Guard(Body&& body);

    // The fills' common steps and type 1.5's.
    void Fill_15();
    void FillTitleAndInfo(int32_t typeLabel, void (frmStart::*rangeTexts)());
    void RangeTexts_15();
    void FillSettingsAndButtons();
    void SetCaption(QLabel* label, const QString& caption);
    // The layouts.
    void Layout_15();
    void Layout_fraLoggerSettings(LayoutGeometry& g);
    bool InfoButtonOffered() const;

    // Start time, interval and the end of recording.
    void chkStartNow_Click();
    void dtpFrom_Change();
    void dtpRangeInterval_Change();
    void optMeasuringSolution_Click();
    bool ApplyIntervalRule();
    void Fill_lblToDateTime();
    void SetStart(const QDateTime& start);

    // The threshold boxes.
    void chkStartThresholdSwith_Click();
    void chkStartThresholdSwith61_Click();

    // The additional-information box keeps at most 127 characters.
    void txtAdditionalInfo_Change();
    // The buttons.
    void cmdCarryOut_Click();
    void WriteAdditionalInfo();
    void cmdAdditionalInfo_Click();
    void cmdCalibrate_Click();
    void cmdText_Click();
    void cmdCancel_Click();

    QWidget& owner_;
    DialogServices services_;

    // Fields of the form.
    int16_t LoggerArrayPosition_ = -2;
    float LoggerVersion_ = 0;
    QString LimitFormat_;
    bool InfoBoxShown_ = false;
    bool SavedCarryOutEnabled_ = false;
    bool SavedCalibrateEnabled_ = false;

    QDialog* window_ = nullptr;
    std::unique_ptr<Controls> controls_;
};

} // namespace ui
