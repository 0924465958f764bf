#include "upserver/audio/DongleGen3AudioGrabber.h"

#include "button/EDSUSBDongleConnection.h"

#include <lol/lol.h>

namespace upserver {

void DongleGen3AudioGrabber::pauseGrabbing()
{
    if (!m_audioOpen)
        return;
    LOL_DEBUG << "[DongleGen3AudioGrabber::stopGrabbing] Closing audio connection.";
    if (m_connection)
        m_connection->mpCloseAudioConnection();
    m_audioOpen = false;
}

void DongleGen3AudioGrabber::resumeGrabbing()
{
    if (m_audioOpen || m_descriptor.isEmpty())
        return;
    LOL_DEBUG << "[DongleGen3AudioGrabber::resumeGrabbing] Opening audio connection.";
    if (m_connection)
        m_connection->mpOpenAudioConnection(QStringLiteral("%1/edsaudio").arg(m_descriptor));
    m_audioOpen = true;
}

} // namespace upserver
