#pragma once

#include "ElementArray.h"
#include "RowStack.h"

#include <initializer_list>
#include <utility>
#include <vector>

class QScrollBar;
class QWidget;

namespace kertix {

// The rows of a list control: its element arrays (the row frames last), their
// display order and the scroll bar at the right edge.
class RowPool {
public:
    struct ArrayKind {
        QString name;
        ElementKind kind;
    };
    RowPool(QWidget& owner, std::initializer_list<ArrayKind> arrays);

    ElementArray& operator[](size_t array) { return arrays_[array]; }
    const ElementArray& operator[](size_t array) const { return arrays_[array]; }
    const ElementArray& Frames() const { return arrays_.back(); }
    size_t ArrayCount() const { return arrays_.size(); }
    RowStack& Stack() { return stack_; }
    const RowStack& Stack() const { return stack_; }
    QScrollBar& ScrollBar() const { return *scrollBar_; }

    // Min 1, Max the number of rows, steps of one and two rows.
    void SetScrollRange();
    // Every element of the row, in the arrays' order: the frame, which holds the others, last.
    void UnloadRow(int16_t index);
    // Every row, highest index first.
    void UnloadAll();

private:
    std::vector<ElementArray> arrays_;
    RowStack stack_;
    QScrollBar* scrollBar_;
};

} // namespace kertix
