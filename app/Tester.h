#pragma once

#include <QObject>
#include <QString>

class ClientCore;

// The automation tester (0 connection, 1 bandwidth, 2 extended-desktop test); for now it only
// asks the client core to connect through the Button and keeps its file name.
class Tester : public QObject {
    Q_OBJECT
public:
    Tester(ClientCore* clientCore, int mode);
    void doConnect();
    void setFilePath(const QString& path) { m_filePath = path; }
    int mode() const { return m_mode; }

private:
    ClientCore* m_clientCore;
    int m_mode;
    bool m_connecting = false;
    QString m_filePath;
};
