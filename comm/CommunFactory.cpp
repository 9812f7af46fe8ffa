/*
 * Creates clsCommun objects through a replaceable maker; a ScopedCommunMaker installs its own and
 * puts the previous one back when destroyed, so nested ones must end in reverse order.
 */
#include "CommunFactory.h"

#include "clsCommun.h"

#include <utility>

namespace comm {

namespace {

CommunMaker& InstalledMaker() {
    static CommunMaker maker;
    return maker;
}

} // namespace

std::unique_ptr<clsCommun> MakeCommun() {
    if (const CommunMaker& maker = InstalledMaker())
        return maker();
    return std::make_unique<clsCommun>();
}

ScopedCommunMaker::ScopedCommunMaker(CommunMaker Maker) : previous_(std::exchange(InstalledMaker(), std::move(Maker))) {}

ScopedCommunMaker::~ScopedCommunMaker() { InstalledMaker() = std::move(previous_); }

} // namespace comm
