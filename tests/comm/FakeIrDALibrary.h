#pragma once

#include "comm/IrDALibrary.h"

#include <functional>
#include <string>
#include <vector>

// The IrDA library as a test scripts it: every call is recorded, results and
// the bytes it hands back are set by the test.
struct FakeLibraryCall {
    std::string Function;
    intptr_t Window = 0;
    std::string Frame;
    int32_t Length = 0; // reply length, or the minimum count of a search
};

class FakeIrDALibrary final : public comm::IrDALibrary {
public:
    int32_t Open() override { return Record("Open", OpenResult); }
    int32_t Close() override { return Record("Close", 0); }
    int32_t StartSearchTrigger() override { return Record("StartSearchTrigger", 0); }
    int32_t StopSearchTrigger() override { return Record("StopSearchTrigger", 0); }
    int32_t Command(intptr_t Window, const std::string& Frame, std::string& Reply) override {
        Calls.push_back({"Command", Window, Frame, static_cast<int32_t>(Reply.size())});
        if (!Answer)
            return -1;
        const std::string answer = Answer(Frame);
        if (answer.empty())
            return -1;
        Reply.replace(0, std::min(answer.size(), Reply.size()), answer.substr(0, Reply.size()));
        return 0;
    }
    int32_t ReadEEPROM(intptr_t Window, const std::string& Frame, const std::string& FileName) override {
        Calls.push_back({"ReadEEPROM", Window, Frame, 0});
        DumpFile = FileName;
        return WriteDump ? WriteDump(FileName) : -1;
    }
    int32_t GetDevices(intptr_t Window, int32_t MinimumCount, std::string& Identities,
                       int32_t& OtherCount) override {
        Calls.push_back({"GetDevices", Window, {}, MinimumCount});
        Identities.replace(0, std::min(Found.size(), Identities.size()), Found.substr(0, Identities.size()));
        OtherCount = Others;
        return SearchResult;
    }
    int32_t Cancel() override { return Record("Cancel", CancelResult); }
    bool Bound() const override { return true; }

    int32_t OpenResult = 0;
    int32_t CancelResult = 0;
    // The reply to a frame; empty: the exchange fails.
    std::function<std::string(const std::string& Frame)> Answer;
    // Writes the dump file and gives the library's result.
    std::function<int32_t(const std::string& FileName)> WriteDump;
    std::string DumpFile;
    std::string Found; // what the search writes into the identity buffer
    int32_t Others = 0;
    int32_t SearchResult = 0;
    std::vector<FakeLibraryCall> Calls;

private:
    int32_t Record(const char* Function, int32_t Result) {
        Calls.push_back({Function, 0, {}, 0});
        return Result;
    }
};
