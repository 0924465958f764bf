#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace testsupport {

// A cast the desktop would hand over, for tests inside tests/support/wayland/rig.sh (its PipeWire):
// a GStreamer producer of one solid colour as a PipeWire node, and the stand-in of the desktop's
// ScreenCast and RemoteDesktop portals (tests/peers/screencastportal) on a private bus, handing
// that node over. Both end with this object.
class StandInScreenCast {
public:
    StandInScreenCast() = default;
    ~StandInScreenCast();
    StandInScreenCast(const StandInScreenCast&) = delete;
    StandInScreenCast& operator=(const StandInScreenCast&) = delete;

    // `colour` as 0xAARRGGBB; `properties` more node properties ("media.title=Budget,..."); false
    // (with *error) when the node is not listed within 30 s.
    bool startProducer(const QString& nodeName, uint32_t colour, int width, int height, QString* error,
                       const QString& properties = {});
    // The stand-in with the producer's node (or the one named by useNode), announced as `size`
    // ("WxH"), and `extra` arguments; it hands over a connection to the socket `remote` (empty: the
    // rig's PipeWire). False (with *error) when it does not print its bus address.
    bool startPortal(const QString& size, const QStringList& extra, QString* error, const QString& remote = {});
    // Ends the producer, as a closed window ends its stream: its node leaves PipeWire's graph.
    void stopProducer();
    // A node number for a stand-in without producer (tests that never read the stream).
    void useNode(uint32_t node) { m_node = node; }

    uint32_t node() const { return m_node; }
    QString busAddress() const { return m_address; }
    // Stops the stand-in (SIGSTOP) as a portal that hangs: its bus stays, its name too, and nothing
    // it owns answers, not even the bus's ping; false lets it run on (SIGCONT).
    void hang(bool hung);
    // Everything the stand-in printed so far (waits up to waitMs for more).
    QString said(int waitMs = 200);
    // Waits up to timeoutMs until the stand-in printed `text`.
    bool waitSaid(const QString& text, int timeoutMs);

private:
    QProcess m_producer, m_portal;
    uint32_t m_node = 0;
    bool m_hung = false;
    QString m_address, m_said;
};

} // namespace testsupport
