#pragma once

namespace client {

// Whether the user's session bus offers the desktop's calendar store (Evolution Data Server): its
// source registry running, or ready to be started there. Only a bus that exists is asked (the
// address in DBUS_SESSION_BUS_ADDRESS, else the bus socket in XDG_RUNTIME_DIR); none is ever
// launched for the question. GUI thread or any other; a few milliseconds.
bool isCalendarStoreOnSessionBus();

} // namespace client
