#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// One session of GNOME's screen cast recording a virtual monitor: created, recording, started, and
// the PipeWire node of its stream awaited; stopped on request. Blocking calls with a deadline, made
// on the caller's thread (the wait runs a local event loop for the stream's signal).
namespace platform::virtualdisplay::mutter {

class ScreenCastSession : public QObject {
    Q_OBJECT
public:
    ScreenCastSession(QDBusConnection bus, int timeoutMs);

    // The node of the new virtual monitor's stream (and the stream's object); false with `error`
    // (one clause).
    bool recordVirtual(uint32_t& node, QString& session, QString& stream, QString& error);
    static void stop(QDBusConnection bus, const QString& session);
    // Where the compositor placed the stream's monitor, when its parameters say ("position").
    static bool position(QDBusConnection bus, const QString& stream, int& x, int& y);

private slots:
    void onStreamAdded(uint node);

private:
    QDBusConnection m_bus;
    int m_timeoutMs;
    uint32_t m_node = 0;
    bool m_added = false;
};

} // namespace platform::virtualdisplay::mutter
