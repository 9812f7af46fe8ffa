#pragma once

#include "platform/Window.h"

#include <QString>

#include <functional>
#include <memory>

// What the start-up needs of the main window beyond its placement.
class MainWindowSeam : public platform::Window {
public:
    // Shows the window, not modal.
    virtual void Show() = 0;
    // The hidden hand-over button cmdReadData: receives the command line of a
    // second start (the main window opens the file it names, see OpenHandedOverFile).
    virtual void cmdReadData_HandOver(const QString& commandLine) = 0;
};

using MainWindowFactory = std::function<std::unique_ptr<MainWindowSeam>()>;

// The program's entry: loads the settings; when another instance runs, hands
// it this start's command line and ends; otherwise makes and shows the main
// window, which then receives the hand-overs of later starts. Returns with the
// main window shown; the program lives on in the event loop.
void Main(const MainWindowFactory& createMainWindow);

// The main window Main showed; nullptr before.
MainWindowSeam* frmMain();
