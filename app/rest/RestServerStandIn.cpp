#include "rest/RestServerStandIn.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QTcpSocket>

namespace client {

RestServerStandIn::RestServerStandIn(quint16 port, const char* kind)
{
    connect(this, &QTcpServer::newConnection, this, &RestServerStandIn::answer);
    if (!listen(QHostAddress::LocalHost, port))
        LOL_ERROR << "[" << kind << "] Cannot listen on 127.0.0.1:" << port << ": " << errorString();
    else
        LOL_DEBUG << "[" << kind << "] Listening on 127.0.0.1:" << serverPort();
}

RestServerStandIn::~RestServerStandIn() { close(); }

void RestServerStandIn::answer()
{
    while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

} // namespace client
