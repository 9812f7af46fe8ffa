#pragma once

#include "core/LoggerRecord.h"
#include "data/ConvProgress.h"
#include "data/MainWindowHooks.h"
#include "data/MeasurementSource.h"
#include "data/clsConv.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace FileTypeSteps {
struct Steps;
}

// Opens measurement files (mv2) and older raw data files (mvl) into records of
// Loggers: one data set per file, with its legend rows made by the main window.
// A file that cannot be read or converted is refused with a message and the
// other files go on; nothing here ends the program.
class clsFileWork {
public:
    // Error box positions of the traps.
    static constexpr int32_t PositionOpenFile = 42;
    static constexpr int32_t PositionReadMvlBody = 44;
    static constexpr int32_t PositionReadMv2Body = 64;

    explicit clsFileWork(MainWindowHooks& window, MeasurementSource& source = Disk());
    clsFileWork(const clsFileWork&) = delete;
    clsFileWork& operator=(const clsFileWork&) = delete;

    // The reading of file bodies (Status 17, the file name) and the
    // converter's progress (Status 16).
    WorkStatusHandler ChangeWorkStatus;

    // Result: "True" when at least one file was loaded, else "False".
    void OpenFile(const std::vector<QString>& Files, QString& Result);

    // The thermocouple reference of a 4.3 image; False for an image that ends
    // before it.
    bool PropertyRead_43(int16_t Index, const std::string& Image);

private:
    enum class Outcome { Loaded, Skipped };

    static MeasurementSource& Disk();

    Outcome OpenOne(const QString& path, int16_t& index);
    void PrepareRecord(LoggerRecord& record, const FileTypeSteps::Steps& steps, const std::string& endMarker,
                       int32_t channelSet);
    void RewriteHeader(const QString& path, const LoggerRecord& record, const std::string& image);

    void ShowDamaged(const QString& path);
    void ShowUnsupported(float typeCode);

    MainWindowHooks& window_;
    MeasurementSource& source_;
    clsConv clsConv_;
};
