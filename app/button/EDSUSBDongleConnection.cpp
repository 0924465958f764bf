#include "button/EDSUSBDongleConnection.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

void EDSUSBDongleConnection::mpOpenAudioConnection(const QString& text)
{
    LOL_DEBUG << QStringLiteral("Opening audio connection on dongle: %1").arg(text);
    mpSendControlCommand(OpenAudioConnection, text.toUtf8());
}

void EDSUSBDongleConnection::mpCloseAudioConnection()
{
    LOL_DEBUG << "Closing audio connection on dongle";
    mpSendControlCommand(CloseAudioConnection, QByteArray());
}

void EDSUSBDongleConnection::mpSendControlCommand(uint8_t command, const QByteArray& payload)
{
    QByteArray bytes;
    bytes.append(char(command));
    const uint32_t length = uint32_t(payload.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((length >> shift) & 0xFF));
    bytes.append(payload);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sent.push_back(bytes);
}

std::vector<QByteArray> EDSUSBDongleConnection::sentCommands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sent;
}
