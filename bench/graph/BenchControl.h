#pragma once

#include "controls/graph/CVELKVizirOzCtrl.h"

#include <QImage>

#include <memory>

namespace bench_graph {

// The control as the main window configures it, holding every benchmark set.
std::unique_ptr<CVELKVizirOzCtrl> MakeControl();

void Draw(CVELKVizirOzCtrl& control, QImage& image);

} // namespace bench_graph
