#pragma once

#include "controls/graph/CVELKVizirOzCtrl.h"

#include <QImage>

#include <memory>

namespace bench_graph {

// The control as the main window configures it, holding the first sets of the benchmark's data.
std::unique_ptr<CVELKVizirOzCtrl> MakeControl(int sets);

void Draw(CVELKVizirOzCtrl& control, QImage& image);

} // namespace bench_graph
