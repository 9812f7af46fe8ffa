/*
 * Moves the serial settings between the registry and modGlobal.ComSettings, with the device path
 * going straight to and from mscComm(). Loading replaces missing or out-of-range values by
 * defaults, so the record holds a usable port number and type afterwards. Saving writes the record
 * as it stands and has no trap of its own, so an error there reaches the caller.
 */
#include "ComSettingsStore.h"

#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/SerialControl.h"
#include "core/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t kLoadPosition = 14;
constexpr int32_t kFirstPort = 1;
constexpr int32_t kLastPort = 16;
constexpr int32_t kFirstType = static_cast<int32_t>(ComType::ComTypeIrAdapterRS232);
constexpr int32_t kLastType = static_cast<int32_t>(ComType::ComTypeIrDASocket);
const QString kDefaultSettings = u"9600,n,8,1"_s;

SettingsStore ComStore() {
    return SettingsStore(RegistryRoot::CurrentUser, u"Com"_s);
}

} // namespace

void LoadComSettings() {
    TrapFatal(kLoadPosition, [] {
        const SettingsStore store = ComStore();
        ComSettingsRecord& com = modGlobal.ComSettings;
        const int32_t number = store.DWord(u"Number"_s).value_or(0);
        // The range is tested on the 32-bit value before the cast; a stored 258 would otherwise
        // wrap to port 2. A missing number reads as 0 and so becomes port 1.
        com.Number = static_cast<uint8_t>(number < kFirstPort || number > kLastPort ? kFirstPort : number);
        // The open state is not stored; a freshly loaded record counts as closed.
        com.PortOpen = false;
        const QString settings = store.String(u"Settings"_s);
        com.Settings = settings.isEmpty() ? kDefaultSettings : settings;
        const int32_t type = store.DWord(u"Type"_s).value_or(kLastType);
        com.Type = type < kFirstType || type > kLastType ? kLastType : type;
        mscComm().SetDevicePath(store.String(u"Device"_s));
    });
}

void SaveComSettings() {
    const SettingsStore store = ComStore();
    const ComSettingsRecord& com = modGlobal.ComSettings;
    store.SetDWord(u"Number"_s, com.Number);
    store.SetString(u"Settings"_s, com.Settings);
    store.SetDWord(u"Type"_s, com.Type);
    store.SetString(u"Device"_s, mscComm().DevicePath());
}
