#pragma once

#include "RowElement.h"

#include <QString>

#include <map>
#include <memory>

namespace kertix {

// A control array: elements by index, element 0 the design-time template that
// every loaded element copies. A missing element is a null lookup.
class ElementArray {
public:
    ElementArray(QString name, ElementKind kind) : name_(std::move(name)), kind_(kind) {}

    const QString& Name() const { return name_; }
    RowElement* Find(int index) const;
    RowElement& Template() const { return *Find(0); }

    // Element 0 is made as it stands; any other starts as a copy of it.
    RowElement& Load(int index, QWidget* container);
    void Unload(int index);

    int UpperBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
    int Count() const { return static_cast<int>(elements_.size()); }
    // The lowest index from 1 that holds no element.
    int FirstFreeIndex() const;

private:
    QString name_;
    ElementKind kind_;
    std::map<int, std::unique_ptr<RowElement>> elements_;
};

} // namespace kertix
