#pragma once

#include <QObject>
#include <QString>

class EDSAbstractConnection;

// The sending end of the bandwidth test: once its byte connection is up it sends one file as a
// 4-byte big-endian length and the file's bytes. Lives in the connection thread.
class TestConnection : public QObject {
    Q_OBJECT
public:
    // Takes the connection (owned) and starts connecting it.
    TestConnection(EDSAbstractConnection* connection, const QString& fileName);
    ~TestConnection() override;

signals:
    // The file was sent.
    void sgConnected();
    // The test ended without sending, or the connection broke.
    void sgDisconnected();

public slots:
    void mpOnConnected();
    void mpOnDisconnected();

private:
    EDSAbstractConnection* m_connection;
    QString m_fileName;
};
