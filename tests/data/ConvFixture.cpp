/*
 * Gives each converter test a logger table with one record and collects the progress events that
 * the converter raises. A test calls Prepare first, then adjusts the record if it must, then calls
 * Convert.
 */
#include "ConvFixture.h"

#include "core/LoggerTable.h"

namespace data_tests {

void ConvTest::SetUp() {
    // Emptied first, so that the new record is the only one in the table.
    modGlobal = GlobalState{};
    index_ = AddLogger(QStringLiteral("A1B2C3"));
    conv_.ChangeWorkStatus = [this](const QString& text, int32_t status, uint8_t percent) {
        events_.push_back({text, status, percent});
    };
}

void ConvTest::Prepare(const TypeSetup& type, const std::string& endMarker, double calibration) {
    LoggerRecord& record = Record();
    record.DataStart = type.DataStart;
    record.NumberFormat = QString::fromLatin1(type.NumberFormat);
    record.Decimals = type.Decimals;
    record.EndMarker = endMarker;
    record.CalValues = {calibration};
}

bool ConvTest::Convert(const TypeSetup& type, const std::string& image, bool fromMvl) {
    return type.Convert(conv_, index_, image, fromMvl);
}

OleDate At(int year, int month, int day, int hour, int minute, int second) {
    return OleDate::FromDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

} // namespace data_tests
