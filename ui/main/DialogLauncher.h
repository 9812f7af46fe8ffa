#pragma once

#include <cstdint>
#include <functional>

class QWidget;

namespace ui {

// The dialogs the data views open: each is filled by the dialog's own part and
// does nothing (the km check answers "not confirmed") while it is empty.
struct DialogLauncher {
    // frmStart: disables the owner, sets LoggerArrayPosition (a record, or -2
    // for all loggers of one type), then LoggerVersion, and shows the dialog
    // modeless and owned; the dialog enables the owner again when it closes.
    std::function<void(QWidget& owner, int16_t position, float version)> Start;
    // frm90, modal: True when the user confirmed the km reading.
    std::function<bool(int16_t index)> KmCheck;
    // frmOnline, modal: the live values of one logger.
    std::function<void(int16_t index)> Online;
    // frmText, modal: the batch text of one logger.
    std::function<void(int16_t index)> BatchText;
};

} // namespace ui
