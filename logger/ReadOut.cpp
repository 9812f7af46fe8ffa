#include "ReadOut.h"

#include "CounterReads.h"
#include "DumpCheck.h"
#include "LoggerBytes.h"
#include "StatusRead.h"
#include "clsLogger.h"
#include "comm/CommandTable.h"
#include "comm/Progress.h"
#include "core/Conversions.h"
#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTypes.h"
#include "core/MeasurementFileName.h"
#include "data/FileSettings.h"
#include "data/FileTypeSteps.h"
#include "data/MeasurementFile.h"
#include "data/clsConv.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <functional>
#include <map>
#include <optional>

namespace logger {

namespace {

constexpr int32_t kReadOutPosition = 21;
constexpr int32_t kAttempts = 3;
constexpr int32_t kCheckStatus = 19;
constexpr qint64 kReadPiece = 20000;
constexpr int32_t kGiveUpId = 324;
constexpr int32_t kFirmwareId = 180;
constexpr int32_t kNotSupportedId = 181;
constexpr int32_t kWriteFailedId = 9102;
constexpr bool kFromReadOut = false;
constexpr std::size_t kCalibrationPair = 2;
// The most bytes one sample of any type takes (three channels of two bytes):
// what a running logger may add to its memory per sample interval.
constexpr std::size_t kWidestSample = 6;

using Converter = std::function<bool(clsConv&, int16_t Index, const std::string& Image, bool NoFile)>;

// The converters built so far, by type code.
const std::map<float, Converter>& Converters() {
    static const std::map<float, Converter> converters = [] {
        const Converter conv15 = [](clsConv& c, int16_t i, const std::string& m, bool) {
            return c.Conv_15(i, m, kFromReadOut);
        };
        const Converter conv30 = [](clsConv& c, int16_t i, const std::string& m, bool) {
            return c.Conv_30(i, m, kFromReadOut);
        };
        const Converter conv40 = [](clsConv& c, int16_t i, const std::string& m, bool) {
            return c.Conv_40(i, m, kFromReadOut);
        };
        const Converter conv43 = [](clsConv& c, int16_t i, const std::string& m, bool) {
            return c.Conv_43(i, m);
        };
        const Converter conv45 = [](clsConv& c, int16_t i, const std::string& m, bool) {
            return c.Conv_45(i, m);
        };
        // A read-out without a file is a calibration's: it wants the raw readings.
        const Converter conv50 = [](clsConv& c, int16_t i, const std::string& m, bool noFile) {
            return c.Conv_50(i, m, kFromReadOut, noFile);
        };
        const Converter conv51 = [](clsConv& c, int16_t i, const std::string& m, bool) {
            return c.Conv_51(i, m);
        };
        const Converter conv61 = [](clsConv& c, int16_t i, const std::string& m, bool noFile) {
            return c.Conv_61(i, m, kFromReadOut, noFile);
        };
        const Converter conv52 = [](clsConv& c, int16_t i, const std::string& m, bool) {
            return c.Conv_52(i, m);
        };
        const Converter conv62 = [](clsConv& c, int16_t i, const std::string& m, bool) {
            return c.Conv_62(i, m);
        };
        const Converter conv80 = [](clsConv& c, int16_t i, const std::string& m, bool) {
            return c.Conv_80(i, m, kFromReadOut);
        };
        const Converter conv81 = [](clsConv& c, int16_t i, const std::string& m, bool) {
            return c.Conv_81(i, m);
        };
        const Converter conv82 = [](clsConv& c, int16_t i, const std::string& m, bool) {
            return c.Conv_82(i, m);
        };
        const Converter conv83 = [](clsConv& c, int16_t i, const std::string& m, bool) {
            return c.Conv_83(i, m);
        };
        // The data end where opening the file ends them: at sixteen of the
        // marker's first character, which no record's pulse count holds.
        const Converter conv90 = [](clsConv& c, int16_t i, const std::string& m, bool) {
            LoggerRecord& r = RecordAt(i);
            const std::string marker = r.EndMarker;
            r.EndMarker = FileTypeSteps::EndMarkerOf(*FileTypeSteps::StepsOf(LoggerType::V90), marker);
            const bool converted = c.Conv_90(i, m);
            RecordAt(i).EndMarker = marker;
            return converted;
        };
        const Converter conv93 = [](clsConv& c, int16_t i, const std::string& m, bool) {
            return c.Conv_93(i, m);
        };
        using namespace LoggerType;
        return std::map<float, Converter>{
            {V15, conv15}, {V30, conv30}, {V40, conv40}, {V41, conv40}, {V42, conv40},
            {V43, conv43}, {V45, conv45}, {V50, conv50}, {V51, conv51}, {V52, conv52}, {V53, conv52},
            {V61, conv61}, {V62, conv62}, {V80, conv80}, {V81, conv81}, {V82, conv82},
            {V83, conv83}, {V90, conv90}, {V93, conv93}, {V31, conv93},
        };
    }();
    return converters;
}

bool HonoursNoFile(float code) {
    using namespace LoggerType;
    return code == V50 || code == V51 || code == V52 || code == V53 || code == V61 || code == V62;
}

// The types besides 9.0 that learn MemoryUsed from a status read before the transfer.
bool ReadsStatusFirst(float code) {
    using namespace LoggerType;
    for (const float t : {V30, V40, V41, V42, V43, V45, V50, V51, V52, V53, V61, V62, V80, V81, V82, V83})
        if (code == t)
            return true;
    return false;
}

void Message(const QString& text, int32_t style) {
    platform::ShowMessageBox(text, platform::MsgBoxStyle::OkOnly | style, modGlobal.AppTitle);
}

void ShowUnsupportedType(float code) {
    const QString digits = CommaToDot(LocaleService::Current().toString(static_cast<double>(code), 'f', 1));
    Message(LangText(kFirmwareId) + u' ' + digits + u' ' + LangText(kNotSupportedId),
            platform::MsgBoxStyle::Information);
}

// The dump as one byte string, read in pieces so the window stays responsive.
std::optional<std::string> ReadDump(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::string dump;
    dump.reserve(static_cast<std::size_t>(std::max<qint64>(file.size(), 0)));
    while (!file.atEnd()) {
        const QByteArray piece = file.read(kReadPiece);
        if (piece.isEmpty())
            break;
        dump.append(piece.constData(), static_cast<std::size_t>(piece.size()));
        platform::CurrentClock().ProcessEvents();
    }
    return dump;
}

enum class Attempt { Again, Converted, Failed, GiveUp };

class ReadOutRun {
public:
    ReadOutRun(clsLogger& logger, int16_t index) : logger_(logger), index_(index) {
        conv_.ChangeWorkStatus = [this](const QString& Text, int32_t Status, uint8_t Percent) {
            comm::Raise(logger_.ChangeWorkStatus, Text, Status, Percent);
        };
    }

    Attempt Once(int32_t attempt, std::string& image) {
        // A state from an earlier search or read-out says nothing of the memory
        // now: this attempt's status read and image decide.
        LoggerRecord& earlier = RecordAt(index_);
        if (ShowsNothing(earlier.State))
            earlier.State = LoggerState::StateFound;
        if (!PreRead())
            return Attempt::Failed;
        const LoggerRecord& r = RecordAt(index_);
        const std::size_t n = DumpBlockLength(r.LoggerVersion);
        const QString path = QString::fromStdString(
            logger_.Commun().Data(r.LoggerID, comm::Cmd::ReadMemory, static_cast<int16_t>(n), ""));
        if (path.isEmpty() || !QFile::exists(path))
            return Attempt::Failed;
        const std::optional<std::string> dump = ReadDump(path);
        if (!dump)
            return Attempt::Failed;
        const bool more = attempt < kAttempts;
        if (dump->size() < n)
            return more ? Attempt::Again : Attempt::GiveUp;
        const QString id = RecordAt(index_).LoggerID;
        CheckedDump checked = CheckDump(*dump, RecordAt(index_), [&](int32_t step, int32_t total) {
            comm::Raise(logger_.ChangeWorkStatus, id, kCheckStatus, comm::PercentOf(step, total));
        });
        checked.Complete = checked.Complete && EndAgreesWithPointer(checked.Image);
        // Only a dump taken whole leaves the line with nothing more of it to come.
        logger_.Commun().DumpChecked(checked.Complete && !modGlobal.CancelFlag);
        if (!checked.Complete && !modGlobal.CancelFlag && more)
            return Attempt::Again;
        if (modGlobal.CancelFlag)
            return Attempt::Failed;
        if (!checked.Complete)
            return Attempt::GiveUp;
        image = std::move(checked.Image);
        return Attempt::Converted;
    }

    // Nothing when the type has no converter (its message is shown).
    std::optional<bool> Convert(const std::string& image, bool noFile) {
        const float code = RecordAt(index_).LoggerVersion;
        TakeImageCalibration(code, image);
        const auto converter = Converters().find(code);
        if (converter != Converters().end())
            return converter->second(conv_, index_, image, noFile);
        ShowUnsupportedType(code);
        return std::nullopt;
    }

private:
    // Types 4.0 and 4.2 are converted with the calibration block of their
    // image, as opening their file does, so the series shown now is the one the
    // file shows later. Type 4.1 has read the same block at the search.
    void TakeImageCalibration(float code, const std::string& image) {
        if (code != LoggerType::V40 && code != LoggerType::V42)
            return;
        LoggerRecord& r = RecordAt(index_);
        r.CalValues.resize(std::max<std::size_t>(r.CalValues.size(), kCalibrationPair), 0.0);
        FileSettings::FileSettings_40(r, image);
    }

    // Where the status read put the memory pointer, the image's end of data
    // lies at it, or after it by no more than a running logger can have
    // recorded since at its interval (type 9.0 records on events, not at an
    // interval: at it). A block sent twice or left out of a dump without
    // block addresses moves the end; a dump that stops early, after data that
    // hold the marker pair, ends it before. A full memory has no end to compare.
    bool EndAgreesWithPointer(const std::string& image) const {
        if (!pointer_)
            return true;
        const LoggerRecord& r = RecordAt(index_);
        const std::optional<std::size_t> end = EndOfDataIn(image, r);
        if (!end)
            return true;
        const double interval = r.SampleInterval.Value() * OleDate::SecondsPerDay;
        const double since =
            std::chrono::duration<double>(platform::CurrentClock().Elapsed() - statusReadAt_).count();
        const bool running = r.State != LoggerState::StateSwitchedOff && interval > 0;
        const auto samples = running ? static_cast<std::size_t>(std::ceil(since / interval)) : 0;
        return *end >= *pointer_ && *end <= *pointer_ + samples * kWidestSample;
    }

    // The memory pointer of the status just read (MemoryUsed := pointer - D).
    // A switched-off status carries none: the level is an earlier read's.
    void NotePointer() {
        const LoggerRecord& r = RecordAt(index_);
        if (r.State == LoggerState::StateSwitchedOff)
            return;
        statusReadAt_ = platform::CurrentClock().Elapsed();
        pointer_ = static_cast<std::size_t>(std::max(r.MemoryUsed + r.DataStart - 1, 0));
    }

    bool PreRead() {
        pointer_.reset();
        const float code = RecordAt(index_).LoggerVersion;
        if (code == LoggerType::V90) {
            if (!IdentifyRead_90(logger_.Commun(), index_))
                return false;
            NotePointer();
        } else if (code == LoggerType::V93 || code == LoggerType::V31) {
            if (!CalibrateRead_93(logger_.Commun(), index_))
                return false;
        } else if (ReadsStatusFirst(code)) {
            if (ReadStatus(logger_.Commun(), index_))
                NotePointer();
        } else {
            return true;
        }
        return RecordAt(index_).MemoryUsed != 0;
    }

    clsLogger& logger_;
    int16_t index_;
    clsConv conv_;
    std::optional<std::size_t> pointer_;        // of this attempt's status read
    std::chrono::milliseconds statusReadAt_{0}; // on the clock
};

bool ReadOutTrapped(clsLogger& Logger, int16_t Index, bool NoFile) {
    if (!MeasurementFileName::IsFileNameID(RecordAt(Index).LoggerID))
        return false;
    ReadOutRun run(Logger, Index);
    for (int32_t attempt = 1; attempt <= kAttempts; ++attempt) {
        std::string image;
        switch (run.Once(attempt, image)) {
        case Attempt::Again:
            continue;
        case Attempt::Failed:
            return false;
        case Attempt::GiveUp:
            Message(LangText(kGiveUpId), platform::MsgBoxStyle::Exclamation);
            return false;
        case Attempt::Converted:
            break;
        }
        const std::optional<bool> converted = run.Convert(image, NoFile);
        if (!converted)
            return false;
        if (!*converted) {
            if (attempt < kAttempts)
                continue;
            Message(LangText(kGiveUpId), platform::MsgBoxStyle::Exclamation);
            return false;
        }
        const LoggerRecord& r = RecordAt(Index);
        if (ShowsNothing(r.State))
            return false;
        if (NoFile && HonoursNoFile(r.LoggerVersion))
            return true;
        return WriteMeasurementFile(Index, image);
    }
    return false;
}

} // namespace

bool ReadOut(clsLogger& Logger, int16_t Index, bool NoFile) {
    try {
        return ReadOutTrapped(Logger, Index, NoFile);
    } catch (const std::exception& error) {
        // The read-out fails; the program and the other loggers of the run go on.
        ShowErrorMessage(kReadOutPosition, ErrorBoxButtons, ErrorInfo::From(error));
        return false;
    }
}

bool WriteMeasurementFile(int16_t Index, const std::string& Image) {
    LoggerRecord& r = RecordAt(Index);
    const QDateTime now = platform::CurrentClock().Now();
    const std::optional<std::string> header = MeasurementFile::Mv2HeaderOf(r);
    const MeasurementFileName::WriteResult written =
        header ? MeasurementFileName::Write(modGlobal.AppMVLPath, r.LoggerID, now, *header, Image)
               : MeasurementFileName::WriteResult{{}, QStringLiteral("no sample time")};
    if (written.Path.isEmpty()) {
        const QString name = MeasurementFileName::NameAt(modGlobal.AppMVLPath, r.LoggerID, now);
        Message(LangText(kWriteFailedId).arg(name, written.Error), platform::MsgBoxStyle::Exclamation);
        return false;
    }
    r.DataFile = written.Path;
    return true;
}

} // namespace logger
