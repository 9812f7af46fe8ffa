#pragma once

#include "controls/graph/GraphModule.h"
#include "controls/graph/TextMeasure.h"

#include "WidgetApplication.h"

#include <QFont>

#include <gtest/gtest.h>

namespace graph_test {

// Every test starts from a freshly loaded module.
class GraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::EnsureApplication();
        graph::Module() = graph::GraphModule();
    }
    void TearDown() override { graph::Module() = graph::GraphModule(); }
};

// The chart face at the pixel size whose measured line height is the given one.
inline QFont ChartFontOfHeight(int height) {
    QFont font(QStringLiteral("Liberation Sans"));
    for (int pixels = 4; pixels < 4 * height; ++pixels) {
        font.setPixelSize(pixels);
        if (graph::MeasureText(font, QStringLiteral("T")).height() == height)
            return font;
    }
    ADD_FAILURE() << "no pixel size gives a text height of " << height;
    return font;
}

} // namespace graph_test
