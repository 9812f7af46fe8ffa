#pragma once

#include <QLabel>

namespace ui {

class frmOpen;

// lblLine: the strip between the navigation column and the file list; dragged
// with the left button it moves the border between them.
class SplitterStrip final : public QLabel {
public:
    explicit SplitterStrip(frmOpen& form);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    frmOpen& form_;
};

} // namespace ui
