#pragma once

#include <QString>

// The "Status" value of the user store: the client's application state as text, for other
// programs and the crash report ("Reg.Client.Status"). GUI thread.
namespace clientstatus {

// "Inactive", "ConnectingWithBaseunit", "ReadyToShare", "Sharing", "AuthenticationFailed";
// empty for any other state.
QString statusText(int applicationState);
// Writes the state's text as "Status"; false when the store cannot be written.
bool writeStatus(int applicationState);
QString readStatus();

} // namespace clientstatus
