#pragma once

#include <windowevents/windowevents.h>

#include <QObject>

#include <memory>

// Stands between the window event observer and its listener (the meeting monitor), which it hands
// every event unchanged, and tells of windows whose title changed and of windows that went
// (destroyed or hidden). Events arrive on the observer's dispatch thread: the signals are emitted
// there, so that a receiver on another thread hears them queued.
class WindowTitleWatch : public QObject, public system_event::WindowEventObserver::EventListener {
    Q_OBJECT
public:
    explicit WindowTitleWatch(std::weak_ptr<system_event::WindowEventObserver::EventListener> next);
    void onWindowEvent(std::unique_ptr<system_event::WindowEvent> event) override;

signals:
    void titleChanged(qint64 window);
    void windowGone(qint64 window);

private:
    std::weak_ptr<system_event::WindowEventObserver::EventListener> m_next;
};
