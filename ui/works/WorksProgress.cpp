/*
 * Connects the IrDA library's progress hooks to the progress bar of the loaded work window, which
 * is looked up again on each call.
 */
#include "WorksProgress.h"

#include "WorksDialog.h"
#include "frmWorks.h"

#include "comm/IrDAProgressSeam.h"

#include <QProgressBar>

#include <algorithm>

namespace {

constexpr int64_t kFull = 100;

void MoveBar(intptr_t Window, int32_t Position, int32_t Range) {
    WorksDialog* dialog = frmWorks::Loaded();
    if (!dialog || Window == 0 || Window != dialog->ProgressHandle())
        return;
    // A memory read's position can pass its size estimate.
    const int64_t percent = static_cast<int64_t>(Position) * kFull / std::max(Range, 1);
    // Position 30 of range 120 gives 25; position 150 gives 125 and shows as 100. A range below 1
    // counts as 1.
    dialog->pgbWorks().setValue(static_cast<int>(std::clamp<int64_t>(percent, 0, kFull)));
}

} // namespace

void InstallWorksProgress() {
    comm::IrDAProgress().Window = [] {
        const WorksDialog* dialog = frmWorks::Loaded();
        return dialog ? dialog->ProgressHandle() : intptr_t{0};
    };
    comm::IrDAProgress().Move = MoveBar;
}
