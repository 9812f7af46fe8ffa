#include "RowPool.h"

#include "platform/Twips.h"

#include <QScrollBar>

namespace kertix {

RowPool::RowPool(QWidget& owner, std::initializer_list<ArrayKind> arrays)
    : scrollBar_(new QScrollBar(Qt::Vertical, &owner)) {
    for (const ArrayKind& array : arrays)
        arrays_.emplace_back(array.name, array.kind);
    scrollBar_->setObjectName(QStringLiteral("vsbValue"));
    scrollBar_->setGeometry(0, 0, platform::PixelsFromTwips(static_cast<int32_t>(RowStack::kScrollBarWidth)), 100);
    // Starts at the range a row sets, so that the first row does not move the value and restack.
    scrollBar_->setRange(1, 1);
    scrollBar_->hide();
}

void RowPool::SetScrollRange() {
    scrollBar_->setMinimum(1);
    scrollBar_->setMaximum(Frames().Count() - 1);
    scrollBar_->setSingleStep(1);
    scrollBar_->setPageStep(2);
}

void RowPool::UnloadRow(int16_t index) {
    for (ElementArray& array : arrays_)
        array.Unload(index);
}

void RowPool::UnloadAll() {
    for (int i = Frames().UpperBound(); i >= 1; --i)
        UnloadRow(static_cast<int16_t>(i));
    stack_.Clear();
}

} // namespace kertix
