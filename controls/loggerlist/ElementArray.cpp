#include "ElementArray.h"

namespace kertix {

RowElement* ElementArray::Find(int index) const {
    const auto found = elements_.find(index);
    return found == elements_.end() ? nullptr : found->second.get();
}

RowElement& ElementArray::Load(int index, QWidget* container) {
    auto element = std::make_unique<RowElement>(kind_, container, name_ + QLatin1Char('_') + QString::number(index));
    if (index != 0)
        element->CopyLook(Template());
    RowElement& loaded = *element;
    elements_[index] = std::move(element);
    return loaded;
}

void ElementArray::Unload(int index) {
    elements_.erase(index);
}

int ElementArray::FirstFreeIndex() const {
    int expected = 1;
    for (auto it = elements_.upper_bound(0); it != elements_.end() && it->first == expected; ++it)
        ++expected;
    return expected;
}

} // namespace kertix
