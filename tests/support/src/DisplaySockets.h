#pragma once

namespace testsupport::detail {

// A client can reach display `number`: its socket in the abstract namespace (tried first by
// libxcb) or, failing that, its socket file.
bool acceptsConnections(int number);

// The process id written in display `number`'s lock file, 0 when there is none or it cannot be read.
long displayLockHolder(int number);

// Nothing holds display `number` that a server started here could disturb: no lock file of a live
// process and no server answering, on its abstract socket or its socket file. A server that binds a
// number unlinks the socket file already there: in a network namespace of its own (a private
// abstract namespace) it would take over the file of a server outside. A socket file that nobody
// answers on is a dead server's.
bool displayLooksFree(int number);

// Claims display `number` for a server this process starts, with the lock file X servers keep
// (/tmp/.X<n>-lock, made by a link so that only one claimant wins, holding this process's id). A
// lock whose process is gone is stale and taken over. False: another claim holds the number.
bool claimDisplay(int number);

// Gives a claim of this process back.
void releaseDisplay(int number);

} // namespace testsupport::detail
