#pragma once

// ComSettings in the registry under RegistryBase\Com. Loading ignores the
// stored transport type: every start uses the IrDA library (type 4).
// An unexpected error while loading shows the error box and ends the program.
void LoadComSettings();
void SaveComSettings();
