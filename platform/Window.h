#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

// A window as the lower layers reach it: placement, window state and stacking.
// The user interface's forms implement it; tests use stand-ins, so nothing
// below the user interface needs a widget.
namespace platform {

// The codes the original stored for a form's window state.
enum class WindowState : int32_t { Normal = 0, Minimized = 1, Maximized = 2 };

class Window {
public:
    virtual ~Window() = default;

    // The form's name, which names its placement values in the registry.
    virtual QString Name() const = 0;
    virtual WindowState State() const = 0;
    virtual void SetState(WindowState state) = 0;
    // The normal (neither minimised nor maximised) placement, in pixels.
    virtual QRect Geometry() const = 0;
    virtual void SetGeometry(const QRect& geometry) = 0;
    // The size of the screen the window is on, in pixels.
    virtual QSize ScreenSize() const = 0;
    // Keeps the window above all others or ends that; activate brings it to the front as well.
    virtual void SetStaysOnTop(bool onTop, bool activate) = 0;
    // Restores the window when it is minimised and brings it to the foreground.
    virtual void RestoreAndRaise() = 0;
};

} // namespace platform
