/*
 * Drives GNOME's screen cast over D-Bus to make a virtual monitor and learn which PipeWire node
 * carries its picture. recordVirtual goes through CreateSession, RecordVirtual, the signal
 * subscription and Start in that order, then waits until onStreamAdded has stored the node and
 * raised m_added. On success the session is left running and its path is handed out, so that the
 * caller can end it later with the static stop. position is a separate query that needs a bus and
 * a stream path, not a ScreenCastSession object.
 */
#include "MutterScreenCastSession.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QVariantMap>

namespace platform::virtualdisplay::mutter {
namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.ScreenCast");
const QString kPath = QStringLiteral("/org/gnome/Mutter/ScreenCast");
const QString kSessionInterface = QStringLiteral("org.gnome.Mutter.ScreenCast.Session");
const QString kStreamInterface = QStringLiteral("org.gnome.Mutter.ScreenCast.Stream");

} // namespace

ScreenCastSession::ScreenCastSession(QDBusConnection bus, int timeoutMs) : m_bus(std::move(bus)), m_timeoutMs(timeoutMs) {}

// The three calls and the wait each get the full timeout: with 5000 ms a slow compositor can hold
// the caller for about 20 s. Once a session exists, a failure stops it before returning. m_added
// is not cleared here, so one object serves one recording.
bool ScreenCastSession::recordVirtual(uint32_t& node, QString& session, QString& streamPath, QString& error)
{
    QDBusMessage create = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("CreateSession"));
    create << QVariantMap();
    const QDBusReply<QDBusObjectPath> created = m_bus.call(create, QDBus::Block, m_timeoutMs);
    if (!created.isValid()) {
        error = QStringLiteral("the screen cast made no session (%1)").arg(created.error().message());
        return false;
    }
    session = created.value().path();
    // The cursor drawn into the pictures (1): the room sees the pointer on the monitor.
    QDBusMessage record = QDBusMessage::createMethodCall(kService, session, kSessionInterface,
                                                         QStringLiteral("RecordVirtual"));
    // The value must travel as an unsigned D-Bus integer; a plain int would be marshalled as a
    // signed one.
    record << QVariantMap{{QStringLiteral("cursor-mode"), QVariant::fromValue<uint32_t>(1)}};
    const QDBusReply<QDBusObjectPath> stream = m_bus.call(record, QDBus::Block, m_timeoutMs);
    if (!stream.isValid()) {
        error = QStringLiteral("the screen cast recorded no virtual monitor (%1)").arg(stream.error().message());
        stop(m_bus, session);
        return false;
    }
    // Subscribed before Start, because the signal may come as soon as the stream starts and would
    // be missed afterwards.
    if (!m_bus.connect(kService, stream.value().path(), kStreamInterface, QStringLiteral("PipeWireStreamAdded"), this,
                       SLOT(onStreamAdded(uint)))) {
        error = QStringLiteral("the stream's signal cannot be heard (%1)").arg(m_bus.lastError().message());
        stop(m_bus, session);
        return false;
    }
    const QDBusMessage started = m_bus.call(
        QDBusMessage::createMethodCall(kService, session, kSessionInterface, QStringLiteral("Start")), QDBus::Block,
        m_timeoutMs);
    if (started.type() == QDBusMessage::ErrorMessage) {
        error = QStringLiteral("the screen cast did not start (%1)").arg(started.errorMessage());
        stop(m_bus, session);
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // The signal reaches the slot through the event loop, so a plain sleep would never see it.
    // Slices of 20 ms let the flag and the deadline be checked in between.
    while (!m_added && clock.elapsed() < m_timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    m_bus.disconnect(kService, stream.value().path(), kStreamInterface, QStringLiteral("PipeWireStreamAdded"), this,
                     SLOT(onStreamAdded(uint)));
    if (!m_added) {
        error = QStringLiteral("the screen cast named no PipeWire stream within %1 ms").arg(m_timeoutMs);
        stop(m_bus, session);
        return false;
    }
    node = m_node;
    streamPath = stream.value().path();
    return true;
}

bool ScreenCastSession::position(QDBusConnection bus, const QString& stream, int& x, int& y)
{
    QDBusMessage get = QDBusMessage::createMethodCall(kService, stream, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kStreamInterface << QStringLiteral("Parameters");
    const QDBusReply<QDBusVariant> reply = bus.call(get, QDBus::Block, 5000);
    if (!reply.isValid())
        return false;
    const QVariant parameters = reply.value().variant();
    QVariantMap map;
    // A nested D-Bus map arrives still marshalled as a QDBusArgument and has to be streamed out;
    // an already converted map is taken as it is.
    if (parameters.canConvert<QDBusArgument>())
        parameters.value<QDBusArgument>() >> map;
    else
        map = parameters.toMap();
    const QVariant value = map.value(QStringLiteral("position"));
    // A missing "position" yields an invalid variant and ends here too, with x and y untouched.
    if (!value.canConvert<QDBusArgument>())
        return false;
    const QDBusArgument pair = value.value<QDBusArgument>();
    if (pair.currentType() != QDBusArgument::StructureType)
        return false;
    pair.beginStructure();
    pair >> x >> y;
    pair.endStructure();
    return true;
}

void ScreenCastSession::stop(QDBusConnection bus, const QString& session)
{
    bus.call(QDBusMessage::createMethodCall(kService, session, kSessionInterface, QStringLiteral("Stop")),
             QDBus::Block, 5000);
}

void ScreenCastSession::onStreamAdded(uint node)
{
    m_node = node;
    m_added = true;
}

} // namespace platform::virtualdisplay::mutter
