#pragma once

#include <QObject>
#include <QString>
#include <QTime>

class EDSIODevice;

// Text messages over an EDSIODevice: each message is its UTF-8 body preceded by the body length
// in two bytes, big-endian (1..65535; 0 is invalid). Lives in the device's thread and is a Qt
// child of the device. One reading pass delivers at most one message; the rest is picked up by a
// zero-delay follow-up pass, so a receiver that stops listening in its slot sees no more.
class EDSMessageStream : public QObject {
    Q_OBJECT
public:
    explicit EDSMessageStream(EDSIODevice* device);
    ~EDSMessageStream() override;

    // aSingleMessage: stop listening after the next complete message (before it is emitted).
    void mpStartListening(bool aSingleMessage);
    void mpStopListening();
    // Texts over 65535 bytes of UTF-8 cannot be framed: they are refused (false) and logged.
    bool mpSendMessage(const QString& message);
    void mpLogStatus();
    bool mpIsListening() const { return m_listening; }

signals:
    void sgMessageReceived(QString aMessage);
    void sgErrorEncountered(QString aError);

public slots:
    void mpOnDataAvailable();

private:
    EDSIODevice* m_device;
    QByteArray m_body;
    bool m_reading = false;
    quint16 m_length = 0;
    quint16 m_received = 0;
    bool m_listening = false;
    bool m_singleMessage = false;
    QTime m_lastArrival;
};
