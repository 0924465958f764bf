#include "startup/IPCCommandReceiver.h"

#include <QLocalSocket>

IPCCommandReceiver::IPCCommandReceiver(QLocalSocket* socket, int silenceLimitMs) : m_socket(socket)
{
    m_silence.setSingleShot(true);
    m_silence.setInterval(silenceLimitMs);
    connect(&m_silence, &QTimer::timeout, this, &IPCCommandReceiver::drop);
    connect(m_socket, &QLocalSocket::readyRead, this, &IPCCommandReceiver::onRecvData);
    connect(m_socket, &QLocalSocket::disconnected, this, &IPCCommandReceiver::finish);
    m_silence.start();
    // Data or the close may have come before the signals were connected; look once the owner
    // has connected to this receiver.
    QTimer::singleShot(0, this, [this] {
        onRecvData();
        if (m_socket->state() == QLocalSocket::UnconnectedState)
            finish();
    });
}

IPCCommandReceiver::~IPCCommandReceiver()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->deleteLater();
    }
}

void IPCCommandReceiver::onRecvData()
{
    if (!m_socket || m_finished)
        return;
    m_message.append(m_socket->readAll());
    if (m_message.size() > kMaxMessage) {
        drop();
        return;
    }
    m_silence.start();
}

void IPCCommandReceiver::finish()
{
    if (m_finished)
        return;
    onRecvData();
    if (m_finished)
        return;
    m_finished = true;
    m_silence.stop();
    if (m_message.isEmpty())
        emit sgDropped();
    else if (m_message.startsWith('{'))
        emit sgOnJSONCommand(m_message);
    else
        emit sgOnCommand(m_message);
}

void IPCCommandReceiver::drop()
{
    if (m_finished)
        return;
    m_finished = true;
    m_silence.stop();
    m_message.clear();
    if (m_socket)
        m_socket->abort();
    emit sgDropped();
}
