#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

// The IrDA library as the transport calls it: its eight exports with byte
// strings in place of raw buffers. The program's binding loads the library by
// name at the first call; tests put a fake in its place.
namespace comm {

// The library file or one of its functions cannot be found.
class IrDALibraryMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IrDALibrary {
public:
    virtual ~IrDALibrary() = default;

    virtual int32_t Open() = 0;
    virtual int32_t Close() = 0;
    virtual int32_t StartSearchTrigger() = 0;
    virtual int32_t StopSearchTrigger() = 0;
    // Reply comes back with the length it was given, zero bytes included.
    virtual int32_t Command(intptr_t Window, const std::string& Frame, std::string& Reply) = 0;
    virtual int32_t ReadEEPROM(intptr_t Window, const std::string& Frame, const std::string& FileName) = 0;
    // Identities comes back with the length it was given.
    virtual int32_t GetDevices(intptr_t Window, int32_t MinimumCount, std::string& Identities,
                               int32_t& OtherCount) = 0;
    virtual int32_t Cancel() = 0;
    // True once this process has loaded the library.
    virtual bool Bound() const = 0;
};

// The library file the program loads: MORVALE_IRDA_LIBRARY when set, else the
// one beside the program, else the system's library search.
std::string IrDALibraryFile();

// Binds the library file at the first call and each function at its own first
// call; a missing file or function throws IrDALibraryMissing, after showing
// the one message that says so (once per binding).
std::unique_ptr<IrDALibrary> MakeDynamicIrDALibrary(std::string File);

// The binding all transports of the program share, as the library keeps one
// state for the whole process.
std::shared_ptr<IrDALibrary> ProgramIrDALibrary();

} // namespace comm
