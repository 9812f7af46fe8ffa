#include "WindowFunctions.h"

#include "platform/FolderDialog.h"

void SetTopMost(platform::Window& hWnd, bool OnTop) {
    // Ending top-most activates the window, as the original's call did.
    hWnd.SetStaysOnTop(OnTop, !OnTop);
}

QString BrowseForFolder(platform::Window* hwndOwner, const QString& InitialPath, const QString& Title) {
    QString initial = InitialPath;
    if (initial.size() > 1 && initial.endsWith(u'/'))
        initial.chop(1);
    return platform::ShowFolderDialog({hwndOwner, initial, Title});
}
