/*
 * Builds a bare widget whose title is the graph string numbered language plus 100, so 100 picks
 * string 200.
 */
#include "CVELKVizirOzPropPage.h"

#include "GraphStrings.h"

namespace {

constexpr int32_t kCaptionOffset = 100; // string 200, or 10200 in English

} // namespace

CVELKVizirOzPropPage::CVELKVizirOzPropPage(QWidget* parent, short language) : QWidget(parent) {
    setObjectName(QStringLiteral("CVELKVizirOzPropPage"));
    setWindowTitle(graph::GraphString(language + kCaptionOffset));
}
