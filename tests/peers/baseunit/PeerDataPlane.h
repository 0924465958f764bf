#pragma once

#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <unifiedprotocoldataplane/EventListener.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace unifiedprotocoldataplane {
class DataPlaneServer;
}
class EDSNetworkConnection;
class MyPlatform;

namespace baseunitpeer {

class PeerContentViewSender;

// The test Base Unit's data-plane port (6545 in a namespace; any port on loopback in tests): takes
// each connection's descriptor, runs the encrypted stream with the keys the compositor announced,
// appends the H.264 of every type-50 message to a file and acknowledges it (unless withheld).
// A connection whose descriptor ends in "/audio" is the audio stream: the payloads of its type-100
// messages are appended to the audio file and their headers kept. A new connection replaces the
// previous one of its kind (video or audio); new by when it was made, not by when its descriptor was
// read: a connection made before the current one is stale (a client that closed it at once has made
// the current one since) and is closed. Lives on the thread that made it.
class PeerDataPlane : public QObject, public unifiedprotocoldataplane::EventListener {
    Q_OBJECT
public:
    // How the Base Unit answers a new data connection (scripted faults besides the real accept).
    enum class Accept {
        Real,     // the accept message with its counters, then the encrypted stream
        Withhold, // nothing at all; the connection stays open
        Short,    // an accept message of 32 bytes instead of 33
        Unencrypted, // flag 0
        Garbled,  // bytes that frame no message the client can take
        Tiny,     // an accept message with a 10-byte body
        BadLengths // records announcing lengths far past anything sent, then a trickle of junk
    };

    PeerDataPlane(std::string encryptionKey, std::string authenticationKey, QString outputFile);
    ~PeerDataPlane() override;

    // For the connections that come from now on.
    void setAccept(Accept accept) { m_accept = accept; }

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    void setAcknowledging(bool on) { m_acknowledging = on; }
    // Acknowledges every frame with a random frame number instead of its own.
    void setRandomAcknowledgements(bool on) { m_randomAcks = on; }
    void acknowledge(uint32_t frameNumber);
    // Closes the current connection (the client reconnects a second later).
    void dropConnection();
    // The next `count` video connections are closed as soon as their accept message has gone out.
    void dropAfterAccept(int count) { m_dropsAfterAccept = count; }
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
        uint32_t bytes;   // length of the H.264 payload
        qint64 arrivedMs; // steady clock (QElapsedTimer::msecsSinceReference) at arrival
    };
    const std::vector<FrameRecord>& records() const { return m_records; }

    // The audio stream: the raw samples of every type-100 message go to this file (none by default).
    void setAudioOutputFile(const QString& file);
    struct AudioRecord {
        uint64_t timestamp;
        uint32_t sampleRate;
        uint8_t channels;
        uint8_t bitsPerSample;
        uint8_t last;
        uint32_t bytes;
    };
    const std::vector<AudioRecord>& audioRecords() const { return m_audioRecords; }
    int audioConnectionCount() const { return m_audioConnections; }

    // The second video stream ("<session>/1/2/video", a Base Unit that takes two streams): its H.264
    // goes to this file (none by default), its frames are acknowledged on its own connection.
    void setSecondVideoOutputFile(const QString& file);
    const std::vector<FrameRecord>& secondRecords() const { return m_secondRecords; }
    int secondConnectionCount() const { return m_secondConnections; }
    // How many of the second stream's connections ended (from either side).
    int secondConnectionsLost() const { return int(m_secondLost.size()); }

    void connectedEvent() override;
    void videoFrameEvent(const unifiedprotocoldataplane::FrameHeader& header, const uint8_t* data,
                         uint32_t length) override;

signals:
    void frameReceived(int count);
    void audioReceived(int count);

private:
    class AudioListener;
    class SecondVideoListener;
    void accept();
    void onSecondVideo(const unifiedprotocoldataplane::FrameHeader& header, const uint8_t* data, uint32_t length);
    void onAudio(const unifiedprotocoldataplane::MediaHeader& header, const uint8_t* data, uint32_t length);

    std::string m_encryptionKey;
    std::string m_authenticationKey;
    QFile m_output;
    std::unique_ptr<MyPlatform> m_platform;
    QTcpServer m_server;
    std::unique_ptr<unifiedprotocoldataplane::DataPlaneServer> m_stream;
    std::unique_ptr<AudioListener> m_audioListener;
    std::unique_ptr<unifiedprotocoldataplane::DataPlaneServer> m_audioStream;
    QFile m_audioOutput;
    std::vector<AudioRecord> m_audioRecords;
    int m_audioConnections = 0;
    std::unique_ptr<SecondVideoListener> m_secondListener;
    std::unique_ptr<unifiedprotocoldataplane::DataPlaneServer> m_secondStream;
    QFile m_secondOutput;
    std::vector<FrameRecord> m_secondRecords;
    int m_secondConnections = 0;
    std::set<int> m_secondLost; // the numbers of the second stream's connections that ended
    std::unique_ptr<PeerContentViewSender> m_contentView;
    std::vector<QString> m_descriptors;
    std::vector<FrameRecord> m_records;
    int m_frames = 0;
    int m_connections = 0;
    bool m_acknowledging = true;
    bool m_randomAcks = false;
    uint32_t m_random = 0x2545F491u; // xorshift state of the random acknowledgements
    Accept m_accept = Accept::Real;
    int m_dropsAfterAccept = 0;
    EDSNetworkConnection* m_videoConnection = nullptr; // m_stream's, owned by its channel
    int m_made = 0;        // connections made so far, in the order the server took them
    int m_videoMade = 0;   // which of them m_stream runs on
    int m_secondMade = 0;  // which of them m_secondStream runs on
    std::vector<EDSNetworkConnection*> m_scripted; // connections answered by a scripted fault; owned
};

} // namespace baseunitpeer
