#pragma once

#include "core/LoggerRecord.h"
#include "core/OleDate.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class clsSockIrDA;

enum class ComType : int32_t {
    ComTypeIrAdapterRS232 = 0,
    ComTypeRS485 = 1,
    ComTypeIrAdapterUSB = 2,
    ComTypeLoggerRS232 = 3,
    ComTypeIrDASocket = 4,
};

struct ComSettingsRecord {
    uint8_t Number = 1;
    QString Settings = QStringLiteral("9600,n,8,1");
    bool PortOpen = false;
    int32_t Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
};

// The start record for the next start or information write.
struct StartSettingsRecord {
    int16_t TargetIndex = 0;
    std::string IntervalText; // six upper-case hex digits
    bool StartNow = false;
    OleDate StartAt;
    bool SwitchOff = false;
    std::string TypeParameters; // the type's limits: hex text sent after the option byte, or decimals
    QString NewName;
    uint8_t OptionBits = 0;
};

struct ZoomEntry {
    QString Name;
    std::vector<float> Codes;
    int32_t Zoom = 0;
};

struct ThresholdSettings {
    bool Visible = false;
    double MaxValue = 30.0;
    int32_t MaxSetID = -1;
    bool MaxOn = true;
    int32_t MaxColor = LoggerColor::Red;
    double MiddleValue = 20.0;
    int32_t MiddleSetID = -1;
    bool MiddleOn = true;
    int32_t MiddleColor = LoggerColor::Blue;
    double MinValue = 10.0;
    double MinSetID = -1; // a Double, unlike the two others
    bool MinOn = true;
    int32_t MinColor = LoggerColor::Red;
};

namespace LanguageBases {
constexpr int32_t German = 100;
constexpr int32_t English = 10100;
} // namespace LanguageBases

// A data set of a reading device that this program read into a measurement
// file, as the device listed it: only such a data set may be deleted in it.
struct DeviceDataSetRead {
    QString DeviceID; // the reading device's record
    int32_t Slot = 0;
    QString LoggerID;
    int32_t Length = 0;
    bool operator==(const DeviceDataSetRead&) const = default;
};

// The program's shared state. It is touched on the UI thread only.
struct GlobalState {
    uint8_t SearchCount = 1;
    int32_t LanguageBase = LanguageBases::German;
    QString AppTitle;
    QString AppPath;
    QString AppTempPath;
    QString AppMVLPath;
    QString AppHelpFile;
    QString RegistryBase;
    bool PrintColor = false;
    int32_t WaitCount = 0;
    std::vector<LoggerRecord> Loggers;
    std::shared_ptr<clsSockIrDA> GlobalSockIrDA;
    std::vector<ZoomEntry> ZoomTable;
    bool CancelFlag = false;
    ComSettingsRecord ComSettings;
    StartSettingsRecord StartSettings;
    bool NoIrDAAdapter = false;
    bool ShowAdditionalInfo = false;
    QString TimeFormat;
    QString DateFormat;
    ThresholdSettings Threshold;
    bool ShowGraphTable = false;
    // Serial-port settings of the USB infrared adapter per logger ID, kept by ID
    // so that a record takes the settings found for its own logger or none.
    std::map<QString, QString> RadioComSettings;
    // The data sets read from reading devices that their lists still name.
    std::vector<DeviceDataSetRead> DeviceDataSetsRead;
};

extern GlobalState modGlobal;

// The text of German string id n in the language of the run.
QString LangText(int32_t germanId);
