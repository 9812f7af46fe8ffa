// The scaled-input frames' Calibrate: one step of the two-point calibration
// (or both typed raw points at once), its outcome appended to the frame's
// information box; the frame is not filled again.
#include "frmCalibrate.h"

#include "CalibrateControls.h"

#include "core/GlobalState.h"
#include "logger/LoggerBytes.h"

#include <QCheckBox>

namespace ui {
namespace {

constexpr int32_t kStepTypedPoints = 7;
constexpr std::size_t kRawMin = 0;
constexpr std::size_t kValueMin = 1;
constexpr std::size_t kRawMax = 2;
constexpr std::size_t kValueMax = 3;
constexpr std::size_t kOffset = 4;
constexpr std::size_t kDipMode = 5;
constexpr int kOutcomeBreaks = 2;

} // namespace

void frmCalibrate::cmdCalibrate_8x_Click(ScaledControls& c) {
    const std::optional<ScaledInput> input = Input_8x(c);
    if (!input)
        return;
    const bool typedRaw = c.chkHexOn->isChecked();
    const LoggerReply reply = Write({true, true, QString()}, [&](LoggerRecord& r) {
        if (typedRaw) {
            logger::SetCalValue(r, kRawMin, input->rawMin);
            logger::SetCalValue(r, kRawMax, input->rawMax);
            r.CalStep = kStepTypedPoints;
        }
        logger::SetCalValue(r, kValueMin, input->min);
        logger::SetCalValue(r, kValueMax, input->max);
        if (c.type->zeroesOffsetAndDip) {
            logger::SetCalValue(r, kOffset, 0);
            logger::SetCalValue(r, kDipMode, 0);
        }
        r.Decimals = Decimals_8x(c);
        r.Unit = logger::TrimSpaces(c.txtUnit->text());
    });
    const LoggerRecord& r = Record();
    calibrate_controls::AppendInfo(
        c.info, LangText(calibrate_rules::ScaledOutcome(reply.Result, r.CalStep, r.State)), kOutcomeBreaks);
}

} // namespace ui
