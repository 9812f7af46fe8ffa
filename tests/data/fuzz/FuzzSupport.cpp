/*
 * Gives each fuzz input a default global state, while the message box handler and the clock are
 * replaced once for the whole process.
 */
#include "FuzzSupport.h"

#include "core/GlobalState.h"
#include "core/ZoomTable.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

namespace fuzz {

void ResetState() {
    static bool once = [] {
        platform::SetMessageBoxHandler(
            [](const platform::MessageRequest& request) { return platform::FirstButtonOf(request.style); });
        static platform::VirtualClock clock;
        static platform::ScopedClock scoped(clock);
        return true;
    }();
    (void)once;
    modGlobal = GlobalState{};
    // Must follow the reset above, which would overwrite it.
    modGlobal.ZoomTable = DefaultZoomTable();
}

} // namespace fuzz
