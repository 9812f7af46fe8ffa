/*
 * Narrows the extended control to the classic one, storing only the shared settings and answering
 * the properties verb without a window.
 */
#include "CVELKGraphCtrl.h"

CVELKGraphCtrl::CVELKGraphCtrl(QWidget* parent) : CVELKVizirOzCtrl(parent) {}

void CVELKGraphCtrl::PrintDiagram(bool bColor) {
    CVELKVizirOzCtrl::PrintDiagram(bColor ? -1 : 0);
}

platform::HResult CVELKGraphCtrl::DoVerb(int32_t verb) {
    // Skips the direct base class, whose DoVerb would open the property page.
    return verb == platform::OleIVerb_Properties ? platform::S_Ok : AutomationControl::DoVerb(verb);
}

void CVELKGraphCtrl::DoPropExchange(platform::PropertyExchange& px) {
    ExchangeSharedProperties(px);
}
