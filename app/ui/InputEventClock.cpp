/*
 * Notes the desktop's stamp of button, key and touch events through a filter on the application
 * object, which sees them before their receivers do, so latestMs() already belongs to the event a
 * handler is working on. The filter passes the events on.
 */
#include "InputEventClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QInputEvent>

InputEventClock::InputEventClock(QObject* parent)
    : QObject(parent)
{
}

void InputEventClock::watchApplication()
{
    if (auto* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool InputEventClock::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd: {
        // An event made without a stamp (0) has no time of its own to compare.
        const ulong stamp = static_cast<QInputEvent*>(event)->timestamp();
        m_latestMs = stamp != 0 ? qint64(stamp) : -1;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
