// Stand-in until the setup view's handlers land with the real list of dump files.
#include "frmMain.h"

namespace ui {

void frmMain::Fill_cboLoggerIDtoClear() {}

} // namespace ui
