/*
 * Stands in for the main window where the core needs one. Its fields are public in both
 * directions: a test sets the state, geometry or screen that the core is to find, and reads from
 * the others what the core has asked for.
 */
#pragma once

#include "core/Startup.h"

#include <QStringList>

// A main window without widgets: it keeps what the core sets and records what
// it is asked to do.
class StandInWindow : public MainWindowSeam {
public:
    QString name = QStringLiteral("frmMain");
    platform::WindowState state = platform::WindowState::Normal;
    QRect geometry{0, 0, 640, 480};
    QSize screen{1920, 1080};
    bool shown = false;
    // Counted, not flagged, so that a second call can be told from the first.
    int raised = 0;
    // Both stay empty until SetStaysOnTop is called, which tells "never called" from "called with
    // false".
    std::optional<bool> onTop;
    std::optional<bool> activated;
    QStringList handedOver;

    QString Name() const override { return name; }
    platform::WindowState State() const override { return state; }
    void SetState(platform::WindowState s) override { state = s; }
    QRect Geometry() const override { return geometry; }
    void SetGeometry(const QRect& g) override { geometry = g; }
    QSize ScreenSize() const override { return screen; }
    void SetStaysOnTop(bool top, bool activate) override {
        onTop = top;
        activated = activate;
    }
    void RestoreAndRaise() override { ++raised; }
    void Show() override { shown = true; }
    void cmdReadData_HandOver(const QString& commandLine) override { handedOver << commandLine; }
};
