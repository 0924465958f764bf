#pragma once
// The time of the input event being handled, as the desktop stamped it (QInputEvent::timestamp:
// the display server's milliseconds). Two clicks or key presses are compared by these stamps, not
// by when the window got round to them: on a busy machine the second click of a double click can
// be handled long after the first (the share the first one started keeps the GUI thread busy), and
// a clock read at handling time would take it for a click of its own.
#include <QObject>

class QEvent;

class InputEventClock : public QObject
{
    Q_OBJECT
public:
    explicit InputEventClock(QObject* parent = nullptr);
    // Watches every pointer, key and touch event of the application.
    void watchApplication();
    // The stamp of the latest pointer, key or touch event; -1 before the first and when it had none.
    qint64 latestMs() const { return m_latestMs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 m_latestMs = -1;
};
