#pragma once

#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <unifiedprotocoldataplane/EventListener.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace unifiedprotocoldataplane {
class DataPlaneServer;
}
class MyPlatform;

namespace baseunitpeer {

class PeerContentViewSender;

// The test Base Unit's data-plane port (6545 in a namespace; any port on loopback in tests): takes
// each connection's descriptor, runs the encrypted stream with the keys the compositor announced,
// appends the H.264 of every type-50 message to a file and acknowledges it (unless withheld).
// A new connection replaces the previous one. Lives on the thread that made it.
class PeerDataPlane : public QObject, public unifiedprotocoldataplane::EventListener {
    Q_OBJECT
public:
    PeerDataPlane(std::string encryptionKey, std::string authenticationKey, QString outputFile);
    ~PeerDataPlane() override;

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    void setAcknowledging(bool on) { m_acknowledging = on; }
    void acknowledge(uint32_t frameNumber);
    // Closes the current connection (the client reconnects a second later).
    void dropConnection();
    // Takes the "<session>/1/1/localview" connections, which leave the video stream alone.
    PeerContentViewSender& contentView() { return *m_contentView; }

    int frameCount() const { return m_frames; }
    int connectionCount() const { return m_connections; }
    const std::vector<QString>& descriptors() const { return m_descriptors; }
    // Frame types (1 key) and numbers in arrival order, with the connection each came on.
    struct FrameRecord {
        uint16_t type;
        uint16_t width;
        uint16_t height;
        uint32_t number;
        int connection;
    };
    const std::vector<FrameRecord>& records() const { return m_records; }

    void connectedEvent() override;
    void videoFrameEvent(const unifiedprotocoldataplane::FrameHeader& header, const uint8_t* data,
                         uint32_t length) override;

signals:
    void frameReceived(int count);

private:
    void accept();

    std::string m_encryptionKey;
    std::string m_authenticationKey;
    QFile m_output;
    std::unique_ptr<MyPlatform> m_platform;
    QTcpServer m_server;
    std::unique_ptr<unifiedprotocoldataplane::DataPlaneServer> m_stream;
    std::unique_ptr<PeerContentViewSender> m_contentView;
    std::vector<QString> m_descriptors;
    std::vector<FrameRecord> m_records;
    int m_frames = 0;
    int m_connections = 0;
    bool m_acknowledging = true;
};

} // namespace baseunitpeer
