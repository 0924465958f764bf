#pragma once
// The second press of a quick double press never acts on the view that replaced the first: a key
// (Return, Enter, Space) or a pointer click that follows the last press of its kind within the
// desktop's double-click interval (and kStampMarginMs), judged by the desktop's stamps of the two
// (InputEventClock's reasons), does nothing when what
// the window shows changed since that press (the passcode's Return brought the session, a dialog's
// button closed it, Stop turned "Stopping the share"); one log line. A pointer's second click counts
// only where it lands within the double-click distance of the first. A press after the interval
// acts as ever, and so does a quick one on a view that did not change (digits, a double click in a
// field).
// What the window shows comes from the document (`view`, a text that changes whenever a view, an
// overlay or a control's action does); only events of the window it names (`window`) are judged.
// `holding` is true from a change of the view a press made until that press is the interval (and
// the margin) old on the window's clock: a press at a person's pace comes after it (automation
// waits it out, as for the prompts' holds).
// The desktop's stamps tell a change the window showed apart from a click that came after it: the
// stamps' clock is read off every stamped event as it is handled (the least difference to the
// window's clock is the nearest to the truth), `stampNow` is that clock's time, and `clickedWithin`
// says whether the pointer's click being handled was made no later than the interval (and the
// margin) after such a time, or before it (a busy window handles clicks late).
// A Space typed into a text field is text, never judged.
// A key held down presses once: from its press to its release (Return, Enter, Space, Escape; in any
// window of the program: the main window, its dialogs, the tray's menu) every further press of it is
// one of the desktop's repeats and reaches nothing (Qt flags only some of them). A navigation key
// (Tab, Shift+Tab, the arrows) after a press ends its hold: the person acts on the new view, so the
// next press acts. While `holding`, the control a second press would reach is drawn not ready
// (LButton): the focused one after a key (`heldByKey`), the one under the first click (`heldAt`).
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWindow>

#include <functional>

class DoublePressGuard : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged)
    // How long after a press a second one counts as its double press: the interval and the margin.
    Q_PROPERTY(int reachMs READ reachMs CONSTANT)
    // What the hold is for: a second key (true) or a second click near `heldAt` (screen coordinates).
    Q_PROPERTY(bool heldByKey READ heldByKey NOTIFY holdingChanged)
    Q_PROPERTY(QPointF heldAt READ heldAt NOTIFY holdingChanged)
    // The desktop's stamp of the last press (Return, Enter, Space, Escape, a left click) the window
    // handled, -1 before the first: once it reads a press's stamp, that press was wholly handled and
    // its line ("[Press] <stamp> ...", notePress) is in the log.
    Q_PROPERTY(double lastPressStamp READ lastPressStamp NOTIFY pressHandled)
public:
    // How far past the double-click interval a second press still counts: the desktop stamps two
    // presses sent 400 ms apart 400 to 404 ms apart on two busy cores, and no person reads a new
    // view within half a second (a key meant for what stood there before comes 0.5 to 0.6 s after).
    static constexpr int kStampMarginMs = 100;
    // The longest a desktop waits before it repeats a key held down (X: 660 ms by default, desktops
    // 500 to 600, a slow setting 1 s or more, then every 20 to 40 ms): a press of a key still down
    // this long after its last press or repeat is a new press whose release went elsewhere.
    static constexpr int kRepeatGapMs = 2000;
    // intervalMs and distance: the desktop's double-click interval and distance (defaults: Qt's
    // style hints).
    // clockMs: the window's clock (default: a monotonic one).
    explicit DoublePressGuard(QObject* parent = nullptr, std::function<int()> intervalMs = {},
                              std::function<int()> distance = {}, std::function<qint64()> clockMs = {});
    // Judges every key and pointer event of the application.
    void watchApplication();

    QString view() const { return m_view; }
    void setView(const QString& view);
    QWindow* window() const { return m_window; }
    void setWindow(QWindow* window);
    // The time on the desktop's clock of the stamps; -1 before the first stamped event.
    Q_INVOKABLE double stampNow() const;
    // The click being handled was made before `stampMs` or within the interval and the margin after
    // it (false for none, or a `stampMs` below 0).
    Q_INVOKABLE bool clickedWithin(double stampMs) const;
    // The same for the press being handled, a key's or a click's.
    Q_INVOKABLE bool pressedWithin(double stampMs) const;
    // A control drawn not ready by the hold was pressed: nothing happens, one log line.
    Q_INVOKABLE void noteHeldPress(const QString& control) const;
    // The press being handled reached a control: one line of what the control showed ("ready",
    // "greyed", "held" by its prompt's moment, "not ready" by this guard, "gone") and whether it acted,
    // with the press's stamp: the person's account of the press, for a road read back.
    Q_INVOKABLE void notePress(const QString& control, const QString& shown, bool acted) const;
    double lastPressStamp() const { return double(m_lastPressStamp); }
    // How much of the hold is still to come (0 when none).
    Q_INVOKABLE int holdLeftMs() const;
    // Presses that did nothing so far (for tests).
    int ignored() const { return m_ignored; }
    bool holding() const { return m_holding; }
    int reachMs() const { return m_intervalMs() + kStampMarginMs; }
    bool heldByKey() const { return m_last.byKey; }
    QPointF heldAt() const { return m_last.at; }
    // Repeats of keys held down that reached nothing so far (for tests).
    int repeatsStopped() const { return m_repeatsStopped; }

signals:
    void viewChanged();
    void windowChanged();
    void holdingChanged();
    // A navigation key was pressed: what changed a moment ago has been seen.
    void navigated();
    void pressHandled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Press {
        bool valid = false;
        bool byKey = false;
        qint64 stampMs = 0;
        QPointF at;
        QString viewBefore;
    };
    // True when the press is the second of a double press on a changed view (it is then noted).
    bool isSecondPress(bool byKey, qint64 stamp, const QPointF& at, const QString& what);
    void setHolding(bool holding);
    // The control a key reaches (the focused one's name, "window" when it has none).
    static QString pressedControl();
    // What a second press met: the control drawn not ready (by key: the focused one's guardHolds).
    bool drawnNotReady(bool byKey) const;
    void notePressHandled(qint64 stamp);
    // Reads the stamps' clock off an event (its stamp beside the window's clock now).
    void noteStamp(qint64 stamp);
    // A press of a key already down is a repeat: true when it must reach nothing.
    bool isRepeat(QObject* watched, QEvent* event);

    std::function<int()> m_intervalMs;
    std::function<int()> m_distance;
    std::function<qint64()> m_clockMs;
    bool m_offsetKnown = false;
    qint64 m_offset = 0;              // the window's clock less the stamps' (the least seen)
    qint64 m_clickStamp = -1;         // the pointer's press or release being handled
    QString m_view;
    QPointer<QWindow> m_window;
    Press m_last;
    // Keys and buttons whose press did nothing: their release does nothing either.
    QSet<int> m_heldKeys;
    int m_heldButtons = 0;
    // Keys that act, down now (their press seen, their release not yet, or one that may be a
    // repeat's): the stamp of the last press or repeat, and the repeats stopped.
    struct Down {
        qint64 lastStamp = 0;
        qint64 releasedAt = -1; // the stamp of a release that may be a repeat's (-1: none)
        int repeats = 0;
    };
    QHash<int, Down> m_downKeys;
    int m_repeatsStopped = 0;
    qint64 m_pressStamp = -1;         // the key press or click being handled
    qint64 m_lastPressStamp = -1;     // the last press handled (lastPressStamp)
    int m_ignored = 0;
    bool m_holding = false;
    qint64 m_lastHandledMs = -1; // when the last press that acted was handled (the window's clock)
    QTimer m_holdEnd;
};
