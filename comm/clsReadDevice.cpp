#include "clsReadDevice.h"

#include "Progress.h"
#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/MeasurementFileName.h"
#include "core/Mv2Header.h"
#include "core/Waits.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

using namespace comm::readdevice;

namespace {

constexpr int32_t kGetLoggerListPosition = 5001;
constexpr int32_t kReadEntryPosition = 5002;
constexpr int32_t kRequestBlocksPosition = 5003;
constexpr int32_t kDeleteDataPosition = 5004;
constexpr int32_t kParseLoggerListPosition = 5005;
constexpr int32_t kReadLoggerDataPosition = 5006;
constexpr int32_t kWriteDataToFilePosition = 5007;

constexpr int32_t kReadMemoryStatus = 6;
constexpr int32_t kWriteFailedId = 9102;

// The wait of every exchange, in nominal milliseconds: a pass waits 10 ticks
// and counts 10; after 2000 (some 20 s from the first request) it gives up.
constexpr int32_t kTicksPerPass = 10;
constexpr int32_t kCountPerPass = 10;
constexpr int32_t kGiveUpCount = 2000;
// List and data requests go out again about every second until the reply
// starts; a delete about every two seconds until it is confirmed.
constexpr int32_t kRequestRepeat = 100;
constexpr int32_t kDeleteRepeat = 200;

LoggerRecord& RecordAt(int32_t index) {
    return modGlobal.Loggers.at(static_cast<std::size_t>(index));
}

bool Holds(const std::string& buffer, std::string_view text) {
    return buffer.find(text) != std::string::npos;
}

std::size_t Occurrences(const std::string& buffer, std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = buffer.find(text); at != std::string::npos;
         at = buffer.find(text, at + text.size()))
        ++count;
    return count;
}

} // namespace

struct clsReadDevice::Exchange {
    std::string Request;
    std::string Started; // the reply has started: no more repeats; empty when any reply ends it
    std::string Done;    // the reply is complete
    int32_t RepeatEvery;
};

clsReadDevice::clsReadDevice(comm::SerialLine& Line) : line_(Line) {}

bool clsReadDevice::GetLoggerList(int32_t LoggerIndex) {
    listNamesData_ = false;
    return TrapOr(kGetLoggerListPosition, false, [&] {
        std::string reply =
            Converse({std::string(kListRequest), Line(kListStart), Line(kListEnd), kRequestRepeat});
        if (!Holds(reply, Line(kListStart)) || !Holds(reply, Line(kListEnd)))
            return false;
        listNamesData_ = ParseLoggerList(reply);
        LoggerRecord& record = RecordAt(LoggerIndex);
        if (!listNamesData_)
            record.State = LoggerState::StateNoData;
        else if (record.State == LoggerState::StateNoData)
            record.State = LoggerState::StateFound; // the device has data again since that list
        return true;
    });
}

bool clsReadDevice::ReadLoggerData(int32_t LoggerIndex) {
    return TrapOr(kReadLoggerDataPosition, false, [&] {
        QStringList names;
        for (std::size_t i = 0; i < kEntryCount && !modGlobal.CancelFlag; ++i)
            if (!entries_[i].Empty && ReadEntry(i))
                names.append(entries_[i].FileName);
        RecordAt(LoggerIndex).DataFile = names.join(u'\t');
        return !names.isEmpty();
    });
}

bool clsReadDevice::DeleteData(int32_t /*Unused*/) {
    return TrapOr(kDeleteDataPosition, false, [&] {
        bool allConfirmed = true;
        for (std::size_t i = 0; i < kEntryCount; ++i) {
            if (entries_[i].Empty)
                continue;
            const std::string confirmation = DeleteConfirmation(i);
            const bool confirmed =
                Holds(Converse({DeleteRequest(i), {}, confirmation, kDeleteRepeat}), confirmation);
            entries_[i].Empty = confirmed;
            allConfirmed = allConfirmed && confirmed;
        }
        return allConfirmed;
    });
}

bool clsReadDevice::WriteDataToFile(int32_t Entry, const std::string& Data) {
    return TrapOr(kWriteDataToFilePosition, false, [&] {
        ReadDeviceEntry& entry = entries_.at(static_cast<std::size_t>(Entry));
        entry.FileName.clear();
        const std::optional<std::string> header = MeasurementFile::EncodeMv2HeaderWithoutTimes(
            entry.ID, entry.Version, entry.EndMarker + entry.EndMarker);
        if (!header)
            throw RuntimeError(ErrorNumber::InvalidCall, "The data set has no valid logger ID or type");
        const QDateTime now = platform::CurrentClock().Now();
        const MeasurementFileName::WriteResult written =
            MeasurementFileName::Write(modGlobal.AppMVLPath, entry.ID, now, *header, Data);
        if (written.Path.isEmpty()) {
            const QString name = MeasurementFileName::NameAt(modGlobal.AppMVLPath, entry.ID, now);
            platform::ShowMessageBox(LangText(kWriteFailedId).arg(name, written.Error),
                                     platform::MsgBoxStyle::Exclamation, modGlobal.AppTitle);
            return false;
        }
        entry.FileName = written.Path;
        return true;
    });
}

// A data set is read whole and written, or it gets no file.
bool clsReadDevice::ReadEntry(std::size_t Entry) {
    return TrapOr(kReadEntryPosition, false, [&] {
        const ReadDeviceEntry& entry = entries_[Entry];
        const int32_t total = BlockCount(entry.Length);
        std::string data;
        int32_t block = 0;
        while (block < total) {
            RaiseReadProgress(Entry, block, total);
            if (!RequestBlocks(Entry, block, kBlocksPerRequest, data))
                return false;
            block += kBlocksPerRequest;
            RaiseReadProgress(Entry, block, total);
            if (block < total && modGlobal.CancelFlag)
                return false;
        }
        // A device that sent fewer blocks than the data set needs gave no whole data set.
        if (data.size() < static_cast<std::size_t>(entry.Length))
            return false;
        data.resize(static_cast<std::size_t>(entry.Length));
        return WriteDataToFile(static_cast<int32_t>(Entry), data);
    });
}

bool clsReadDevice::RequestBlocks(std::size_t Entry, int32_t FirstBlock, int32_t Count, std::string& Data) {
    return TrapOr(kRequestBlocksPosition, false, [&] {
        const std::string reply = Converse(
            {DataRequest(Entry, FirstBlock, Count), Line(kDataStart), Line(kDataEnd), kRequestRepeat});
        return TakeBlocks(reply, Data);
    });
}

bool clsReadDevice::ParseLoggerList(std::string& Reply) {
    return TrapOr(kParseLoggerListPosition, false,
                  [&] { return comm::readdevice::ParseLoggerList(Reply, entries_); });
}

void clsReadDevice::RaiseReadProgress(std::size_t Entry, int32_t Done, int32_t Total) {
    comm::Raise(ChangeWorkStatus, entries_[Entry].ID, kReadMemoryStatus, comm::PercentOf(Done, Total));
}

std::string clsReadDevice::Converse(const Exchange& Rule) {
    const std::string request = Line(Rule.Request);
    line_.DiscardInput();
    std::string received;
    int32_t counter = 0;
    const auto pass = [&] {
        WaitTicks(kTicksPerPass);
        counter += kCountPerPass;
        received += line_.Input();
    };
    std::size_t sent = 0;
    int32_t lastSentAt = 0;
    bool send = true;
    for (;;) {
        if (send) {
            line_.Output(request);
            ++sent;
            lastSentAt = counter;
        }
        if (counter > kGiveUpCount)
            break;
        pass();
        if (Holds(received, Rule.Done))
            break;
        send = counter % Rule.RepeatEvery == 0 && (Rule.Started.empty() || !Holds(received, Rule.Started));
    }
    // Every copy of a request may be answered, and an answer still to come
    // would end the next exchange as if it were that one's reply. So the extra
    // answers are waited for here: none should take longer after its copy than
    // the first reply took, and one repeat is spared for the device's pace.
    if (sent > 1 && Holds(received, Rule.Done)) {
        const int32_t lastDue = lastSentAt + counter + Rule.RepeatEvery;
        while (Occurrences(received, Rule.Done) < sent && counter < lastDue)
            pass();
    }
    return received;
}
