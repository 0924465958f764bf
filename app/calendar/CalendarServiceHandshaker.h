#pragma once

#include <QObject>
#include <QString>

class QJsonDocument;
class QNetworkAccessManager;
class QNetworkReply;

namespace client {

// The client's side of the two-stage "/init" handshake with the calendar service on one port: it
// proves that the program on the port answers as the service does, and both sides derive the API
// key from it. GUI thread. The seed, the secrets and the key never reach the log.
class CalendarServiceHandshaker : public QObject {
    Q_OBJECT
public:
    explicit CalendarServiceHandshaker(QObject* parent = nullptr);

    // Makes the network manager and connects handshakeFail to reset. Call once, before anything
    // else connects to the signals: reset then runs before any other receiver of handshakeFail, so
    // that one may start the next handshake at once.
    void init();
    // Starts a handshake with 127.0.0.1:port; ignored while one is running.
    void startHandshake(const QString& seed, int port);

    // The proof of a value under a label: SHA-256 of the value followed by the label, as 64
    // lower-case hexadecimal characters.
    static QString handshakeProof(const QString& value, const QString& label);

    int step() const { return m_step; }
    bool isBusy() const { return m_busy; }

public slots:
    // Forgets the running handshake; an answer still on its way is ignored.
    void reset();

signals:
    void handshakeSuccess(QString apiKey);
    void handshakeFail();

private:
    void sendInitRequest(int port, const QString& stage);
    void handleCalendarServiceHandshakeReply(const QJsonDocument& document);
    void verifyServiceFirstStage();
    void verifyServiceFinalStage();
    void dropPendingReply();

    QString m_seed;
    QString m_serviceFirstSecret;
    QString m_serviceFinalSecret;
    QNetworkAccessManager* m_network = nullptr;
    QNetworkReply* m_pending = nullptr; // the "/init" request on its way, if any
    int m_step = 0;                     // 0 idle, 1 "syn" sent, 2 "ack" sent, 3 verified
    int m_port = -1;
    bool m_busy = false;
};

} // namespace client
