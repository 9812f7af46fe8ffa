// The position of a 6.1 logger: laid flat, it measures its zero; the write
// ends the start dialog and this one. A 6.2 logger gets the same frame under
// a caption that says it is not supported.
#include "frmCalibrate.h"

#include "CalibrateControls.h"
#include "CalibrateLayouts.h"

#include "core/GlobalState.h"
#include "ui/main/WidgetGeometry.h"

using namespace Qt::StringLiterals;
using namespace calibrate_controls;

namespace ui {
namespace {

constexpr int32_t kCalibrate = 257;
constexpr int32_t kLayFlat = 281;
const QString kNotSupported = u"Pelor Brind wird nicht unterstützt!"_s;

} // namespace

void frmCalibrate::Build_61() {
    fra_61 = Frame(this, u"fra_61"_s);
    txtInfo_61 = InfoBox(fra_61, u"txtInfo_61"_s);
    cmdCalibrate_61 = Button(fra_61, u"cmdCalibrate_61"_s);
    connect(cmdCalibrate_61, &QPushButton::clicked, this, [this] { Guard([&] { cmdCalibrate_61_Click(); }); });
}

void frmCalibrate::Fill_61() {
    CommonCaption(fra_61);
    txtInfo_61->setPlainText(LangText(kLayFlat));
    cmdCalibrate_61->setText(LangText(kCalibrate));
    WidgetGeometry g(*this);
    calibrate_layouts::ArrangeFrame_61(g);
}

void frmCalibrate::Fill_62() {
    Fill_61();
    setWindowTitle(kNotSupported);
}

// Whatever the outcome: the logger is searched anew, so the start dialog's
// page no longer fits it.
void frmCalibrate::cmdCalibrate_61_Click() {
    Write({true, true, QString()});
    if (services_.FillLoggerList)
        services_.FillLoggerList();
    if (owner_)
        owner_->close();
    close();
}

} // namespace ui
