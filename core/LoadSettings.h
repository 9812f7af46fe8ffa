#pragma once

// The first step of the start-up: language, title, folders (made when
// missing, asking for a data folder where no standard place exists), the
// manual, print and graph options, zoom table, threshold lines, date and time
// formats and the serial-port settings. Ends the program when the manual of
// the language is missing or the user cancels the folder choice; an
// unexpected error shows the error box and ends it.
void LoadSettings();
