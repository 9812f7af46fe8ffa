#pragma once

#include "SerialTransport.h"

#include <QString>

// The serial transport of the USB infrared adapter (transport type 2). Its
// loggers answer at 115200 baud (data-terminal-ready off) or at 9600 (on):
// before every command the port takes the settings found for the addressed
// logger, at 115200 baud frames are repeated twice as often, and the search
// alternates the two settings and keeps, per logger found, the one it answered at.
class clsRadio final : public comm::SerialTransport {
public:
    explicit clsRadio(comm::SerialLine& Line = comm::ProgramSerialLine());

    // The port settings of the running command.
    QString CurrentSettings() const { return currentSettings_; }

private:
    void Prepare(const QString& ID) override;
    int32_t Period(int32_t PeriodMs) const override;
    void BeginSearch() override;
    bool SearchPoll(bool Due, const std::string& Frame1, const std::string& Frame2) override;
    bool RecordAccepted(std::string_view Record) override;

    QString currentSettings_;
    int16_t rateFactor_ = 1;
    int32_t searchWaitTicks_ = 0;
};
