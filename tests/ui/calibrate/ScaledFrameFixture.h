/*
 * Opens one scaled-input frame on a prepared record and gives the tests typed access to its
 * controls. OpenScaled has to run first, because it sets the suffix that the accessors append to a
 * control's name. Opening another type later in the same test redirects the accessors to that
 * type's frame.
 */
#pragma once

#include "CalibrateFixture.h"

#include "core/LoggerTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace calibrate_tests {

// A scaled-input logger at raw 400 for -5 and 3600 for 20.5, two decimals, in
// m, supply off, its frame open; the controls found by their names without
// the type's suffix.
class ScaledFrame : public CalibrateTest {
protected:
    int16_t OpenScaled(float type, const std::function<void(LoggerRecord&)>& setUp = {}) {
        const int16_t i = AddLogger(type);
        LoggerRecord& r = Record(i);
        // The order is raw, value, raw, value, offset, dip, so raw 400 reads -5 and raw 3600 reads
        // 20.5.
        r.CalValues = {400, -5, 3600, 20.5, 0.25, 1};
        r.Decimals = 2;
        r.Unit = QStringLiteral("m");
        r.CalStep = 5;
        // Runs after the defaults and before Open, so a test overrides just the fields it cares
        // about and the frame fills from the result.
        if (setUp)
            setUp(r);
        suffix = type == LoggerType::V81 ? QStringLiteral("_81") : type == LoggerType::V82 ? QStringLiteral("_82")
                                                                                             : QStringLiteral("_83");
        Open(i);
        return i;
    }
    QLineEdit& Edit(const QString& name) { return Find<QLineEdit>(name + suffix); }
    QScrollBar& Bar(const QString& name) { return Find<QScrollBar>(name + suffix); }
    QComboBox& Combo(const QString& name) { return Find<QComboBox>(name + suffix); }
    QCheckBox& Check() { return Find<QCheckBox>(QStringLiteral("chkHexOn") + suffix); }
    QPushButton& Calibrate() { return Find<QPushButton>(QStringLiteral("cmdCalibrate") + suffix); }
    QString Box(const QString& name) { return Find<QPlainTextEdit>(name + suffix).toPlainText(); }

    QString suffix;
};

} // namespace calibrate_tests
