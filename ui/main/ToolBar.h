#pragma once

#include <QIcon>
#include <QWidget>

#include <cstdint>
#include <vector>

class QToolButton;

namespace ui {

// An image list: pictures by number from 1. The disabled and hot looks of a
// picture are its icon's own modes.
using IconList = std::vector<QIcon>;

// A toolbar of buttons addressed by index from 1, each with a picture from the
// image list, a caption under it and a tool tip, placed left to right in equal
// widths; a hidden button takes no room. Its buttons take no access key from
// their captions: hidden twin buttons carry those, and a key claimed twice
// would press neither.
class ToolBar final : public QWidget {
    Q_OBJECT
public:
    ToolBar(const QString& name, int count, QWidget* parent);

    int Count() const { return static_cast<int>(buttons_.size()); }
    QToolButton& Button(int index) const;

    void SetImageList(const IconList* list);
    void SetDisabledImageList(const IconList* list);
    void SetHotImageList(const IconList* list);
    void SetImage(int index, int picture);
    void SetCaption(int index, const QString& caption);
    void SetToolTip(int index, const QString& text);
    void SetButtonVisible(int index, bool visible);

signals:
    void ButtonClick(int index);

private:
    void SetList(const IconList*& slot, const IconList* list);
    void UpdateIcon(int index);
    void Arrange();

    std::vector<QToolButton*> buttons_;
    std::vector<int> pictures_;
    const IconList* images_ = nullptr;
    const IconList* disabledImages_ = nullptr;
    const IconList* hotImages_ = nullptr;
};

} // namespace ui
