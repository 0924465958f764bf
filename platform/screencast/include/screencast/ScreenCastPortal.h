#pragma once

#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

class QThread;

// The desktop's screen-cast portal (org.freedesktop.portal.ScreenCast on the session bus): one
// session from the desktop's dialog (or a restore token that spares it) to a PipeWire remote and the
// node of the chosen screen or window.
namespace platform::screencast {

enum SourceType : uint32_t { Monitor = 1, Window = 2 };

struct CastOutcome {
    enum Status { Started, Cancelled, NoPortal, Failed, TimedOut };
    CastOutcome() = default;
    CastOutcome(Status s, const QString& why)
        : status(s)
        , reason(why)
    {
    }
    Status status = Failed;
    QString reason;         // for the log, when not started
    int fd = -1;            // the PipeWire remote; the caller owns it
    uint32_t nodeId = 0;
    QSize size;             // as the portal announced it (may be empty)
    uint32_t sourceType = 0; // SourceType of what was chosen (0: the portal did not say)
    QString restoreToken;   // spares the dialog next time (empty: the portal gave none)
};

class PortalConversation;

// Threads: the conversation runs on a thread of its own with its own bus connection; `start` and
// the destructor may be called from any one other thread, `closedByDesktop` from any thread.
class ScreenCastPortal {
public:
    // `busAddress` empty: the user's session bus.
    explicit ScreenCastPortal(const QString& busAddress = {});
    ~ScreenCastPortal(); // closes the session

    // Source types the portal offers (SourceType bits); 0 when no portal answers.
    uint32_t availableSourceTypes();
    // Asks for one source of `types` with the pointer drawn into the pictures where the portal can,
    // persisting the choice; `restoreToken` (may be empty) spares the dialog when the desktop still
    // knows it. Waits up to timeoutMs (a person may be choosing).
    CastOutcome start(uint32_t types, const QString& restoreToken, int timeoutMs);
    // The desktop ended the session (the person stopped it, the source went).
    bool closedByDesktop() const;

private:
    QThread* m_thread = nullptr;
    PortalConversation* m_conversation = nullptr; // lives on m_thread
};

} // namespace platform::screencast
