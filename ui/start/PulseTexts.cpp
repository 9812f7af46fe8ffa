/*
 * Builds the range labels by scaling the highest pulse count with the record's factor: a factor of
 * 0.5 gives a top of 32767. A record without CalValues yields factor 0, and so a range from 0 to
 * 0.
 */
#include "PulseTexts.h"

#include "core/GlobalState.h"
#include "ui/main/LocaleNumbers.h"

using namespace Qt::StringLiterals;

namespace start_fills {
namespace {

constexpr double kMostPulses = 65534;
constexpr int32_t kTo = 349;
constexpr int32_t kPulsesPerInterval = 924;

QString Top(double factor) {
    return ui::PlainNumber(kMostPulses * factor);
}

} // namespace

double PulseFactor(const LoggerRecord& record) {
    return record.CalValues.empty() ? 0 : record.CalValues[0];
}

QString PulseRange93(const QString& unit, double factor) {
    return u"0 "_s + unit + u' ' + LangText(kTo) + u' ' + Top(factor) + u' ' + unit;
}

QString PulseRange31(double factor) {
    return u"0 "_s + LangText(kTo) + u' ' + Top(factor) + u' ' + LangText(kPulsesPerInterval);
}

} // namespace start_fills
