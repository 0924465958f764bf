#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <string>

#include <unifiedprotocol/Channel.h>

class EDSAbstractConnection;

// The protocol library's byte channel over one EDS connection (owned: a Qt child, deleted with
// the channel). Turns the connection's signals into listener callbacks; loss and errors arrive
// queued so that the listener never re-enters the connection inside its own call. Can record the
// bytes passing through write/read (the plaintext, for the TLS channel) for the authentication.
// Lives in its owner's thread and is used only there; no locks.
class EDSAbstractConnectionChannel : public QObject, public unifiedprotocol::Channel {
    Q_OBJECT
public:
    EDSAbstractConnectionChannel(EDSAbstractConnection* connection, bool client);
    ~EDSAbstractConnectionChannel() override;

    bool connect() override;
    // Closes from the event loop after the caller has returned.
    void disconnect() override;
    // Ends the connection on purpose, now: what was written leaves (behind the TLS channel, sealed
    // and followed by its close-notify), the peer is given up to `ms` to read it and close (see
    // EDSAbstractConnection::mpCloseGracefully). No listener hears anything from here on; the
    // channel is only deleted afterwards. True when the peer closed in time.
    virtual bool closeGracefully(int ms);
    // Hands what was written so far to the transport now, without the event loop (for a caller
    // that waits in place for the answer); the TLS channel seals its queued plaintext first.
    virtual void flushWritten();
    // The owner ends the session on purpose and waits in place (its take-back, its goodbye): from
    // here on a loss or an error of the connection is not told to the listener, whose handling
    // would tear the session down inside the owner's own teardown. The first one is kept, for the
    // owner to handle once, after its wait (lossWhileEnding; empty while none came).
    void beginEnding() { m_ending = true; }
    const std::string& lossWhileEnding() const { return m_lossWhileEnding; }
    // The role given at construction (always true here); does not ask the connection.
    bool isConnected() override;
    int write(const char* data, int length) override;
    int bytesAvailable() override;
    int read(char* data, int maxLength) override;

    void startRecordingReceived() { m_recordReceived = true; }
    void startRecordingSent() { m_recordSent = true; }
    void stopRecordingReceived() { m_recordReceived = false; }
    void stopRecordingSent() { m_recordSent = false; }
    QByteArray recordedReceived() const { return m_recordedReceived; }
    QByteArray recordedSent() const { return m_recordedSent; }
    void clearRecordedReceived() { m_recordedReceived.clear(); }
    void clearRecordedSent() { m_recordedSent.clear(); }

    QString peerAddress() const;
    EDSAbstractConnection* connection() const { return m_connection; }
    // Whether the channel refused the peer's certificate (a plain channel never does).
    virtual bool certificateRejected() const { return false; }
    unifiedprotocol::ChannelEventListener* listener() const { return _eventListener; }

public slots:
    virtual void onReadyRead();
    virtual void onConnected();
    virtual void onError(QString error);
    virtual void onDisconnected();
    virtual void onDisconnect();

protected:
    virtual void printData(QByteArray bytes);
    // Tells the listener of a loss or error, or, while the session ends (beginEnding), keeps the first.
    void reportLoss(const std::string& reason);
    bool lossKept() const { return m_ending && !m_lossWhileEnding.empty(); }
    void recordSent(const char* data, int length);
    void recordReceived(const char* data, int length);

    EDSAbstractConnection* m_connection;
    bool m_client;

private:
    bool m_ending = false;
    std::string m_lossWhileEnding;
    bool m_recordReceived = false;
    QByteArray m_recordedReceived;
    bool m_recordSent = false;
    QByteArray m_recordedSent;
};
