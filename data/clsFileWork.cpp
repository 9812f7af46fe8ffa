/*
 * Loads measurement files one after another into Loggers. OpenOne reads a file's head, maps its
 * type byte to a Steps entry and makes its first checks before it adds a record; then it prepares
 * the record, reads the body, lets the type's parser and converter fill it and hands it to the
 * main window. OpenFile switches the views' updates off around the loop and catches standard
 * exceptions from OpenOne. The index passed between the two tells whether a half-made record still
 * has to be removed.
 */
#include "clsFileWork.h"

#include "core/Conversions.h"
#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"
#include "core/ZoomTable.h"
#include "data/FileBodies.h"
#include "data/FileTypeSteps.h"
#include "data/MeasurementFile.h"
#include "platform/MessageBox.h"

#include <QFileInfo>

#include <optional>

using FileTypeSteps::Steps;
using MeasurementFile::Kind;
using View = MainWindowHooks::View;
using namespace platform;

namespace {

// Text numbers for LangText, which supplies the message parts in the user's language.
constexpr int32_t kFile = 126;
constexpr int32_t kIsFaulty = 127;
constexpr int32_t kFirmwareVersion = 180;
constexpr int32_t kIsNotSupported = 181;
constexpr int32_t kWasSwitchedOff = 221;

// A negative index turns into a huge size_t, so at() throws for it as for one past the end.
LoggerRecord& RecordAt(int16_t index) {
    return modGlobal.Loggers.at(static_cast<size_t>(index));
}

void Show(const QString& text, int32_t style) {
    ShowMessageBox(text, style, modGlobal.AppTitle);
}

} // namespace

// Created on first use and shared by the instances that take the default source; being static, it
// outlives the references they keep.
MeasurementSource& clsFileWork::Disk() {
    static DiskSource disk;
    return disk;
}

clsFileWork::clsFileWork(MainWindowHooks& window, MeasurementSource& source)
    : window_(window), source_(source) {
    // The handler is looked up at each call, so ChangeWorkStatus may be set or replaced after
    // construction. The lambda keeps this, so a copied object would report to the handler of the
    // old one.
    clsConv_.ChangeWorkStatus = [this](const QString& text, int32_t status, uint8_t percent) {
        if (ChangeWorkStatus)
            ChangeWorkStatus(text, status, percent);
    };
}

void clsFileWork::OpenFile(const std::vector<QString>& Files, QString& Result) {
    bool loaded = false;
    for (View view : {View::GraphLegend, View::TableLegend, View::LoggerList, View::Graph})
        window_.SetAutoUpdate(view, false);
    for (const QString& path : Files) {
        // A cancel takes effect between files here; the files loaded before it stay and still
        // count for Result.
        if (modGlobal.CancelFlag)
            break;
        int16_t index = -1;
        try {
            // OpenOne stands on the left of the || so that it runs for each file; the other way
            // round, the first success would skip the rest.
            loaded = OpenOne(path, index) == Outcome::Loaded || loaded;
        } catch (const std::exception& error) {
            // OpenOne sets index back to -1 after removing its record itself, so a record is
            // removed here only when the exception left it behind.
            if (index >= 0)
                RemoveLogger(index);
            ShowErrorMessage(PositionOpenFile, ErrorBoxButtons, ErrorInfo::From(error));
        }
    }
    window_.RefreshGraph();
    for (View view : {View::Graph, View::GraphLegend, View::TableLegend, View::LoggerList})
        window_.SetAutoUpdate(view, true);
    Result = loaded ? QStringLiteral("True") : QStringLiteral("False");
}

bool clsFileWork::PropertyRead_43(int16_t Index, const std::string& Image) {
    // Checked first because RecordAt would throw on such an index, while this method answers
    // False.
    if (Index < 0 || static_cast<size_t>(Index) >= modGlobal.Loggers.size())
        return false;
    return FileSettings::PropertyRead_43(RecordAt(Index), Image);
}

clsFileWork::Outcome clsFileWork::OpenOne(const QString& path, int16_t& index) {
    if (!source_.Exists(path))
        return Outcome::Skipped;
    const std::string head = source_.Head(path, MeasurementFile::HeaderReadLength);
    const Kind kind = MeasurementFile::KindOf(path);
    const MeasurementFile::HeaderFields fields = MeasurementFile::ReadHeader(kind, head);
    float typeCode = 0.0f;
    // A file of kind Other has no type byte looked up; it goes on with code 0, and StepsOf decides
    // about it.
    if (kind != Kind::Other) {
        const std::optional<float> code =
            fields.TypeByte.empty() ? std::nullopt
                                    : MeasurementFile::TypeCodeOf(static_cast<uint8_t>(fields.TypeByte[0]));
        if (!code) {
            ShowDamaged(path);
            return Outcome::Skipped;
        }
        typeCode = *code;
    }
    const Steps* steps = FileTypeSteps::StepsOf(typeCode);
    if (!steps) {
        ShowUnsupported(typeCode);
        return Outcome::Skipped;
    }
    int32_t channelSet = steps->ChannelSet;
    if (steps->Channels != FileTypeSteps::ChannelRule::Fixed) {
        // A file too short for the flags is too short for a sample as well.
        if (fields.Flags.empty()) {
            ShowDamaged(path);
            return Outcome::Skipped;
        }
        channelSet = FileTypeSteps::ChannelSetOf(*steps, static_cast<uint8_t>(fields.Flags[0]));
    }
    // A file found among the loaded data sets is passed over without a message, before a second
    // record is made for it.
    if (FindLogger(path, 0, static_cast<int32_t>(FindMode::ByDataFile)) >= 0)
        return Outcome::Skipped;
    // A MvlHeader of 0 marks a type that is not read from an mvl file.
    if (kind == Kind::Mvl && steps->MvlHeader == 0) {
        ShowDamaged(path);
        return Outcome::Skipped;
    }

    // From here on a record exists, so each way out without success must remove it and reset
    // index.
    index = AddLogger(QString::fromStdString(StrToHex(fields.Id)));
    PrepareRecord(RecordAt(index), *steps, kind == Kind::Mv2 ? fields.EndMarker : std::string(), channelSet);
    std::optional<std::string> body;
    try {
        body = kind == Kind::Mvl ? source_.MvlBody(std::string_view(head).substr(0, steps->MvlHeader), path,
                                                   ChangeWorkStatus)
                                 : source_.Mv2Body(path, ChangeWorkStatus);
    } catch (const FileBodies::ReadError& error) {
        RemoveLogger(index);
        index = -1;
        ShowErrorMessage(kind == Kind::Mvl ? PositionReadMvlBody : PositionReadMv2Body, ErrorBoxButtons,
                         ErrorInfo::From(error));
        return Outcome::Skipped;
    }
    // An mvl body skips the parser. For the others the parser runs before Convert, and when it
    // refuses the image the converter is not called at all.
    const bool settingsTaken = kind == Kind::Mvl || !steps->Parser || steps->Parser(RecordAt(index), *body);
    if (!settingsTaken || !steps->Convert(clsConv_, index, *body, kind == Kind::Mvl)) {
        RemoveLogger(index);
        index = -1;
        ShowDamaged(path);
        return Outcome::Skipped;
    }
    if (ShowsNothing(RecordAt(index).State)) {
        // The ID is copied because the message needs it after the record is gone.
        const QString id = RecordAt(index).LoggerID;
        RemoveLogger(index);
        index = -1;
        Show(id + u' ' + LangText(kWasSwitchedOff), MsgBoxStyle::Critical);
        return Outcome::Skipped;
    }
    // Set only once the data set is accepted; the search by data file above relies on this path.
    RecordAt(index).DataFile = path;
    window_.CreateValue(index);
    window_.CheckLegendRow(RecordAt(index).LegendRow);
    // Must follow the conversion, since the new header takes its times from the converted record.
    if (kind == Kind::Mv2 && MeasurementFile::TimesMissing(fields))
        RewriteHeader(path, RecordAt(index), *body);
    return Outcome::Loaded;
}

void clsFileWork::PrepareRecord(LoggerRecord& record, const Steps& steps, const std::string& endMarker,
                                int32_t channelSet) {
    record.LoggerVersion = steps.Code;
    record.Source = RecordSource::SourceFile;
    record.State = LoggerState::StateFile;
    record.ChannelSet = channelSet;
    // A missing zoom entry, or an index past the table, gives 0 percent instead of a failed
    // access.
    const int32_t zoom = FindZoomIndex(QString(), steps.Code);
    record.ZoomPercent = zoom >= 0 && static_cast<size_t>(zoom) < modGlobal.ZoomTable.size()
                             ? modGlobal.ZoomTable[static_cast<size_t>(zoom)].Zoom
                             : 0;
    if (steps.CalibrationPair)
        record.CalValues.assign(2, 0.0);
    record.DataStart = steps.DataStart;
    record.NumberFormat = QString::fromLatin1(steps.NumberFormat);
    record.Unit = steps.UnitId ? LangText(steps.UnitId) : QString();
    record.Decimals = steps.Decimals;
    record.EndMarker = FileTypeSteps::EndMarkerOf(steps, endMarker);
}

// The header with the series' times. A series without a sample has none to
// write, and a file that cannot be replaced keeps its old header: the data
// set stays loaded either way.
void clsFileWork::RewriteHeader(const QString& path, const LoggerRecord& record, const std::string& image) {
    // The whole file is written anew as header plus body, so image must be the body as read,
    // without the old header.
    if (const std::optional<std::string> header = MeasurementFile::Mv2HeaderOf(record))
        source_.Rewrite(path, *header + image);
}

void clsFileWork::ShowDamaged(const QString& path) {
    Show(LangText(kFile) + QStringLiteral(" \"") + QFileInfo(path).fileName() + QStringLiteral("\" ") +
             LangText(kIsFaulty),
         MsgBoxStyle::Critical);
}

void clsFileWork::ShowUnsupported(float typeCode) {
    // One decimal hides the float's inexactness: 9.3f widens to about 9.3000002 and shows as 9.3,
    // with the decimal sign of the regional settings.
    Show(LangText(kFirmwareVersion) + u' ' +
             LocaleService::Current().toString(static_cast<double>(typeCode), 'f', 1) + u' ' +
             LangText(kIsNotSupported),
         MsgBoxStyle::Information);
}
