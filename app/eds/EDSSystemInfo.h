#pragma once

#include <QString>

namespace edscommon {

enum WindowManager { Unity = 0, GNome = 1, Windows = 2, OSX = 3, Unknown = 4 };

// The user's display name (GECOS), else the account name, else $USERNAME (empty when unset).
QString getUserName();
QString getOperatingSystemVersion();
// From XDG_CURRENT_DESKTOP: Unity, GNome or Unknown.
WindowManager getWindowManager();
QString getWindowManagerName();
// The system's text for an errno value; empty for codes it does not know.
QString getSystemErrorMessage(int code);

} // namespace edscommon
