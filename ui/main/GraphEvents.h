#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

namespace ui {

// The graph's events as the window handles them: its stock key press, its
// mouse events (by their names, late bound) and its keyboard focus.
class GraphEvents final : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(int16_t keyAscii)> keyPress;
        std::function<void()> mouseActivity;
        std::function<void(int32_t setID, int32_t index, int32_t mouseX, int32_t mouseY)> mouseOverValue;
        std::function<void(bool gotFocus)> focus;
    };

    GraphEvents(QObject& graph, Handlers handlers);

public slots:
    void KeyPress(short KeyAscii);
    void MouseActivity();
    void MouseOverValue(int setID, int Index, int MouseX, int MouseY);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handlers handlers_;
};

} // namespace ui
