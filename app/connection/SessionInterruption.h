#pragma once

namespace client {

// What interrupts an established session, as the session reports it upward (its values are those
// of IClientCore::SessionInterruption): nothing; the connection broke and is being resumed, from
// the first sign of the loss until the session is resumed or given up; the resuming connection
// waits for the room's passcode again, until it is answered or the session ends.
enum SessionInterruption : int { NotInterrupted = 0, SessionResuming = 1, ResumeAwaitsPasscode = 2 };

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
