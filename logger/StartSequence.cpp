/*
 * Turns each step of a start into one command to the logger, and parameter texts and calibration
 * values into range-checked numbers. An unanswered command comes back as false, so callers can
 * chain steps with && and stop at the first failure, while input that cannot be converted throws a
 * RuntimeError. The steps read the one global start record and update the logger record at the
 * index given to the constructor. The connect has to come before the other steps, which Run takes
 * care of.
 */
#include "StartSequence.h"

#include "LoggerBytes.h"
#include "clsLogger.h"
#include "comm/CommandTable.h"
#include "core/Conversions.h"
#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/Windows1252.h"

#include <cmath>
#include <limits>

namespace logger {
namespace {

constexpr int16_t kAckLength = 6;
constexpr uint8_t kOptionStartBits[] = {0x20, 0x80};
constexpr std::size_t kNameAreaBytes = 16;
constexpr std::size_t kAreaBlockBytes = 8;
constexpr uint16_t kNameArea2 = 0x0018;
constexpr char kFieldSeparator = '\t';

template <class Int> Int CheckedInt(double value) {
    // Written as a negated range test so that NaN, which fails both comparisons, overflows too.
    // The test must precede the cast, because converting an out-of-range double is undefined. The
    // cast drops the fraction toward zero (2.9 gives 2, -2.9 gives -2), so callers round or floor
    // first.
    if (!(value >= std::numeric_limits<Int>::min() && value <= std::numeric_limits<Int>::max()))
        Overflow();
    return static_cast<Int>(value);
}

QStringList FieldsChecked(const std::string& text, qsizetype count, bool exactly) {
    QStringList fields = ParameterFields(text);
    if (fields.size() < count || (exactly && fields.size() != count))
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
    return fields;
}

} // namespace

StartSequence::StartSequence(clsLogger& Logger, int16_t Index) : commun_(Logger.Commun()), index_(Index) {}

LoggerRecord& StartSequence::Record() {
    return RecordAt(index_);
}

StartSettingsRecord& StartSequence::Settings() {
    return modGlobal.StartSettings;
}

bool StartSequence::Send(int32_t Cmd, const std::string& Param) {
    const int16_t length = Cmd == comm::Cmd::Connect ? kIdentityReplyLength : kAckLength;
    // Only an empty reply counts as failure; the content of the acknowledgement is not examined
    // here.
    return !commun_.Data(Record().LoggerID, Cmd, length, Param).empty();
}

bool StartSequence::Connect() {
    return Send(comm::Cmd::Connect, "");
}

bool StartSequence::SetName() {
    const QString name = Settings().NewName;
    if (!Send(comm::Cmd::SetName, ToWindows1252(name)))
        return false;
    Record().LoggerName = name;
    return true;
}

bool StartSequence::WriteNameArea() {
    const QString name = Settings().NewName;
    // Padding comes before the first write, so a name that is too long throws while the name area
    // is still untouched. A 10-byte name puts 8 bytes in the first block, then 2 bytes and 6
    // spaces in the second.
    const std::string padded = PaddedName16(name);
    // If the second write fails, the logger already holds the new first half while the record
    // keeps its old name.
    if (!WriteData(StrToHex(padded.substr(0, kAreaBlockBytes)), kNameArea) ||
        !WriteData(StrToHex(padded.substr(kAreaBlockBytes)), kNameArea2))
        return false;
    Record().LoggerName = name;
    return true;
}

bool StartSequence::WriteData(const std::string& DataHex, uint16_t Address) {
    // The data comes first and the four-digit address last within the parameter.
    return Send(comm::Cmd::WriteData, DataHex + Hex4(Address));
}

bool StartSequence::SetMode(const std::string& ModeHex) {
    // The bits are set in the shared start record itself and stay set for later commands: 0x01
    // becomes 0xA1.
    for (const uint8_t bit : kOptionStartBits)
        Settings().OptionBits |= bit;
    return Send(comm::Cmd::SetMode, Hex2(Settings().OptionBits) + ModeHex);
}

bool StartSequence::Start(const std::string& Param) {
    return Send(comm::Cmd::Start, Param);
}

bool StartSequence::SwitchOff() {
    return SetMode("") && Start("");
}

bool StartSequence::Run(const std::function<bool()>& StartSteps) {
    if (!Connect())
        return false;
    // StartSteps is not called for a switch-off, so limits parsed inside it cannot raise an error
    // then.
    return Settings().SwitchOff ? SwitchOff() : StartSteps();
}

std::string PaddedName16(const QString& Name) {
    std::string bytes = ToWindows1252(Name);
    // The length counts converted bytes. Without this test the resize would silently cut a longer
    // name.
    if (bytes.size() > kNameAreaBytes)
        throw RuntimeError(ErrorNumber::InvalidCall, "Invalid procedure call or argument");
    bytes.resize(kNameAreaBytes, ' ');
    return bytes;
}

QStringList ParameterFields(const std::string& TypeParameters) {
    // Empty fields are kept: two TABs in a row give an empty field between them, and an empty text
    // still gives one field.
    return QString::fromStdString(TypeParameters).split(QLatin1Char(kFieldSeparator));
}

QStringList FieldsAtLeast(const std::string& TypeParameters, qsizetype Count) {
    return FieldsChecked(TypeParameters, Count, false);
}

QStringList FieldsExactly(const std::string& TypeParameters, qsizetype Count) {
    return FieldsChecked(TypeParameters, Count, true);
}

double FieldNumber(const QStringList& Fields, qsizetype Number) {
    if (Number < 1 || Number > Fields.size())
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
    bool ok = false;
    const double value = LocaleService::Current().toDouble(Fields.at(Number - 1).trimmed(), &ok);
    // Locale parsing can yield infinity or NaN, which would upset the later arithmetic, so they
    // count as non-numeric.
    if (!ok || !std::isfinite(value))
        throw RuntimeError(ErrorNumber::TypeMismatch, "Type mismatch");
    return value;
}

double CalValue(const LoggerRecord& Record, std::size_t Element) {
    if (Element >= Record.CalValues.size())
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
    return Record.CalValues[Element];
}

double Divided(double Dividend, double Divisor) {
    if (Divisor == 0.0)
        throw RuntimeError(ErrorNumber::DivisionByZero, "Division by zero");
    return Dividend / Divisor;
}

double IntOf(double Value) {
    // Differs from a cast below zero: -2.5 gives -3, not -2.
    return std::floor(Value);
}

int16_t Checked16(double Value) {
    return CheckedInt<int16_t>(Value);
}

int32_t Checked32(double Value) {
    return CheckedInt<int32_t>(Value);
}

uint16_t CheckedUnsigned16(double Value) {
    return CheckedInt<uint16_t>(Value);
}

uint32_t CheckedUnsigned32(double Value) {
    return CheckedInt<uint32_t>(Value);
}

void Overflow() {
    throw RuntimeError(ErrorNumber::Overflow, "Overflow");
}

double CheckedByte(double Value) {
    // The value is checked but not rounded: 254.6 passes unchanged, and NaN overflows.
    if (!(Value >= 0.0 && Value <= 255.0))
        Overflow();
    return Value;
}

} // namespace logger
