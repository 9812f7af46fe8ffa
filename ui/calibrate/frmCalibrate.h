/*
 * Keeps the controls of all type frames side by side, while the calibration itself lives in the
 * global record that Record() looks up by position. The Build_ methods run once in the
 * constructor, the Fill_ methods when SetLoggerVersion picks a type, and the handlers after that,
 * wrapped in Guard. Several handlers change the record at once, before any write; Write then hands
 * the record's position and the steps to RunCalibrationWrite. The position must therefore be set
 * before SetLoggerVersion is called.
 */
#pragma once

#include "CalibrateLayouts.h"
#include "CalibrationWrite.h"
#include "ScaledInputRules.h"

#include "ui/main/DialogServices.h"
#include "ui/main/HandlerGuard.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <optional>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class UpDown;

namespace ui {

// Error box position of an error that reaches the calibration dialog's boundary.
constexpr int32_t PositionCalibrateHandler = 1301;

// The calibration dialog of one logger: one frame per calibratable type, the
// one of the record's type shown, and Close. Window-modal over the start
// dialog; a fresh window each opening.
class frmCalibrate final : public QDialog {
public:
    // The owner is the Qt parent and is also remembered in owner_, because closing has to enable
    // it again.
    frmCalibrate(QWidget& owner, DialogServices services);

    // The record's index; set first.
    void SetLoggerArrayPosition(int16_t position) { LoggerArrayPosition_ = position; }
    // Builds the dialog for the type code: its frame filled, laid out and shown.
    void SetLoggerVersion(float version);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Signal handlers and event hooks enter through here, so that an error in them is handled with
    // this dialog's error box position.
    template <class Body> void Guard(Body&& body) { Guarded(PositionCalibrateHandler, std::forward<Body>(body)); }
    // Const, yet it returns a changeable record: the record belongs to modGlobal, not to the
    // dialog.
    LoggerRecord& Record() const;
    // The store function may stay empty when the record already holds what is to be written; the
    // humidity delete uses it to set its step.
    LoggerReply Write(const CalibrationWriteSteps& steps, const std::function<void(LoggerRecord&)>& store = {});
    void CommonCaption(QGroupBox* frame);
    void cmdClose_Click();

    void Build_41();
    void Fill_41();
    // The direction is -1 for the lower arrow and 1 for the upper.
    void udOffset_41_Step(int direction);
    void udRound_41_Step(int direction);
    void cmdCalibrate_41_Click();

    // The two reference frames: info box, label, value box, unit and button.
    struct ReferenceControls {
        QGroupBox* frame = nullptr;
        QPlainTextEdit* info = nullptr;
        QLabel* label = nullptr;
        QLineEdit* value = nullptr;
        QLabel* unit = nullptr;
        QPushButton* button = nullptr;
    };
    void BuildReferenceFrame(const calibrate_layouts::ReferenceFrame& names, ReferenceControls& c);
    void FillReferenceFrame(const ReferenceControls& c, const QString& value, const QString& unit);
    void Build_43();
    void Fill_43();
    void txtReferenz_43_Change();
    void cmdCalibrate_43_Click();

    void Build_50();
    void Fill_50();
    // In tenths of a percent, turned round from the bar: a bar at 670 means 1000 - 670 = 330,
    // shown as 33.0.
    int32_t MP1_50() const;
    int32_t MP2_50() const;
    void ShowStep_50(int32_t step);
    void cmdCalibrate_50_Click();
    void cmdCalibrate_50_Clear_Click();

    void Build_61();
    void Fill_61();
    // Runs Fill_61 and then replaces the window title, so the order of the two matters.
    void Fill_62();
    void cmdCalibrate_61_Click();

    void Build_80();
    void Fill_80();
    void cmdCalibrate_80_Click();

    // One frame of the scaled-input family, its controls named with the type's suffix.
    struct ScaledControls {
        // Points into the type table and is not owned; set once by Build_8x.
        const calibrate_rules::ScaledType* type = nullptr;
        QGroupBox* frame = nullptr;
        QPlainTextEdit* info = nullptr;
        QLabel* lblMin = nullptr;
        QLineEdit* txtMin = nullptr;
        QLabel* lblMax = nullptr;
        QLineEdit* txtMax = nullptr;
        // Opens the raw count fields for typing and, while ticked, makes two equal counts invalid.
        QCheckBox* chkHexOn = nullptr;
        QLineEdit* txtMinHex = nullptr;
        QLineEdit* txtMaxHex = nullptr;
        QLabel* lblRound = nullptr;
        QLineEdit* txtRound = nullptr;
        // The bar holds the decimals that the code works with; txtRound only mirrors it or moves
        // it.
        QScrollBar* vsbRound = nullptr;
        QLabel* lblUnit = nullptr;
        QLineEdit* txtUnit = nullptr;
        QComboBox* cboStatus = nullptr;
        QLineEdit* txtTime = nullptr;
        QScrollBar* vsbTime = nullptr;
        QPushButton* cmdCalibrate = nullptr;
        // Remembers the characters typed so far between key presses; each fill starts a new one.
        calibrate_rules::CodeWordBuffer codeWord;
    };
    // The frame's fields as numbers; none while one of them is no number, or
    // while typed raw points are one whole count.
    struct ScaledInput {
        double min = 0, max = 0, rawMin = 0, rawMax = 0;
    };
    void Build_8x(ScaledControls& c, const calibrate_rules::ScaledType& type);
    void Fill_81() { Fill_8x(scaled_[0]); }
    void Fill_82() { Fill_8x(scaled_[1]); }
    void Fill_83() { Fill_8x(scaled_[2]); }
    void Fill_8x(ScaledControls& c);
    void FillSupply_8x(ScaledControls& c);
    int32_t Decimals_8x(const ScaledControls& c) const;
    int32_t Time_8x(const ScaledControls& c) const;
    void SetTime_8x(ScaledControls& c, int32_t seconds);
    // Calibrate is enabled exactly while this returns a value.
    std::optional<ScaledInput> Input_8x(const ScaledControls& c) const;
    void CheckInput_8x(ScaledControls& c);
    void EnableHexFields_8x(ScaledControls& c, bool enabled);
    void EnableTimeFields_8x(ScaledControls& c, bool enabled);
    void cboStatus_8x_Click(ScaledControls& c);
    void vsbTime_8x_Change(ScaledControls& c);
    void vsbRound_8x_Change(ScaledControls& c);
    void txtRound_8x_Change(ScaledControls& c);
    void txtValue_8x_LostFocus(ScaledControls& c, QLineEdit* box);
    void txtInfo_8x_KeyPress(ScaledControls& c, const QString& typed);
    void cmdCalibrate_8x_Click(ScaledControls& c);

    void Build_93();
    void Fill_93();
    int32_t Decimals_93() const;
    void CheckInput_93();
    void vsbRound_93_Change();
    void cmdCalibrate_93_Click();

    // Becomes null by itself when the owner is destroyed, so it is tested before use.
    QPointer<QWidget> owner_;
    DialogServices services_;
    // -1 means not set yet; Record() fails on it.
    int16_t LoggerArrayPosition_ = -1;

    QPushButton* cmdClose = nullptr;

    QGroupBox* fra_41 = nullptr;
    QLineEdit* txtOffset_41 = nullptr;
    UpDown* udOffset_41 = nullptr;
    QLineEdit* txtRound_41 = nullptr;
    UpDown* udRound_41 = nullptr;
    QPushButton* cmdCalibrate_41 = nullptr;

    ReferenceControls ref43_;

    QGroupBox* fra_50 = nullptr;
    QPlainTextEdit* txtInfo_50 = nullptr;
    QPushButton* cmdCalibrate_50 = nullptr;
    QLabel* lblMP1 = nullptr;
    QLineEdit* txtMP1 = nullptr;
    QScrollBar* vsbMP1 = nullptr;
    QLabel* lblMP2 = nullptr;
    QLineEdit* txtMP2 = nullptr;
    QScrollBar* vsbMP2 = nullptr;
    QPushButton* cmdCalibrate_50_Clear = nullptr;

    QGroupBox* fra_61 = nullptr;
    QPlainTextEdit* txtInfo_61 = nullptr;
    QPushButton* cmdCalibrate_61 = nullptr;

    ReferenceControls ref80_;

    // In the order of ScaledTypes(). The connections made in Build_8x keep pointers to these
    // elements, so they must stay in place for the dialog's life.
    std::array<ScaledControls, 3> scaled_;

    QGroupBox* fra_93 = nullptr;
    QLabel* lblCounter_93 = nullptr;
    QLineEdit* txtCounter_93 = nullptr;
    QLabel* lblRound_93 = nullptr;
    QLineEdit* txtRound_93 = nullptr;
    QScrollBar* vsbRound_93 = nullptr;
    QLabel* lblOffset_93 = nullptr;
    QLineEdit* txtOffset_93 = nullptr;
    QLabel* lblUnit_93 = nullptr;
    QLineEdit* txtUnit_93 = nullptr;
    QPushButton* cmdCalibrate_93 = nullptr;
};

} // namespace ui
