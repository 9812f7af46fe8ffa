#pragma once

// The controls of the start dialog, for its own files.
#include "frmStart.h"

#include "core/LoggerRecord.h"
#include "ui/main/HandlerGuard.h"

#include <QString>

#include <array>
#include <functional>

namespace ui {

// The additional-information button's captions: the box closed, and open.
inline const QString kInfoBoxClosed = QStringLiteral("\\/");
inline const QString kInfoBoxOpen = QStringLiteral("/\\");

// A check box's value as the dialog's rules count it: 0 unticked, 1 ticked, 2 greyed.
uint8_t BoxValue(const QCheckBox& box);

struct frmStart::Controls {
    QTimer* tmrNow = nullptr;

    QGroupBox* fraLoggerInfo = nullptr;
    QLabel* lblLoggerID = nullptr;
    QLabel* lblID = nullptr;
    QLabel* lblLoggerType = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblLoggerRange = nullptr;
    QLabel* lblRange = nullptr;
    QLabel* lblLoggerMemory = nullptr;
    QLabel* lblMemory = nullptr;
    QLabel* lblWarning = nullptr;

    QGroupBox* fraLoggerSettings = nullptr;
    QLabel* lblLoggerName = nullptr;
    QLineEdit* txtLoggerName = nullptr;
    QPushButton* cmdAdditionalInfo = nullptr;
    QPlainTextEdit* txtAdditionalInfo = nullptr;
    QLabel* lblFrom = nullptr;
    QDateTimeEdit* dtpFrom = nullptr;
    QLabel* lblTo = nullptr;
    QLabel* lblToDateTime = nullptr;
    QLabel* lblRangeInterval = nullptr;
    QDateTimeEdit* dtpRangeInterval = nullptr;
    QCheckBox* chkStartNow = nullptr;
    QCheckBox* chkLoggerSwith = nullptr;
    QCheckBox* chkWrap_a_Round = nullptr;

    // One limit: its label, text box and up-down.
    struct Limit {
        QLabel* label = nullptr;
        QLineEdit* text = nullptr;
        UpDown* upDown = nullptr;
    };

    QGroupBox* fraStartThreshold = nullptr;
    QCheckBox* chkStartThresholdSwith = nullptr;
    Limit upper;
    Limit under;

    QGroupBox* fraAxleSwith = nullptr;
    QCheckBox* chkAxleX = nullptr;
    QCheckBox* chkAxleY = nullptr;

    // A channel row of the two-channel threshold frame.
    struct ChannelRow {
        QLabel* caption = nullptr;
        Limit upper;
        Limit under;
    };
    QGroupBox* fraStartThreshold61 = nullptr;
    QCheckBox* chkStartThresholdSwith61 = nullptr;
    ChannelRow axleX;
    ChannelRow axleY;

    QGroupBox* fraMeasuringSolution = nullptr;
    std::array<QRadioButton*, 3> optMeasuringSolution{};
    QGroupBox* fraSensitivity = nullptr;
    std::array<QRadioButton*, 4> optSensitivity{};
    QGroupBox* fraMeasuringLength = nullptr;
    QLabel* lblMeasuringLength = nullptr;
    QLineEdit* txtMeasuringLength = nullptr;
    UpDown* udMeasuringLength = nullptr;
    QLabel* lblMeasuringLengthWorth = nullptr;

    QPushButton* cmdCarryOut = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdCalibrate = nullptr;
    QPushButton* cmdText = nullptr;

    // The eight frames, in the order the build hides them.
    std::array<QGroupBox*, 8> Frames() const {
        return {fraStartThreshold, fraLoggerInfo,       fraMeasuringSolution, fraAxleSwith,
                fraMeasuringLength, fraSensitivity, fraStartThreshold61,  fraLoggerSettings};
    }
};

// A limit box with its arrows, and the slots it works on.
struct frmStart::LimitBox {
    const Controls::Limit* controls;
    start_limits::LimitInput input;
};

// What a type's fill puts into the title and the info frame.
struct frmStart::PageTexts {
    int32_t typeLabel = 0;
    // Its range and warning texts for one logger, from the record.
    std::function<void(const LoggerRecord&)> rangeTexts;
    int32_t titleStart = 182; // "Start of"
    // The record's interval goes into the picker as it is, a zero too, which
    // the interval rule then raises.
    bool zeroIntervalKept = true;
};

// A type code row of the build: the frames it shows, in order, its limit
// format, its fill and layout, and whether Calibrate is hidden again after.
struct frmStart::TypeRow {
    std::vector<float> codes;
    std::vector<QString> shown;
    QString limitFormat;
    void (frmStart::*fill)() = nullptr;
    void (frmStart::*layout)() = nullptr;
    bool hideCalibrate = false;
};

template <class Body> void frmStart::Guard(Body&& body) {
    Guarded(PositionStartHandler, std::forward<Body>(body));
}

} // namespace ui
