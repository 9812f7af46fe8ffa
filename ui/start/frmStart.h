#pragma once

#include "DurationRules.h"
#include "LimitRules.h"
#include "StartLayouts.h"

#include "ui/main/DialogServices.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct LoggerRecord;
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

namespace start_builders {
struct StartInputs;
}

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
    // LimitValue, LimitMin and LimitMax.
    const start_limits::LimitTables& Limits() const { return Limits_; }
    // Takes the tables and writes the one-channel limit texts from them,
    // lower first; the change rule runs on each unless it is held off. A
    // slot the tables lack leaves its text as it is.
    void FillLimitTables(const start_limits::LimitTables& tables, bool changeRule = true);
    bool InfoBoxShown() const { return InfoBoxShown_; }
    // MeasuringLengthValues, Min and Max: set by a vibration logger's fill.
    const std::optional<start_duration::DurationTable>& MeasuringLength() const { return Duration_; }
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

    // The fills' common steps and the types' own.
    struct PageTexts;
    void Fill_15();
    void Fill_40();
    void Fill_43();
    void Fill_45();
    void Fill_50();
    void Fill_80();
    void FillTitleAndInfo(const PageTexts& page);
    void FillThreshold(const start_limits::LimitTables& tables, bool changeRule = true);
    void FillSettingsAndButtons();
    void SetCaption(QLabel* label, const QString& caption);
    void SetWarning(int32_t caption, int32_t toolTip);
    // The layouts.
    void Layout_15();
    // Info and settings in one column.
    void LayoutInfoAndSettings(const start_layouts::ButtonRow& buttons);
    void Layout_40();
    void Layout_43();
    void Layout_45();
    void Layout_50();
    void Layout_80();
    void LayoutThresholdColumn(float infoMargin, start_layouts::ButtonRow buttons);
    void Layout_fraStartThreshold(LayoutGeometry& g);
    void Layout_fraLoggerSettings(LayoutGeometry& g);
    bool InfoButtonOffered() const;

    // Start time, interval and the end of recording.
    void chkStartNow_Click();
    void dtpFrom_Change();
    void dtpRangeInterval_Change();
    void optMeasuringSolution_Click();
    // The first selected resolution option, -1 for none.
    int SelectedResolution();
    bool ApplyIntervalRule();
    void Fill_lblToDateTime();
    void SetStart(const QDateTime& start);

    // The threshold boxes.
    void chkStartThresholdSwith_Click();
    void chkStartThresholdSwith61_Click();

    // The limit boxes of both threshold frames.
    struct LimitBox;
    std::vector<LimitBox> LimitBoxes();
    void ConnectLimits();
    void LimitText_Change(const LimitBox& box);
    void LimitText_LostFocus(const LimitBox& box);
    void LimitArrow_Click(const LimitBox& box, int direction);
    void RewriteLimit(const LimitBox& box, bool keepCaret);
    // Enter carries out as a click does, which takes the focus from the box first.
    void LeaveFocusedLimitBox();

    // The additional-information box keeps at most 127 characters.
    void txtAdditionalInfo_Change();
    // The buttons.
    void cmdCarryOut_Click();
    void WriteAdditionalInfo();
    void cmdAdditionalInfo_Click();
    void cmdCalibrate_Click();
    void cmdText_Click();
    void cmdCancel_Click();

    // The pages of the vibration, pulse and scaled-sensor loggers.
    void Fill_30();
    void Layout_30();
    void FillPulse(int32_t typeLabel, const std::function<QString(const LoggerRecord&)>& range);
    void Fill_93();
    void Fill_31();
    void Layout_93();
    void FillScaled(int32_t typeLabel, const std::function<QString(const LoggerRecord&)>& unit);
    void Fill_81();
    void Fill_82();
    void Fill_83();
    void LayoutScaled(bool referenceOffered, bool calibrateKeptOffWindow);
    void Layout_81();
    void Layout_82();
    void Layout_83();
    // The builders' inputs that only these pages give.
    void AddPageInputs(start_builders::StartInputs& inputs);

    // The measuring-duration box of a vibration logger.
    void ConnectDuration();
    int IntervalSeconds();
    void FillDuration(const start_duration::DurationTable& table);
    void txtMeasuringLength_Change();
    void txtMeasuringLength_LostFocus();
    void udMeasuringLength_Click(int direction);
    void CapDurationToInterval();
    void RewriteDuration(bool keepCaret);
    void LeaveFocusedDurationBox();
    // The two-channel types: the channel boxes, their pages and layouts.
    struct ChannelPage;
    void ConnectChannels();
    void chkAxleX_Click();
    void chkAxleY_Click();
    void ChannelBox_Click(int32_t axis);
    void Fill_51();
    void Fill_52();
    void Fill_61();
    void Fill_62();
    void FillChannelPage(const ChannelPage& page, const start_limits::LimitTables& tables);
    void FillChannelBoxes(const ChannelPage& page);
    void FillChannelLimits(const start_limits::LimitTables& tables, bool upperFirst);
    void Layout_51();
    void Layout_61();
    void LayoutChannelColumn(const start_layouts::ButtonRow& buttons,
                             const QString& measuredOnly = QString());
    void Layout_fraStartThreshold61(LayoutGeometry& g);

    QWidget& owner_;
    DialogServices services_;

    // Fields of the form.
    int16_t LoggerArrayPosition_ = -2;
    float LoggerVersion_ = 0;
    QString LimitFormat_;
    start_limits::LimitTables Limits_;
    std::optional<start_duration::DurationTable> Duration_;
    bool InfoBoxShown_ = false;
    bool SavedCarryOutEnabled_ = false;
    bool SavedCalibrateEnabled_ = false;

    QDialog* window_ = nullptr;
    std::unique_ptr<Controls> controls_;
};

} // namespace ui
