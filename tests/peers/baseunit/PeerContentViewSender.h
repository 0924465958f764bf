#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <unifiedprotocoldataplane/EventListener.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class EDSNetworkConnection;
class MyPlatform;
namespace unifiedprotocoldataplane {
class DataPlaneServer;
}

namespace baseunitpeer {

class BaseUnitPeer;

// The Base Unit's content-view sender on its data-plane port: takes the "<session>/1/1/localview"
// connection (a newer one replaces it), runs the encrypted stream with the announced keys and, on
// every send(), writes the scripted pictures as one type-50 message each (header: version 1, type 1,
// a running frame number; the bytes as given). A send before the connection is up waits for it.
// Lives on the data plane's thread.
class PeerContentViewSender : public QObject, public unifiedprotocoldataplane::EventListener {
    Q_OBJECT
public:
    PeerContentViewSender(std::string encryptionKey, std::string authenticationKey);
    ~PeerContentViewSender() override;

    // A localview connection whose descriptor has arrived.
    void adopt(EDSNetworkConnection* connection, const QString& descriptor);
    void setFrames(std::vector<QByteArray> frames) { m_frames = std::move(frames); }
    void send();
    // Sends the pictures whenever a client asks one of the peer's sessions to start the content view.
    void sendOnStart(BaseUnitPeer* peer);

    const std::vector<QString>& descriptors() const { return m_descriptors; }
    bool isConnected() const { return m_connected; }
    int sentCount() const { return m_sent; }

    void connectedEvent() override;
    void disconnectedEvent(std::string reason) override;

private:
    void flush();

    std::string m_encryptionKey;
    std::string m_authenticationKey;
    std::unique_ptr<MyPlatform> m_platform;
    std::unique_ptr<unifiedprotocoldataplane::DataPlaneServer> m_stream;
    std::vector<QString> m_descriptors;
    std::vector<QByteArray> m_frames;
    std::map<const void*, size_t> m_startsSeen; // per peer session
    bool m_connected = false;
    int m_pending = 0; // sends asked for before the connection was up
    int m_sent = 0;
    uint32_t m_frameNumber = 0;
};

} // namespace baseunitpeer
