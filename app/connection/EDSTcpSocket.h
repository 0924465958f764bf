#pragma once

#include <QTcpSocket>

// The socket class of every TCP connection of the EDS path.
class EDSTcpSocket : public QTcpSocket {
    Q_OBJECT
public:
    explicit EDSTcpSocket(QObject* parent = nullptr) : QTcpSocket(parent) {}
};
