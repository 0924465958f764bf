#pragma once

#include "screencast/CastChoice.h"
#include "screencast/PipeWireStream.h"

#include <QSize>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace platform::screencast {

class ScreenCastPortal;
class StartCancel;

// What the desktop shares with this process: one portal session and its PipeWire stream, started
// when the first capture asks for it and ended when the last one lets go, or, while a share goes
// (shareGoes), when that share ends: its captures come and go (a reconnect, the passcode asked again,
// the desktop's screens changing) and it goes on with its own cast, the source the person chose for
// it. The person's choice (CastChoice) is kept in the user's settings where they let the desktop keep
// it, so that later shares (also after a restart) start without the dialog until the person asks to
// choose again; a choice not to be kept replaces the one kept before.
class ScreenCast {
public:
    enum class Loss {
        NotLost,
        NoPortal,  // no portal (or none offering screens): nothing can be captured on this desktop
        Cancelled, // the person cancelled the dialog
        Failed,    // PipeWire failed, or the desktop's pictures cannot be read here
        Unanswered, // the portal's start failed on the desktop's side, also when asked again
        Refused,   // the desktop does not allow this process to cast (its policy)
        TimedOut,  // the person did not answer the dialog within the time: it was withdrawn
        Ended,     // the desktop ended the cast (stopped from its indicator, the window closed)
        GivenUp,   // the start was given up (its capture stopped, the client ends): nothing to tell
    };
    // Where the kept choice lives; save is given an empty choice to keep none.
    struct ChoiceStore {
        std::function<CastChoice()> load;
        std::function<void(const CastChoice&)> save;
        // A store in memory, starting with `kept` (for tests).
        static ChoiceStore inMemory(const CastChoice& kept = {});
    };

    // The running cast, or a new one (this may wait for the person in the desktop's dialog, up to
    // `dialogTimeoutMs`, or for another capture's start). A failure of the desktop's side that is
    // neither the person's answer nor the desktop's policy (GNOME's portal back end started again by
    // the bus after it ended, and not serving yet) is asked again a few times within a few seconds
    // (kRetryDelaysMs) before the cast is lost as Unanswered. Never null: a cast that could not start
    // tells why through loss(). Once `cancel` (may be null) is cancelled, or endStarts was called, it
    // waits no more: the start is given up (the desktop's dialog closes) and the cast returned is lost
    // as GivenUp; such a cast never becomes the running one.
    static std::shared_ptr<ScreenCast> acquire(int dialogTimeoutMs = desktopDialogTimeoutMs(),
                                               const std::shared_ptr<StartCancel>& cancel = {});
    // How long the desktop's dialog waits for the person: five minutes. A positive
    // LUMA_DESKTOP_DIALOG_TIMEOUT_MS shortens it, for tests of what follows the time-out.
    static int desktopDialogTimeoutMs();
    // The client is ending: every start under way is given up at once (its dialog closes), and so is
    // every later one and every question to the desktop (controlMissing). For good.
    static void endStarts();
    // The next acquire shows the dialog (the kept choice is not used), and a cast running now
    // is replaced by that new choice: its holders see superseded() and acquire again. It stays asked
    // until the person answers the dialog (a choice, or Cancel): a start given up before (its capture
    // stopped, a reconnect), failed or withdrawn unanswered leaves it to the next start, which shows
    // the dialog again.
    static void askAgain();
    // The person no longer wants the new choice asked for while a cast runs (the window closed while
    // the desktop's dialog waits for a switch): a start under way for it is given up (its dialog
    // closes) and the cast running goes on, no longer superseded. Nothing when none is asked for.
    static void withdrawNewChoice();
    // A share begins (true) or has ended (false), told by the client as its share's state changes.
    // While it goes, the cast started for it lives on when its captures let go, and the capture
    // started next takes it: the share goes on with its own source. A cast of it that was lost is
    // started anew from the share's own choice (its token where it was kept, else the dialog), never
    // from another one. Once it ended, its cast ends with its last capture, and a new share never
    // takes it.
    static void shareGoes(bool going);
    // Whether the next start shows the desktop's dialog: a new choice asked for and not made yet; for
    // a share going on, its own choice not kept; else none kept. ScreenCastEvents::choiceAsked tells
    // each change (and the state after each start).
    static bool choiceAsked();
    // Whether a share going on after an interruption starts anew with the dialog: the person asked to
    // choose anew (askAgain) and has not answered the dialog yet, or the share's cast was lost and its
    // choice was not kept.
    static bool newChoiceAsked();
    // What Share (without asking to choose) shows without the dialog: the kept choice; empty where
    // the dialog asks.
    static CastChoice keptChoice();
    // The kept choice names what is gone (its screen was unplugged): it is forgotten, the next cast
    // asks the person; casts running now go on (none is superseded).
    static void forgetKeptChoice();
    // What this cast showed is gone (its window closed): where it is the kept choice, it is
    // forgotten, and the next Share asks the person (the desktop would show its dialog anyway).
    // A choice kept by a later start stays.
    void forgetItsChoice();
    bool superseded() const;
    // Where the kept choice is kept (default: the user's settings, as one record).
    static void setChoiceStore(ChoiceStore store);
    // The bus of the portal (default, empty: the user's session bus); for casts started later.
    static void setBusAddress(const QString& address);
    // The window the desktop's dialog belongs to, as the portal names it (see x11ParentWindow;
    // empty: none); for casts started later. Never waits for a dialog.
    static void setParentWindow(const QString& window);
    // "x11:<xid in hex>", the portal's name of an X11 window (empty for 0).
    static QString x11ParentWindow(quint64 xid);
    // Why casts that ask for control would not get it on this desktop whatever the person chooses
    // (see ScreenCastPortal::controlMissing); empty when they may. Asks the portal now; never waits
    // for a dialog.
    static QString controlMissing();
    // Whether casts started later also ask for keyboard and pointer control (the room may send
    // input). `told` hears, on the starting thread, for each such cast that started, whether control
    // was granted and, when not, whether the person refused it in the dialog and why (one sentence
    // for the log; with `told` the cast logs nothing of it); it must not call into ScreenCast, and may
    // still be called once after it was replaced.
    using ControlTold = std::function<void(bool granted, bool refusedByPerson, const QString& reason)>;
    static void setControlWanted(bool wanted, ControlTold told = {});
    // The cast running now (none is started here); null when there is none or it was lost.
    static std::shared_ptr<ScreenCast> running();
    // Started after the last share ended (shareGoes): one the share starting or going now may take.
    bool ofShareNow() const;

    ~ScreenCast();
    Loss loss() const;
    QString lossReason() const; // for the log
    // What was chosen, as the person knows it: "screen" or "window" (empty before a start).
    QString sourceKind() const { return m_choice.kind; }
    // Its name from the desktop's description of the stream (see nameOfSource; may be empty).
    QString sourceName() const { return m_choice.name; }
    PipeWireStream* stream() const { return m_stream.get(); }
    // What this running cast's pictures come through that stopped answering while none came
    // ("pipewire", "PipeWire's session manager", the back end: CastWatch); empty while pictures
    // come or all answer. Also told as ScreenCastEvents::serviceSilent.
    QString silentService() const;

    // Control of the desktop through this cast's session: granted, or why not (empty reason when it
    // was not asked for).
    bool controlGranted() const { return m_controlGranted; }
    QString controlReason() const { return m_controlReason; }
    bool controlRefusedByPerson() const { return m_controlRefusedByPerson; }
    // The stream's size in pixels: the newest picture's, else as the portal announced it.
    QSize streamSize() const;
    // Input positioned on the stream (see ScreenCastPortal); nothing without control.
    void pointerMotion(double x, double y);
    void pointerButton(int button, bool pressed);
    void pointerAxisDiscrete(uint32_t axis, int steps);
    void keyboardKeysym(int keysym, bool pressed);
    // The picture to show now: the stream's newest, waiting up to timeoutMs for the first one. A
    // compositor may send pictures only on change (wlroots: changes since that portal's last copy),
    // so a new cast of a screen that has not changed since this process's last cast of the same
    // source (type and size, restored from the choice that cast kept) may never send one: after a
    // second without, that last picture is the screen as it stands and serves until a new one comes.
    // A choice made in the dialog never gets it (it may be another screen of the same size). While it
    // waits without a picture, a wlroots desktop is asked to draw its screens again, unchanged, so
    // that its portal copies them (see ScreenRepaint). Empty (no pixels) when there is none. Returns
    // within a tenth of a second once `stop` (may be null) is cancelled.
    StreamFrame picture(int timeoutMs, const StartCancel* stop = nullptr);

private:
    ScreenCast() = default;
    // Holds g_mutex through `lock`, and lets go of it while the desktop is asked and the stream linked.
    // `withdrawn` (may be null): see CastRequest::withdrawn.
    void start(int dialogTimeoutMs, const std::shared_ptr<StartCancel>& stop,
               const std::shared_ptr<StartCancel>& withdrawn, std::unique_lock<std::mutex>& lock);
    // Has the desktop draw its screens again when it is time to (see picture).
    void repaintIfStill();

    std::unique_ptr<ScreenCastPortal> m_portal;
    std::unique_ptr<PipeWireStream> m_stream;
    std::chrono::steady_clock::time_point m_started;
    std::mutex m_repaintMutex;
    int m_repaints = 0; // under m_repaintMutex
    QString m_sourceKey; // what the cast shows: type and size as the portal announced them
    QString m_restoredFrom; // the kept choice's restore token it started from (empty: the dialog's choice)
    // What it shows as the person chose it, with the restore token the portal handed out for next time.
    CastChoice m_choice;
    // The request for a new choice this cast serves (askAgain counts them); written under g_mutex.
    std::atomic<int> m_asked{0};
    int m_share = 0; // the share it was started for (shareGoes counts them); under g_mutex
    Loss m_startLoss = Loss::NotLost;
    QString m_startReason;
    uint32_t m_nodeId = 0;
    QSize m_announcedSize;
    bool m_controlGranted = false;
    QString m_controlReason;
    bool m_controlRefusedByPerson = false;
    mutable std::mutex m_silentMutex; // a leaf
    QString m_silentService;          // under m_silentMutex
};

} // namespace platform::screencast
