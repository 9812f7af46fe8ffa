#include "clsSockIrDA.h"

#include "CommandTable.h"
#include "DumpRepair.h"
#include "WireFrame.h"
#include "clsCRC.h"
#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace {

constexpr qint64 kReadPiece = 20000;
constexpr int16_t kReadBlockReplyLength = 22;
constexpr std::size_t kReadBlockDataAt = 4;

// The dump as the library wrote it; nullopt when it cannot be read or the user cancelled.
std::optional<std::string> ReadBack(const QString& Path) {
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::string dump;
    while (!file.atEnd()) {
        const QByteArray piece = file.read(kReadPiece);
        if (piece.isEmpty() && file.error() != QFile::NoError)
            return std::nullopt;
        dump.append(piece.constData(), static_cast<std::size_t>(piece.size()));
        platform::CurrentClock().ProcessEvents();
        if (modGlobal.CancelFlag)
            return std::nullopt;
    }
    return dump;
}

} // namespace

// The library writes the logger's memory into the dump file; a dump of addressed
// blocks is then checked block by block and repaired in place.
std::string clsSockIrDA::ReadMemory(intptr_t hWnd, const QString& ID, int16_t ExpectedLen) {
    const std::optional<std::string> frame =
        comm::BuildFrame(ID.toStdString(), comm::CommandCode::ReadMemory);
    if (!frame)
        return {};
    const QString path = QDir(modGlobal.AppTempPath).filePath(ID + QStringLiteral(".tmp"));
    const std::string fileName = QFile::encodeName(path).toStdString();
    RaiseProgress(ID, comm::Cmd::ReadMemory, 100, 0);
    if (library_->ReadEEPROM(hWnd, *frame, fileName) != 0)
        return {};
    if (ExpectedLen < static_cast<int16_t>(comm::kAddressedBlockLength))
        return fileName;

    const std::optional<std::string> dump = ReadBack(path);
    if (!dump)
        return {};
    const comm::BlockFetcher fetch = [&](uint16_t Address) -> std::optional<std::string> {
        const std::string reply =
            Command(hWnd, ID, comm::Cmd::ReadBlock, kReadBlockReplyLength, Hex4(Address));
        // A damaged reply would go into the dump under a fresh, valid CRC.
        if (reply.size() != static_cast<std::size_t>(kReadBlockReplyLength) || !clsCRC().CheckCRC(reply))
            return std::nullopt;
        return reply.substr(kReadBlockDataAt, comm::kBlockPayloadBytes);
    };
    const std::string repaired = comm::RepairDump(*dump, static_cast<std::size_t>(ExpectedLen), fetch);
    if (!platform::WriteFileAtomically(path,
                                       QByteArray(repaired.data(), static_cast<qsizetype>(repaired.size()))))
        return {};
    return fileName;
}
