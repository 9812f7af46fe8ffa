#pragma once

// Records whether the infrared icon is shown in the notification area
// ("ShowTrayIcon" under HKEY_CURRENT_USER\Control Panel\Infrared\Global).
void SetIrDATrayIcon(bool Show);
