#include "clsReadDevice.h"

#include "Progress.h"
#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/MeasurementFileName.h"
#include "core/Mv2Header.h"
#include "core/Waits.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <functional>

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
constexpr int32_t kNotReadId = 9120;
constexpr int32_t kNotDeletedId = 9121;
constexpr int32_t kListNotWholeId = 9122;
constexpr int32_t kUnreadableLinesId = 9123;

// The wait of every exchange, in nominal milliseconds: a pass waits 10 ticks
// and counts 10; after 2000 (some 20 s from the first request) it gives up.
constexpr int32_t kTicksPerPass = 10;
constexpr int32_t kCountPerPass = 10;
constexpr int32_t kGiveUpCount = 2000;
// List and data requests go out again about every second until the reply
// starts; a delete about every two seconds until it is confirmed.
constexpr int32_t kRequestRepeat = 100;
constexpr int32_t kDeleteRepeat = 200;
// A device that answers every copy of a repeated request may go on talking
// for a while (twenty copies of a long answer at 9600 bit/s take almost a
// minute); one that never falls quiet gives no answer that can be trusted.
constexpr std::chrono::minutes kDrainGiveUp{1};
// The give-up of a request on the clock, and the quiet that shows a device
// done after it has answered every copy (a pause of a repeat's length).
constexpr std::chrono::milliseconds kTick{10};
constexpr std::chrono::milliseconds kGiveUpTime = kGiveUpCount / kCountPerPass * kTicksPerPass * kTick;
constexpr std::chrono::milliseconds kQuietAfterAnswers = kRequestRepeat / kCountPerPass * kTicksPerPass * kTick;

LoggerRecord& RecordAt(int32_t index) {
    return modGlobal.Loggers.at(static_cast<std::size_t>(index));
}

bool Holds(const std::string& buffer, std::string_view text) {
    return buffer.find(text) != std::string::npos;
}

void Tell(int32_t id, const QString& argument = {}) {
    const QString text = argument.isEmpty() ? LangText(id) : LangText(id).arg(argument);
    platform::ShowMessageBox(text, platform::MsgBoxStyle::Exclamation, modGlobal.AppTitle);
}

// The logger IDs of entries, each once.
QString IDsOf(QStringList ids) {
    ids.removeDuplicates();
    return ids.join(QStringLiteral(", "));
}

// What this program read of a device is kept by slot, logger ID and length:
// a data set may be deleted only while the device lists it as it was read.
DeviceDataSetRead ReadOf(const QString& device, std::size_t slot, const ReadDeviceEntry& entry) {
    return {device, static_cast<int32_t>(slot), entry.ID, entry.Length};
}

bool WasRead(const QString& device, std::size_t slot, const ReadDeviceEntry& entry) {
    return std::ranges::find(modGlobal.DeviceDataSetsRead, ReadOf(device, slot, entry)) !=
           modGlobal.DeviceDataSetsRead.end();
}

void Forget(const QString& device, std::size_t slot) {
    std::erase_if(modGlobal.DeviceDataSetsRead, [&](const DeviceDataSetRead& read) {
        return read.DeviceID == device && read.Slot == static_cast<int32_t>(slot);
    });
}

void Remember(const QString& device, std::size_t slot, const ReadDeviceEntry& entry) {
    Forget(device, slot);
    modGlobal.DeviceDataSetsRead.push_back(ReadOf(device, slot, entry));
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
    std::string Started; // the reply has started: no more repeats; empty when only the answer ends them
    std::string EndLine; // ends every answer to the request, also one to an earlier copy
    std::function<bool(const std::string&)> Answered; // the answer asked for is in
    int32_t RepeatEvery;
};

clsReadDevice::clsReadDevice(comm::SerialLine& Line) : line_(Line) {}

bool clsReadDevice::GetLoggerList(int32_t LoggerIndex) {
    listNamesData_ = false;
    unreadableLines_ = 0;
    return TrapOr(kGetLoggerListPosition, false, [&] {
        const std::string end = Line(kListEnd);
        std::string reply = Converse({std::string(kListRequest), Line(kListStart), end,
                                      [&](const std::string& in) { return Holds(in, end); }, kRequestRepeat});
        if (!Holds(reply, Line(kListStart)) || !Holds(reply, end))
            return false;
        const std::optional<ListContent> content = ParseLoggerList(reply);
        if (!content)
            return false;
        if (*content == ListContent::NotSevenLines) {
            // Slots it does not show may hold data sets: it is no list of "no data".
            Tell(kListNotWholeId);
            return false;
        }
        LoggerRecord& record = RecordAt(LoggerIndex);
        for (std::size_t i = 0; i < kEntryCount; ++i)
            if (entries_[i].Empty || !WasRead(record.LoggerID, i, entries_[i]))
                Forget(record.LoggerID, i);
        listNamesData_ = *content == ListContent::DataSets;
        if (!listNamesData_)
            record.State = LoggerState::StateNoData;
        else if (record.State == LoggerState::StateNoData)
            record.State = LoggerState::StateFound; // the device has data again since that list
        return true;
    });
}

// A data set that was not read stays on the device, and the user is told which.
bool clsReadDevice::ReadLoggerData(int32_t LoggerIndex) {
    return TrapOr(kReadLoggerDataPosition, false, [&] {
        const QString device = RecordAt(LoggerIndex).LoggerID;
        QStringList names;
        QStringList unread;
        for (std::size_t i = 0; i < kEntryCount; ++i) {
            if (entries_[i].Empty)
                continue;
            if (!modGlobal.CancelFlag && ReadEntry(i)) {
                names.append(entries_[i].FileName);
                Remember(device, i, entries_[i]);
            } else {
                Forget(device, i);
                unread.append(entries_[i].ID);
            }
        }
        RecordAt(LoggerIndex).DataFile = names.join(u'\t');
        if (!unread.isEmpty())
            Tell(kNotReadId, IDsOf(unread));
        return unread.isEmpty();
    });
}

// Only data sets read into files here are deleted; the others stay and are named.
bool clsReadDevice::DeleteData(int32_t LoggerIndex) {
    return TrapOr(kDeleteDataPosition, false, [&] {
        const QString device = RecordAt(LoggerIndex).LoggerID;
        bool allConfirmed = true;
        QStringList kept;
        for (std::size_t i = 0; i < kEntryCount; ++i) {
            if (entries_[i].Empty)
                continue;
            if (!WasRead(device, i, entries_[i])) {
                kept.append(entries_[i].ID);
                continue;
            }
            const std::string confirmation = DeleteConfirmation(i);
            const auto confirms = [&](const std::string& in) { return Holds(in, confirmation); };
            const bool confirmed =
                confirms(Converse({DeleteRequest(i), {}, confirmation, confirms, kDeleteRepeat}));
            entries_[i].Empty = confirmed;
            if (confirmed)
                Forget(device, i);
            allConfirmed = allConfirmed && confirmed;
        }
        if (!kept.isEmpty())
            Tell(kNotDeletedId, IDsOf(kept));
        return allConfirmed && kept.isEmpty();
    });
}

void clsReadDevice::TellUnreadableLines() const {
    if (unreadableLines_ > 0)
        Tell(kUnreadableLinesId);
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
        if (entry.Length <= 0)
            return false;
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
        // The reply must bring the blocks asked for that the data set has: one
        // of another size answers another request.
        const int32_t least = std::min(Count, BlockCount(entries_[Entry].Length) - FirstBlock);
        const std::string reply =
            Converse({DataRequest(Entry, FirstBlock, Count), Line(kDataStart), Line(kDataEnd),
                      [&](const std::string& in) { return FittingReply(in, least, Count).has_value(); },
                      kRequestRepeat});
        const std::optional<std::string> blocks = FittingReply(reply, least, Count);
        return blocks && TakeBlocks(*blocks, Data);
    });
}

std::optional<ListContent> clsReadDevice::ParseLoggerList(std::string& Reply) {
    return TrapOr(kParseLoggerListPosition, std::optional<ListContent>(),
                  [&] { return std::optional(comm::readdevice::ParseLoggerList(Reply, entries_, unreadableLines_)); });
}

void clsReadDevice::RaiseReadProgress(std::size_t Entry, int32_t Done, int32_t Total) {
    comm::Raise(ChangeWorkStatus, entries_[Entry].ID, kReadMemoryStatus, comm::PercentOf(Done, Total));
}

// An answer says nothing of the copy of its request it answers: every copy may
// be answered, and an answer still to come would pass for the next request's.
// So a request is settled before anything else goes out.
std::string clsReadDevice::Converse(const Exchange& Rule) {
    if (lineUnsettled_)
        return {};
    platform::Clock& clock = platform::CurrentClock();
    const std::string request = Line(Rule.Request);
    line_.DiscardInput();
    std::string received;
    std::chrono::milliseconds lastHeard = clock.Elapsed();
    int32_t counter = 0;
    std::size_t sent = 0;
    bool send = true;
    for (;;) {
        if (send) {
            line_.Output(request);
            ++sent;
        }
        if (counter > kGiveUpCount)
            break;
        WaitTicks(kTicksPerPass);
        counter += kCountPerPass;
        if (const std::string in = line_.Input(); !in.empty()) {
            received += in;
            lastHeard = clock.Elapsed();
        }
        if (Rule.Answered(received))
            break;
        send = counter % Rule.RepeatEvery == 0 && (Rule.Started.empty() || !Holds(received, Rule.Started));
    }
    lineUnsettled_ = sent > 1 && !Settle(Rule, sent, lastHeard, received);
    return lineUnsettled_ ? std::string() : received;
}

// Collects what comes until every copy sent has been answered and the line
// has fallen quiet, or until it has been quiet for as long as the device may
// take to answer at all; false when it does not fall quiet (this request and
// every later one of the run fail). Unlike the waits for an answer, this one
// can take a minute, so Cancel ends it.
bool clsReadDevice::Settle(const Exchange& Rule, std::size_t Sent, std::chrono::milliseconds LastHeard,
                           std::string& Received) {
    platform::Clock& clock = platform::CurrentClock();
    const std::chrono::milliseconds start = clock.Elapsed();
    for (;;) {
        const bool everyCopyAnswered = Occurrences(Received, Rule.EndLine) >= Sent;
        if (clock.Elapsed() - LastHeard >= (everyCopyAnswered ? kQuietAfterAnswers : kGiveUpTime))
            return true;
        if (clock.Elapsed() - start > kDrainGiveUp || modGlobal.CancelFlag)
            return false;
        WaitTicks(kTicksPerPass);
        if (const std::string in = line_.Input(); !in.empty()) {
            Received += in;
            LastHeard = clock.Elapsed();
        }
    }
}
