#pragma once

#include "IrDALibrary.h"
#include "LoggerTransport.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

// The transport of type 4: each command frame goes to the IrDA library with
// the handle of the progress bar the library moves itself. Instances keep
// nothing of their own; they all share the library's one state (device table,
// connection, worker). The search and the memory read-out with the repair of
// its dump live in their own files.
class clsSockIrDA final : public comm::IrDASocketTransport {
public:
    clsSockIrDA();
    explicit clsSockIrDA(std::shared_ptr<comm::IrDALibrary> Library);

    // Stops the command another instance waits in; tells the user when the library cannot stop now.
    void Cancel();
    int32_t StartSearchTrigger();
    int32_t StopSearchTrigger();
    std::string Command(intptr_t hWnd, const QString& ID, int32_t Cmd, int16_t ExpectedLen,
                        const std::string& Param);
    // With the handle of the work's progress bar (0 before it exists).
    std::string Command(const QString& ID, int32_t Cmd, int16_t ExpectedLen,
                        const std::string& Param) override;
    // True when the library runs.
    bool OpenPort() override;
    // Always false.
    bool ClosePort() override;
    bool LibraryBound() const override;

private:
    std::string Routine(intptr_t hWnd, const QString& ID, int32_t Cmd, int16_t ExpectedLen,
                        const std::string& Param);
    std::string Exchange(intptr_t hWnd, const QString& ID, int32_t Cmd, int16_t ExpectedLen,
                         const std::string& Frame);
    std::string Search(intptr_t hWnd, const QString& ID, int16_t ExpectedLen);
    std::string ReadMemory(intptr_t hWnd, const QString& ID, int16_t ExpectedLen);
    void RaiseProgress(const QString& Text, int32_t Status, double Total, double Current);
    // A call of the library that passes a missing library or function on as failure.
    template <typename Call> int32_t Guarded(Call&& call, int32_t failure);

    std::shared_ptr<comm::IrDALibrary> library_;
};
