#pragma once

#include "ReadDeviceProtocol.h"
#include "SerialLine.h"
#include "TransportEvents.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The reading device on the serial port, which holds the data sets of loggers
// of the later generation: its list of data sets, their read-out into
// measurement files, and their deletion. The port must already be open. Every
// routine reports its own errors in the error box and fails; nothing ends the program.
class clsReadDevice {
public:
    using ReadDeviceEntry = comm::readdevice::ReadDeviceEntry;

    explicit clsReadDevice(comm::SerialLine& Line = comm::ProgramSerialLine());
    clsReadDevice(const clsReadDevice&) = delete;
    clsReadDevice& operator=(const clsReadDevice&) = delete;

    // Asks for the list of data sets; True when a whole list of seven lines
    // arrived (another number of lines is told in a message). A list without
    // a data set sets State 7 (no data) on the record at LoggerIndex; one that
    // names a data set ends a State 7 left from before.
    bool GetLoggerList(int32_t LoggerIndex);
    // Whether the list of the last GetLoggerList named a data set.
    bool ListNamesData() const { return listNamesData_; }
    // Reads every data set of the list into a measurement file of its own and
    // lists the files, TAB between them, in the record's DataFile. True when
    // every data set was read and written whole; otherwise a message names the
    // loggers whose data stayed on the device.
    bool ReadLoggerData(int32_t LoggerIndex);
    // Deletes in the device the data sets of the list that this program read
    // into files since (same slot, logger ID and length); a message names the
    // others, which stay. True when every data set of the list was deleted and
    // the device confirmed it; an unconfirmed delete keeps its entry.
    bool DeleteData(int32_t LoggerIndex);
    // Tells the user when the last list had lines that name no data set that
    // can be read (they stay on the device).
    void TellUnreadableLines() const;
    // Writes the measurement file of one entry: header without times, then Data.
    bool WriteDataToFile(int32_t Entry, const std::string& Data);

    const comm::readdevice::EntryTable& Entries() const { return entries_; }

    // Text the entry's logger ID, Status 6 (read memory), Percent the blocks read.
    comm::ChangeWorkStatusEvent ChangeWorkStatus;

private:
    struct Exchange; // what one request waits for

    bool ReadEntry(std::size_t Entry);
    bool RequestBlocks(std::size_t Entry, int32_t FirstBlock, int32_t Count, std::string& Data);
    std::optional<comm::readdevice::ListContent> ParseLoggerList(std::string& Reply);
    void RaiseReadProgress(std::size_t Entry, int32_t Done, int32_t Total);
    // Sends the request, again as the exchange asks, until its answer is in or
    // the wait is over, then settles it; returns everything received, "" when
    // the request could not be settled.
    std::string Converse(const Exchange& Rule);
    bool Settle(const Exchange& Rule, std::size_t Sent, std::chrono::milliseconds LastHeard,
                std::string& Received);

    comm::SerialLine& line_;
    comm::readdevice::EntryTable entries_{};
    bool listNamesData_ = false;
    std::size_t unreadableLines_ = 0; // of the last list
    bool lineUnsettled_ = false; // a request was never settled: nothing more goes out
};
