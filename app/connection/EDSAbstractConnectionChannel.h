#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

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
    void recordSent(const char* data, int length);
    void recordReceived(const char* data, int length);

    EDSAbstractConnection* m_connection;
    bool m_client;

private:
    bool m_recordReceived = false;
    QByteArray m_recordedReceived;
    bool m_recordSent = false;
    QByteArray m_recordedSent;
};
