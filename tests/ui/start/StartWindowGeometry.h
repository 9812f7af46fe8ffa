#pragma once

#include "tests/ui/main/MemoryGeometry.h"

namespace start_tests {

// The start window on the in-memory store as every page's fill leaves it: the
// logger's info frame, the four buttons with five-character captions,
// Calibrate and the delivery data hidden, on a 1024 x 768 screen.
inline main_tests::MemoryGeometry StartWindowGeometry() {
    main_tests::MemoryGeometry g;
    g[QStringLiteral("lblLoggerID")].box = {100, 195, 1000, 195};
    g[QStringLiteral("fraLoggerInfo")].box = {100, 10, 3000, 1400};
    for (const char* button : {"cmdCarryOut", "cmdCancel", "cmdCalibrate", "cmdText"})
        g[QString::fromLatin1(button)].caption = QStringLiteral("12345");
    g[QStringLiteral("cmdCalibrate")].shown = false;
    g[QStringLiteral("cmdText")].shown = false;
    g.availableArea = {0, 0, 15360, 11520};
    return g;
}

} // namespace start_tests
