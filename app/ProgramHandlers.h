#pragma once

#include <memory>
#include <optional>

class QPrinter;

// The program's real handlers behind the platform's entry points: the message
// box, the folder dialog, the colour dialog, the print setup, the file
// chooser, the document opener, and the end of the program, which leaves every
// running event loop with its code (the caller sees platform::ProcessEnded and
// main() returns through the loop).
namespace ui {

void InstallProgramHandlers();
// The code the program ended with, once it has.
std::optional<int> RequestedExitCode();
// The printer the print setup offers, before the user's choices.
std::shared_ptr<QPrinter> MakeProgramPrinter();

} // namespace ui
