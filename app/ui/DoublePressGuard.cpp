#include "DoublePressGuard.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QStyleHints>
#include <QVariant>
#include <QWindow>

namespace {
QStyleHints* styleHints()
{
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return gui ? gui->styleHints() : nullptr;
}

bool pressKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space; }

// Keys that act on what they reach: a press of one held down is a repeat.
bool actingKey(int key) { return pressKey(key) || key == Qt::Key_Escape; }

// Keys that move the focus or the ring: the person acts on what shows now.
bool navigationKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

// Space typed into a text field is text, not a press (Return there still submits the field).
bool typedText(int key)
{
    const QObject* focus = QGuiApplication::focusObject();
    return key == Qt::Key_Space && focus && (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit"));
}
} // namespace

DoublePressGuard::DoublePressGuard(QObject* parent, std::function<int()> intervalMs, std::function<int()> distance,
                                   std::function<qint64()> clockMs)
    : QObject(parent)
    , m_intervalMs(intervalMs ? std::move(intervalMs) : std::function<int()>([] {
        QStyleHints* hints = styleHints();
        return hints ? hints->mouseDoubleClickInterval() : 400;
    }))
    , m_distance(distance ? std::move(distance) : std::function<int()>([] {
        QStyleHints* hints = styleHints();
        return hints ? hints->mouseDoubleClickDistance() : 5;
    }))
    , m_clockMs(clockMs ? std::move(clockMs) : std::function<qint64()>([] {
        static QElapsedTimer clock;
        if (!clock.isValid())
            clock.start();
        return clock.elapsed();
    }))
{
    setObjectName(QStringLiteral("pressGuard"));
    m_holdEnd.setSingleShot(true);
    connect(&m_holdEnd, &QTimer::timeout, this, [this] { setHolding(false); });
}

void DoublePressGuard::setHolding(bool holding)
{
    if (!holding)
        m_holdEnd.stop();
    if (holding == m_holding)
        return;
    m_holding = holding;
    emit holdingChanged();
}

void DoublePressGuard::watchApplication()
{
    if (auto* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

void DoublePressGuard::setView(const QString& view)
{
    if (view == m_view)
        return;
    m_view = view;
    emit viewChanged();
    // Changed after a press a moment ago: a second press of it would do nothing until that is past.
    const qint64 left = m_last.valid && m_lastHandledMs >= 0 ? reachMs() - (m_clockMs() - m_lastHandledMs) : 0;
    if (left > 0 && m_view != m_last.viewBefore) {
        m_holdEnd.start(int(left));
        setHolding(true);
    }
}

void DoublePressGuard::setWindow(QWindow* window)
{
    if (window == m_window)
        return;
    m_window = window;
    m_last = Press();
    emit windowChanged();
}

bool DoublePressGuard::isSecondPress(bool byKey, qint64 stamp, const QPointF& at, const QString& what)
{
    if (stamp == 0) { // made without a stamp (automation): nothing to compare, now or later
        m_last = Press();
        setHolding(false);
        return false;
    }
    if (m_last.valid && m_last.byKey == byKey) {
        const qint64 since = stamp - m_last.stampMs;
        const int interval = m_intervalMs();
        const bool near = byKey || (at - m_last.at).manhattanLength() <= m_distance();
        if (since >= 0 && since <= interval + kStampMarginMs && near && m_view != m_last.viewBefore) {
            ++m_ignored;
            LOL_INFO << "[DoublePressGuard] " << what << " " << since << " ms after the "
                     << (byKey ? "key" : "click") << " that changed the view (double-click interval " << interval
                     << " ms): the second press of a double press, it does nothing";
            LOL_INFO << "[Press] " << stamp << " " << (byKey ? pressedControl() : QStringLiteral("window")) << " "
                     << (drawnNotReady(byKey) ? "not ready" : "ready") << " nothing (a second press)";
            // (The first press stays the one a third is judged against.)
            return true;
        }
    }
    m_last = {true, byKey, stamp, at, m_view};
    m_lastHandledMs = m_clockMs();
    setHolding(false);
    return false;
}

QString DoublePressGuard::pressedControl()
{
    const QObject* focus = QGuiApplication::focusObject();
    return focus && !focus->objectName().isEmpty() ? focus->objectName() : QStringLiteral("window");
}

bool DoublePressGuard::drawnNotReady(bool byKey) const
{
    // A key reaches the focused control, which draws the hold itself (its guardHolds; one that has
    // none draws nothing); a click lands near the first one, under which the control is drawn so
    // while holding.
    if (!byKey)
        return m_holding;
    const QObject* focus = QGuiApplication::focusObject();
    return focus && focus->property("guardHolds").toBool();
}

void DoublePressGuard::notePress(const QString& control, const QString& shown, bool acted) const
{
    LOL_INFO << "[Press] " << m_pressStamp << " " << control << " " << shown << " " << (acted ? "acts" : "nothing");
}

void DoublePressGuard::notePressHandled(qint64 stamp)
{
    if (stamp <= 0)
        return;
    m_lastPressStamp = stamp;
    emit pressHandled();
}

void DoublePressGuard::noteStamp(qint64 stamp)
{
    if (stamp <= 0)
        return;
    const qint64 offset = m_clockMs() - stamp;
    if (!m_offsetKnown || offset < m_offset)
        m_offset = offset;
    m_offsetKnown = true;
}

double DoublePressGuard::stampNow() const { return m_offsetKnown ? double(m_clockMs() - m_offset) : -1.0; }

bool DoublePressGuard::clickedWithin(double stampMs) const
{
    return stampMs >= 0 && m_clickStamp > 0 && double(m_clickStamp) - stampMs <= reachMs();
}

bool DoublePressGuard::pressedWithin(double stampMs) const
{
    return stampMs >= 0 && m_pressStamp > 0 && double(m_pressStamp) - stampMs <= reachMs();
}

void DoublePressGuard::noteHeldPress(const QString& control) const
{
    LOL_INFO << "[DoublePressGuard] " << control << " pressed while drawn not ready (a press a moment ago changed "
             << "the view): it does nothing";
}

int DoublePressGuard::holdLeftMs() const { return m_holding && m_holdEnd.isActive() ? m_holdEnd.remainingTime() : 0; }

bool DoublePressGuard::isRepeat(QObject* watched, QEvent* event)
{
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !watched->isWindowType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!actingKey(key->key()))
        return false;
    const qint64 stamp = qint64(key->timestamp());
    const auto down = m_downKeys.find(key->key());
    if (event->type() == QEvent::KeyRelease) {
        // A repeat's release (the desktop sends each repeat as a release and a press of one stamp;
        // Qt flags the pair only when it sees the press already queued) leaves the key down.
        if (key->isAutoRepeat())
            return down != m_downKeys.end();
        // (Only of the desktop's own keys, which carry their scan code: keys made up by a program
        // may come a release and the next press in one millisecond.)
        if (down != m_downKeys.end() && stamp != 0 && key->nativeScanCode() != 0)
            down->releasedAt = stamp; // up, unless a press of this very stamp follows
        else
            m_downKeys.remove(key->key());
        return false;
    }
    // A press made without a stamp (automation) is never a repeat; nor one after a release of
    // another stamp, nor one long after the last press of the key, whose release went elsewhere
    // (the focus in another program meanwhile): the desktop repeats a key held down every few tens
    // of milliseconds once it began.
    const bool repeat = down != m_downKeys.end() && stamp != 0 && stamp >= down->lastStamp
                        && (down->releasedAt < 0 ? stamp - down->lastStamp <= kRepeatGapMs : stamp == down->releasedAt);
    if (!repeat) {
        if (typedText(key->key()))
            m_downKeys.remove(key->key());
        else
            m_downKeys.insert(key->key(), {stamp, -1, 0});
        return false;
    }
    down->releasedAt = -1;
    down->lastStamp = stamp;
    ++m_repeatsStopped;
    if (down->repeats++ == 0) // one line for each key held down
        LOL_INFO << "[DoublePressGuard] " << QKeySequence(key->key()).toString(QKeySequence::PortableText)
                 << " pressed again before it went up: a repeat of a key held down, it does nothing";
    return true;
}

bool DoublePressGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Judged once, as the window receives it (Qt Quick hands it on to its items as events of their own).
    if (isRepeat(watched, event))
        return true;
    if (!m_window || watched != m_window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        noteStamp(qint64(static_cast<QInputEvent*>(event)->timestamp()));
        break;
    default:
        break;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        const ulong stamp = static_cast<QInputEvent*>(event)->timestamp();
        m_clickStamp = stamp != 0 ? qint64(stamp) : -1;
        m_pressStamp = m_clickStamp;
    }
    if (event->type() == QEvent::KeyPress) {
        const ulong stamp = static_cast<QInputEvent*>(event)->timestamp();
        m_pressStamp = stamp != 0 ? qint64(stamp) : -1;
    }
    // Told before the event goes on: whoever reads the stamp reads it on this thread, once the
    // press (a key's press, a click's release: a button acts there) was wholly handled.
    if ((event->type() == QEvent::KeyPress && actingKey(static_cast<QKeyEvent*>(event)->key()))
        || (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton))
        notePressHandled(qint64(static_cast<QInputEvent*>(event)->timestamp()));
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_heldKeys.contains(key->key()))
            return true; // the repeats of a key whose press did nothing
        if (navigationKey(key->key())) {
            // The person moves on the view that shows: the next press is meant for it.
            m_last = Press();
            setHolding(false);
            emit navigated();
            break;
        }
        if (!pressKey(key->key()) || key->isAutoRepeat() || typedText(key->key()))
            break;
        if (isSecondPress(true, qint64(key->timestamp()), QPointF(),
                          QKeySequence(key->key()).toString(QKeySequence::PortableText))) {
            m_heldKeys.insert(key->key());
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!m_heldKeys.contains(key->key()))
            break;
        if (!key->isAutoRepeat())
            m_heldKeys.remove(key->key());
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        if (isSecondPress(false, qint64(mouse->timestamp()), mouse->screenPos(), QStringLiteral("A click"))) {
            m_heldButtons |= mouse->button();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!(m_heldButtons & mouse->button()))
            break;
        if (event->type() == QEvent::MouseButtonRelease)
            m_heldButtons &= ~int(mouse->button());
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
