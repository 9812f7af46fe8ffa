#include "BenchControl.h"

#include "BenchData.h"

#include <QPainter>

namespace bench_graph {

std::unique_ptr<CVELKVizirOzCtrl> MakeControl(int sets) {
    auto control = std::make_unique<CVELKVizirOzCtrl>();
    control->setAutoUpdate(false);
    control->setServeTips(true);
    for (int s = 0; s < sets; ++s) {
        const Series& series = Data()[s];
        // Every curve of the main window asks for big points; -1 makes every point big.
        const int id = control->addSet(QStringLiteral("Logger %1").arg(s), series.color, true,
                                       s == kAlwaysBigPointsSet ? -1 : 0);
        control->setValues(id, series.dates, series.values, kPoints, 90, 1);
    }
    return control;
}

void Draw(CVELKVizirOzCtrl& control, QImage& image) {
    QPainter painter(&image);
    control.OnDraw(painter, image.rect());
}

} // namespace bench_graph
