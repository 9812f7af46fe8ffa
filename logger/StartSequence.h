#pragma once

#include "core/LoggerRecord.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class clsCommun;
class clsLogger;
struct StartSettingsRecord;

// What every start routine shares: its commands on one record, each ending
// the routine when it gets no reply, and the checked number work that turns
// a start record's limits into the bytes a logger keeps.
namespace logger {

class StartSequence {
public:
    StartSequence(clsLogger& Logger, int16_t Index);

    LoggerRecord& Record();
    StartSettingsRecord& Settings();
    clsCommun& Commun() { return commun_; }

    // True when the command was acknowledged (its reply is not empty).
    bool Send(int32_t Cmd, const std::string& Param);
    bool Connect();
    // CmdSetName with the start record's name; the record takes the name once the logger did.
    bool SetName();
    // The name padded with spaces to 16 bytes in the two blocks at 0x10 and
    // 0x18; the record takes the name after the second.
    bool WriteNameArea();
    bool WriteData(const std::string& DataHex, uint16_t Address);
    // Sets bits 0x20 and 0x80 of the option byte, then CmdSetMode with it and ModeHex.
    bool SetMode(const std::string& ModeHex);
    bool Start(const std::string& Param);
    // The switch-off of every type: the option byte alone, then an empty start.
    bool SwitchOff();

    // The common frame: connect, then the switch-off when the start record
    // asks for it, else StartSteps.
    bool Run(const std::function<bool()>& StartSteps);

private:
    clsCommun& commun_;
    int16_t index_;
};

// The start record's name padded with spaces to 16 bytes; a longer name
// cannot be padded and raises the run-time error.
std::string PaddedName16(const QString& Name);

// The fields of a type parameters text, split at TAB.
QStringList ParameterFields(const std::string& TypeParameters);
// The same, with at least (or, Exactly, just) Count fields; otherwise the
// run-time error of a missing field.
QStringList FieldsAtLeast(const std::string& TypeParameters, qsizetype Count);
QStringList FieldsExactly(const std::string& TypeParameters, qsizetype Count);
// Field Number (1-based) as a number in the regional format; a missing or
// non-numeric field raises the run-time error.
double FieldNumber(const QStringList& Fields, qsizetype Number);

// CalValues(Element); a record without it raises the run-time error.
double CalValue(const LoggerRecord& Record, std::size_t Element);
// Dividend / Divisor; a zero divisor raises the run-time error.
double Divided(double Dividend, double Divisor);
// Int: the largest whole number not above Value.
double IntOf(double Value);
// Value as a 16-bit (32-bit) signed integer: a value beyond raises an overflow.
int16_t Checked16(double Value);
int32_t Checked32(double Value);
// The run-time error of a value that does not fit its field.
[[noreturn]] void Overflow();
// Value when it lies from 0 to 255; otherwise an overflow.
double CheckedByte(double Value);
// Value as an unsigned 16-bit (32-bit) integer: a value beyond raises an overflow.
uint16_t CheckedUnsigned16(double Value);
uint32_t CheckedUnsigned32(double Value);

} // namespace logger
