#include "clsSockIrDA.h"

#include "CommandTable.h"
#include "core/GlobalState.h"
#include "irda/VelkIrDA.h"
#include "platform/MessageBox.h"

#include <algorithm>

namespace {

constexpr int32_t kForeignDeviceText = 915;
constexpr std::size_t kIdentitySlots = 10;
// The library fills up to this many bytes, whatever record length the caller asks for.
constexpr std::size_t kLibraryIdentityBytes = IRDA_MAX_LOGGERS * IRDA_IDENTITY_SLOT;

} // namespace

// ID carries the number of loggers wanted; the reply holds ExpectedLen bytes per logger
// found, of which the library fills the identity record without its CRC.
std::string clsSockIrDA::Search(intptr_t hWnd, const QString& ID, int16_t ExpectedLen) {
    if (ExpectedLen <= 0)
        return {};
    const std::size_t recordLength = static_cast<std::size_t>(ExpectedLen);
    std::string identities(std::max(kIdentitySlots * recordLength, kLibraryIdentityBytes), '\0');
    int32_t others = 0;
    modGlobal.NoIrDAAdapter = false;
    bool isNumber = false;
    const int32_t wanted = ID.trimmed().toInt(&isNumber, 10);
    if (!isNumber)
        return {};
    RaiseProgress(QString(), comm::Cmd::Search, 100, 0);
    int32_t count = library_->GetDevices(hWnd, wanted, identities, others);
    if (others > 0)
        platform::ShowMessageBox(LangText(kForeignDeviceText), platform::MsgBoxStyle::Exclamation,
                                 modGlobal.AppTitle);
    if (count == IRDA_NO_ADAPTER) {
        count = 0;
        modGlobal.NoIrDAAdapter = true;
    }
    if (count <= 0)
        return {};
    return identities.substr(0, std::min(identities.size(), recordLength * static_cast<std::size_t>(count)));
}
