/*
 * Reaches the IrDA functions through dlopen and dlsym, so the program can start without the
 * library and needs it only at the first call. Each function of the library is run by way of Call,
 * which resolves its address under the mutex, loading the file first if there is no handle yet.
 * Load also gives the library two callbacks, which lead to the progress seam and to the clock's
 * event processing. IrDALibraryFile chooses the file, and ProgramIrDALibrary keeps the one shared
 * binding.
 */
#include "IrDALibrary.h"
#include "IrDAProgressSeam.h"

#include "core/GlobalState.h"
#include "irda/VelkIrDA.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace comm {
namespace {

constexpr const char* kLibraryName = "libVelkIrDA.so";
constexpr const char* kLibraryEnv = "MORVALE_IRDA_LIBRARY";
constexpr int32_t kLibraryMissingText = 9110;

void HostProgress(IrdaWindow Window, int32_t Position, int32_t Range) {
    // Calling an empty std::function throws, and the library is the caller here.
    if (IrDAProgress().Move)
        IrDAProgress().Move(Window, Position, Range);
}

void HostEvents() {
    platform::CurrentClock().ProcessEvents();
}

uint8_t* Bytes(std::string& buffer) {
    return reinterpret_cast<uint8_t*>(buffer.data());
}
const uint8_t* Bytes(const std::string& buffer) {
    return reinterpret_cast<const uint8_t*>(buffer.data());
}
int32_t Length(const std::string& buffer) {
    return static_cast<int32_t>(buffer.size());
}

// One function of the library, looked up at its first call and then remembered.
template <typename Fn> struct Export {
    const char* Name;
    Fn Address = nullptr;
};

// Never unloaded: the library's worker may still hold callbacks into this program.
class DynamicIrDALibrary final : public IrDALibrary {
public:
    explicit DynamicIrDALibrary(std::string File) : file_(std::move(File)) {}

    int32_t Open() override { return Call(open_)(); }
    int32_t Close() override { return Call(close_)(); }
    int32_t StartSearchTrigger() override { return Call(startTrigger_)(); }
    int32_t StopSearchTrigger() override { return Call(stopTrigger_)(); }
    // The size of Reply is the room the library is told it has, so the caller sets it beforehand.
    int32_t Command(intptr_t Window, const std::string& Frame, std::string& Reply) override {
        return Call(command_)(Window, Bytes(Frame), Length(Frame), Bytes(Reply), Length(Reply));
    }
    int32_t ReadEEPROM(intptr_t Window, const std::string& Frame, const std::string& FileName) override {
        return Call(readEeprom_)(Window, Bytes(Frame), Length(Frame), FileName.c_str());
    }
    // The length of Identities is not passed on, so the caller must size it for the records to
    // come.
    int32_t GetDevices(intptr_t Window, int32_t MinimumCount, std::string& Identities,
                       int32_t& OtherCount) override {
        return Call(getDevices_)(Window, MinimumCount, Bytes(Identities), &OtherCount);
    }
    int32_t Cancel() override { return Call(cancel_)(); }
    // Only looks at the handle and never loads. The lock is needed because Load writes the handle
    // under the same mutex.
    bool Bound() const override {
        std::lock_guard lock(mutex_);
        return handle_ != nullptr;
    }

private:
    // Only the lookup is locked: the mutex is free again before the returned function runs. The
    // library's waits process program events, and an event that calls Cancel would otherwise block
    // on a mutex its own thread holds.
    template <typename Fn> Fn Call(Export<Fn>& function) {
        std::lock_guard lock(mutex_);
        // A failed lookup throws before the assignment, so the address stays null and the next
        // call tries again.
        if (!function.Address)
            function.Address = reinterpret_cast<Fn>(Symbol(function.Name));
        return function.Address;
    }

    void* Symbol(const char* name) {
        // Load either sets the handle or throws. With a null handle dlsym would search the whole
        // process instead of this library.
        if (!handle_)
            Load();
        void* address = ::dlsym(handle_, name);
        if (!address)
            Missing(std::string("the IrDA library has no function ") + name);
        return address;
    }

    void Load() {
        // RTLD_NOW resolves the library's function references here, so an unresolved one fails the
        // load and not a later call. RTLD_LOCAL keeps its symbols from serving libraries loaded
        // afterwards.
        handle_ = ::dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_)
            Missing("the IrDA library " + file_ + " cannot be loaded");
        // The library's waits dispatch this program's events and move its progress bar.
        using SetCallbacks = int32_t (*)(IrdaProgressCallback, IrdaProcessEventsCallback);
        // This export is optional: a library without it still loads and runs without the
        // callbacks.
        if (auto set = reinterpret_cast<SetCallbacks>(::dlsym(handle_, "IRDA_SetHostCallbacks")))
            set(&HostProgress, &HostEvents);
    }

    // Does not return, so Symbol and Load need no path for a null pointer. After the first
    // message, further failures only throw.
    [[noreturn]] void Missing(const std::string& what) {
        if (!told_) {
            told_ = true;
            platform::ShowMessageBox(LangText(kLibraryMissingText), platform::MsgBoxStyle::Critical,
                                     modGlobal.AppTitle);
        }
        throw IrDALibraryMissing(what);
    }

    std::string file_;
    mutable std::mutex mutex_;
    void* handle_ = nullptr;
    bool told_ = false;
    Export<decltype(&IRDA_Open)> open_{"IRDA_Open"};
    Export<decltype(&IRDA_Close)> close_{"IRDA_Close"};
    Export<decltype(&IRDA_StartSearchTrigger)> startTrigger_{"IRDA_StartSearchTrigger"};
    Export<decltype(&IRDA_StopSearchTrigger)> stopTrigger_{"IRDA_StopSearchTrigger"};
    Export<decltype(&IRDA_Command)> command_{"IRDA_Command"};
    Export<decltype(&IRDA_ReadEEPROM)> readEeprom_{"IRDA_ReadEEPROM"};
    Export<decltype(&IRDA_GetDevices)> getDevices_{"IRDA_GetDevices"};
    Export<decltype(&IRDA_Cancel)> cancel_{"IRDA_Cancel"};
};

} // namespace

std::string IrDALibraryFile() {
    // A variable set to an empty string counts as unset.
    if (const char* configured = std::getenv(kLibraryEnv); configured && *configured)
        return configured;
    std::error_code failed;
    const std::filesystem::path beside =
        std::filesystem::read_symlink("/proc/self/exe", failed).parent_path() / kLibraryName;
    // If the link cannot be read, the path shrinks to the bare file name; testing the error first
    // avoids looking in the working directory.
    if (!failed && std::filesystem::exists(beside, failed))
        return beside.string();
    // A name without a slash makes dlopen use the system's search paths.
    return kLibraryName;
}

std::unique_ptr<IrDALibrary> MakeDynamicIrDALibrary(std::string File) {
    return std::make_unique<DynamicIrDALibrary>(std::move(File));
}

std::shared_ptr<IrDALibrary> ProgramIrDALibrary() {
    // The file is chosen once, at the first call; a later change of the environment has no effect.
    static const std::shared_ptr<IrDALibrary> library = MakeDynamicIrDALibrary(IrDALibraryFile());
    return library;
}

} // namespace comm
