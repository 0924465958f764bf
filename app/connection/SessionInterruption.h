#pragma once

namespace client {

// What interrupts an established session, as the session reports it upward (its values are those
// of IClientCore::SessionInterruption): nothing; the connection broke and is being resumed, from
// the first sign of the loss until the session is resumed or given up; the resuming connection
// waits for the room's passcode again, until it is answered or the session ends.
enum SessionInterruption : int { NotInterrupted = 0, SessionResuming = 1, ResumeAwaitsPasscode = 2 };

// How long a lost session can be resumed: the room keeps it this long from the loss (the
// protocol's resume-session time, unifiedprotocol::Protocol::RESUME_SESSION_TIMEOUT_MS), and the
// client measures it from the first sign of the loss. After it, no place may promise the share.
constexpr int kResumeWindowMs = 15000;

// The code a session ends with (sgDisconnected) when the room has ended it while it was resumed:
// the room answered (it asked for the passcode again, or refused the resume) but keeps the session
// no more, its resume window being over. The network works: a new session can be made at once.
// One of the session's own codes beside the protocol's (as 10001 is).
constexpr int kSessionEndedByRoom = 10002;

// "not interrupted", "resuming", "resume awaits passcode" (log lines).
inline const char* sessionInterruptionName(int interruption)
{
    switch (interruption) {
    case SessionResuming:
        return "resuming";
    case ResumeAwaitsPasscode:
        return "resume awaits passcode";
    default:
        return "not interrupted";
    }
}

} // namespace client
