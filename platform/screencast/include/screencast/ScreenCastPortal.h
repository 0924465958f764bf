#pragma once

#include <QSize>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>

class QThread;

// The desktop's screen-cast portal (org.freedesktop.portal.ScreenCast on the session bus): one
// session from the desktop's dialog (or a restore token that spares it) to a PipeWire remote and the
// node of the chosen screen or window. With control asked for, the session is the remote-desktop
// portal's (org.freedesktop.portal.RemoteDesktop), which casts the same way and also takes keyboard
// and pointer input positioned on the cast's stream.
namespace platform::screencast {

class StartCancel;

enum SourceType : uint32_t { Monitor = 1, Window = 2 };

struct CastOutcome {
    // GivenUp: the client gave the start up (StartCancel) before the desktop answered.
    // Refused: the desktop does not allow this client a cast (its policy: the portal's NotAllowed, the
    // bus's AccessDenied). Failed: anything else that went wrong on the desktop's side (a back end
    // that just started and has no interface yet, one that ended, a call unanswered): asking again
    // may well work. Unanswered: a call that involves no person had no answer within its bound, and
    // the desktop's service did not answer the bus's ping either (or answered it, yet left the call
    // unanswered far longer than any working one takes): asking again at once would wait as long.
    // TokenRefused: the desktop refused the kept choice's restore token (an error reply to the call
    // that offered it, such as GNOME's InvalidArgument for a token that is not a UUID): asked again
    // with it, it refuses again; without it, its dialog asks.
    // TimedOut: no outcome within the time given to start, after a dialog was told waiting (the
    // person did not answer it); where none was told, the start is Unanswered instead.
    enum Status { Started, Cancelled, NoPortal, Failed, TimedOut, GivenUp, Refused, Unanswered, TokenRefused };
    CastOutcome() = default;
    CastOutcome(Status s, const QString& why)
        : status(s)
        , reason(why)
    {
    }
    Status status = Failed;
    QString reason;         // for the log, when not started
    QString silentService;  // Unanswered: the program that did not answer the ping (may be empty)
    int fd = -1;            // the PipeWire remote; the caller owns it
    uint32_t nodeId = 0;
    QSize size;             // as the portal announced it (may be empty)
    uint32_t sourceType = 0; // SourceType of what was chosen (0: the portal did not say)
    QString restoreToken;   // spares the dialog next time (empty: the portal gave none)
    uint32_t devices = 0;   // remote-desktop devices granted (1 keyboard, 2 pointer)
    QString controlReason;  // control was asked for and is not granted: why, for the log
    bool controlRefusedByPerson = false; // ... because the person did not allow it in the dialog
};

// What a start goes through that the person may want to know while it lasts (told on the
// conversation's thread).
enum class CastProgress {
    ScreensOnly,   // the desktop offers whole screens only (no windows); told before its dialog
    DialogWaiting, // the desktop has not answered for a moment: its dialog waits for the person
    DialogDone,    // ... and has answered (or the start was given up)
};

struct CastRequest {
    uint32_t types = 0;          // SourceType bits asked for
    QString restoreToken;        // may be empty
    bool control = false;        // keyboard and pointer too
    QString parentWindow;        // the portal's parent window ("x11:<xid in hex>"; empty: none)
    std::function<void(CastProgress)> progress;
    // May be null. Once cancelled (also with `cancel`) the start is given up, but only its session
    // is closed and the conversation keeps its bus until this portal object goes
    // (PortalConversation::withdraw): for a start given up while another cast runs, on a desktop
    // whose back end would end that cast too (the caller keeps the object as long as it casts).
    std::shared_ptr<StartCancel> withdrawn;
};

class PipeWireStream;
class PortalConversation;

// Threads: the conversation runs on a thread of its own with its own bus connection; `start`, the
// questions and the destructor may be called from any one other thread, `closedByDesktop` from any
// thread. Nothing waits for the desktop longer than asked, nor once a given StartCancel is cancelled:
// the destructor never does.
class ScreenCastPortal {
public:
    // `busAddress` empty: the user's session bus.
    explicit ScreenCastPortal(const QString& busAddress = {});
    ~ScreenCastPortal(); // closes the session (and the desktop's dialog of a start under way)

    // Source types the portal offers (SourceType bits); 0 when no portal answers (within the bus's
    // call time, or before `cancel` is cancelled).
    uint32_t availableSourceTypes(const std::shared_ptr<StartCancel>& cancel = {});
    // Why a cast that asks for control would not get it from this desktop whatever the person
    // chooses (no remote-desktop portal, none with keyboard and pointer, or one too old to keep the
    // person's choice, version 1); empty when it may.
    QString controlMissing(const std::shared_ptr<StartCancel>& cancel = {});
    // Asks for one source of the request's types with the pointer drawn into the pictures where the
    // portal can, persisting the choice; its `restoreToken` (may be empty) spares the dialog when the
    // desktop still knows it. Waits up to timeoutMs (a person may be choosing), or until `cancel`
    // (may be null) is cancelled: the outcome is then GivenUp and the desktop's dialog closes.
    // With `control`, keyboard and pointer are asked for too (the same dialog) where the desktop can
    // also keep that choice (remote-desktop portal version 2 on); elsewhere (see controlMissing), or
    // when the person does not grant them, the cast starts without them and the outcome says why.
    // Kept choices of the two kinds of session are told apart by the token itself: one of the other
    // kind is not offered to the desktop.
    CastOutcome start(const CastRequest& request, int timeoutMs, const std::shared_ptr<StartCancel>& cancel = {});

    // Input through the started session's granted devices, in call order, not awaited; nothing when
    // control was not granted. Positions are in the stream's pixels (`node` the cast's stream);
    // buttons are Linux input event codes (BTN_LEFT 0x110); axis 0 vertical, 1 horizontal, steps
    // positive down or right; keys are X key symbols.
    void pointerMotionAbsolute(uint32_t node, double x, double y);
    void pointerButton(int button, bool pressed);
    void pointerAxisDiscrete(uint32_t axis, int steps);
    void keyboardKeysym(int keysym, bool pressed);
    // The desktop ended the session (the person stopped it, the source went).
    bool closedByDesktop() const;
    // After a start, while `stream` (which lives until stopWatch) runs: whether its pictures can still
    // come (CastWatch: while it takes none, PipeWire, its session manager and the back end that casts
    // are asked; not while `skip` says so); `changed` hears, on the conversation's thread, the
    // program that stopped them, and empty once pictures come again or all answer. Until stopWatch
    // or this object goes.
    void watchCast(PipeWireStream* stream, std::function<bool()> skip, std::function<void(const QString& silent)> changed);
    // Waits for the conversation thread: no watch runs any more once it returns.
    void stopWatch();
    // After a start lost as Unanswered: `answered` is heard once (on the conversation's thread) when
    // all the desktop's screen-sharing services answer the bus again (asked every `everyMs`).
    void watchUntilAnswered(int everyMs, std::function<void()> answered);

private:
    void notify(const QString& method, const QVariantList& arguments);

    QThread* m_thread = nullptr;
    PortalConversation* m_conversation = nullptr; // lives on m_thread
};

} // namespace platform::screencast
