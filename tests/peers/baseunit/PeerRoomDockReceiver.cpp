/*
 * Answers the client's room-dock start requests and passes notifications the other way. A start
 * request takes the first path that applies: the scripted error, the scripted reply when no CA is
 * set, or a certificate signed by an openssl child process. The notification methods do nothing
 * once the module has been deleted.
 */
#include "PeerRoomDockReceiver.h"

#include <QFile>
#include <QProcess>

using namespace unifiedprotocol;

namespace baseunitpeer {

void PeerRoomDockReceiver::startRoomDockRequestEvent(std::shared_ptr<RoomDockModuleServer::IncomingStartRoomDock> request)
{
    // Recorded before any answer is chosen, so refused requests appear in the list too.
    m_csrRequests.push_back(request->getCsrRequest());
    if (m_errorCode != 0) {
        request->sendError(m_errorCode);
        return;
    }
    if (m_caCertificateFile.empty()) {
        request->sendReply(m_reply);
        return;
    }
    // The request goes to openssl as data on its standard input, never on a command line.
    QProcess openssl;
    // With no input or output file named, openssl x509 reads the request from standard input and
    // prints the certificate. The serial follows the successes: the first is 1000, the next 1001,
    // and a failed signing does not advance it.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-CA"),
                   QString::fromStdString(m_caCertificateFile), QStringLiteral("-CAkey"),
                   QString::fromStdString(m_caKeyFile), QStringLiteral("-set_serial"),
                   QString::number(1000 + m_signed.size()), QStringLiteral("-days"), QStringLiteral("2"),
                   QStringLiteral("-sha256")});
    openssl.write(QByteArray::fromStdString(request->getCsrRequest()));
    openssl.closeWriteChannel();
    // Blocks this thread for up to 60 seconds. It also returns false when openssl could not be
    // started, which ends in error 1 below.
    const bool finished = openssl.waitForFinished(60000);
    const QByteArray certificate = openssl.readAllStandardOutput();
    if (!finished || openssl.exitCode() != 0 || certificate.isEmpty()) {
        request->sendError(1);
        return;
    }
    // Works on a copy, so the scripted reply keeps its own values for later requests.
    roomdock::StartRoomDockReply reply = m_reply;
    reply.certificate = certificate.toStdString();
    QFile ca(QString::fromStdString(m_caCertificateFile));
    if (ca.open(QIODevice::ReadOnly))
        reply.rootCaCertificate = ca.readAll().toStdString();
    reply.peripherals.cameraName = "Room camera";
    reply.peripherals.speakerName = "Room speaker";
    reply.peripherals.microphoneName = "Room microphone";
    reply.peripherals.cameraConnected = reply.peripherals.speakerConnected = reply.peripherals.microphoneConnected =
        true;
    m_signed.push_back(reply.certificate);
    request->sendReply(reply);
}

// A non-empty certificate path switches signing on; the files are first opened when a request
// arrives.
void PeerRoomDockReceiver::signWith(const std::string& caCertificateFile, const std::string& caKeyFile)
{
    m_caCertificateFile = caCertificateFile;
    m_caKeyFile = caKeyFile;
}

void PeerRoomDockReceiver::sendStatus(const roomdock::RoomDockStatus& status)
{
    if (m_module)
        m_module->roomDockStatusUpdateNotification(status);
}

void PeerRoomDockReceiver::sendPeripherals(const roomdock::PeripheralInfo& peripherals)
{
    if (m_module)
        m_module->roomDockUpdatePeripheralsNotification(peripherals);
}

void PeerRoomDockReceiver::sendStopped(const std::string& reason)
{
    if (m_module)
        m_module->roomDockStoppedNotification(reason);
}

} // namespace baseunitpeer
