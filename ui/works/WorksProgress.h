#pragma once

// Lets the IrDA library find and move the work runner's progress bar: its
// handle while the runner is loaded (0 otherwise), and the bar set to the
// library's position out of its range. The program's main() calls it once.
void InstallWorksProgress();
