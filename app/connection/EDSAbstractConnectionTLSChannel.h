#pragma once

#include "connection/EDSAbstractConnectionChannel.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <memory>
#include <vector>
#include <string>

class QTimer;

// The protocol channel with TLS in between: the library writes and reads plaintext, a pump moves
// records between two memory BIOs and the EDS connection. The listener hears connectedEvent only
// after the handshake completed and the Base Unit was accepted (chain to the trusted CAs, and the
// public key of the pinned certificate when one is known or required). TLS 1.2 at most, groups
// "sect283k1": the Base Units speak nothing else. Lives in its owner's thread; writeData only
// queues plaintext, the TLS engine is driven by the pump alone.
class EDSAbstractConnectionTLSChannel : public EDSAbstractConnectionChannel {
    Q_OBJECT
public:
    EDSAbstractConnectionTLSChannel(EDSAbstractConnection* connection, bool client);
    ~EDSAbstractConnectionTLSChannel() override;

    // A PEM file of trusted certificates (a Qt resource path such as ":/caCertificate" works too);
    // read into memory when the TLS objects are made.
    void addCaCertificate(const QString& path);
    // Trusted certificates given as PEM text.
    void addCaCertificatePem(const QByteArray& pem);
    void addCipher(const QString& name);
    void setPinningRequired(bool required);
    // May arrive after connect; an arrival on a connected channel runs the pump.
    void setPinnedCertificate(const std::string& pem);
    void setCertificateFile(const QString& path);
    void setPrivateKeyFile(const QString& path);
    void setVerifyPeer(bool verify);
    void setErrorsTolerated(bool tolerated);
    // 5000 ms unless a test shortens it.
    void setConnectionFailedTimeout(int ms);

    // Seals what is still queued, adds the close-notify and sends both before the transport closes.
    bool closeGracefully(int ms) override;
    // Seals the queued plaintext and sends the records (the scheduled pump would, from the loop).
    void flushWritten() override;

    int write(const char* data, int length) override;
    int writeData(const char* data, int length);
    int bytesAvailable() override;
    int read(char* data, int maxLength) override;

    bool isEncrypted() const { return m_encrypted; }
    // The handshake ended because the peer's certificate was missing, did not chain to a trusted
    // CA or did not match the pinned key: the owner tells this apart from a lost connection.
    bool certificateRejected() const override { return m_certificateRejected; }
    int errorCount() const { return m_errorCount; }
    // Negotiated protocol and cipher names, empty before the handshake.
    QString protocolVersion() const;
    QString cipherName() const;

    // Loads the resources of this library (":/caCertificate") into a program.
    static void initResources();

public slots:
    void onReadyRead() override;
    void onConnected() override;
    void onError(QString error) override;
    void onDisconnected() override;
    void processBios();
    void onConnectionFailedTimeout();

private slots:
    void runScheduledPump();

private:
    struct Tls;

    bool initSsl();
    bool initSslOnce();
    void resetSsl();
    bool startHandshake();
    bool validateCertificate();
    // One pump step each: pending plaintext into records; the engine's records onto the connection.
    // False when the stream cannot go on (reported through handleError).
    bool encryptPending();
    bool sendRecords(std::vector<char>& buffer);
    void handleError(const std::string& reason);
    bool loadTrustedCertificates();
    std::string prefix(const char* method) const;

    QTimer* m_connectionFailedTimer;
    bool m_initialized = false;
    bool m_errorsTolerated = false;
    bool m_verifyPeer = false;
    QString m_privateKeyFile;
    QString m_certificateFile;
    bool m_pinningRequired = false;
    bool m_pinnedCertificateReceived = false;
    // The Button answered an empty pinned certificate: nothing to pin, the chain alone decides (a
    // Ruz4 Uzeriv always answers so, a Gen3 Button without one too).
    bool m_pinnedCertificateEmpty = false;
    bool m_encrypted = false;
    bool m_handshakeFailed = false;
    bool m_certificateRejected = false;
    bool m_pumpScheduled = false;
    bool m_closeNotifySent = false;
    int m_verifyDepth = 4;
    QStringList m_ciphers;
    QStringList m_caCertificateFiles;
    QList<QByteArray> m_caCertificates;
    QByteArray m_pendingPlaintext;
    QByteArray m_decrypted;
    int m_bytesIn = 0;
    int m_bytesOut = 0;
    int m_errorCount = 0;
    std::unique_ptr<Tls> m_tls;
};
