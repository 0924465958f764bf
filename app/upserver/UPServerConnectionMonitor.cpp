// The session's use of the process-wide connection monitor: started for a session that streams
// audio over the network, its quality class relayed to the adapter.
#include "upserver/UPServer.h"

#include "upserver/streaming/UPConnectionMonitor.h"
#include "upserver/streaming/UPSessionMedia.h"

#include <lol/lol.h>

void UPServer::startConnectionMonitor()
{
    UPConnectionMonitor* monitor = UPConnectionMonitor::instance();
    monitor->setBaseUnitAddress(m_baseUnitAddress);
    const QRect screen = m_media ? m_media->capturedScreenRect() : QRect();
    monitor->setPixelCount(uint32_t(qMax(0, screen.width()) * qMax(0, screen.height())));
    // UniqueConnection: a session connects once however often it is started.
    connect(monitor, &UPConnectionMonitor::sgQualityChanged, this, &UPServer::onConnectionQualityChanged,
            Qt::UniqueConnection);
    connect(monitor, &UPConnectionMonitor::sgStateChanged, this, &UPServer::sgConnectionStateChanged,
            Qt::UniqueConnection);
    monitor->start();
    m_connectionMonitorStarted = true;
    LOL_DEBUG << "[UPServer::startConnectionMonitor]";
}

void UPServer::stopConnectionMonitor()
{
    // Only the session that started it stops it: another session's monitor keeps running.
    if (!m_connectionMonitorStarted)
        return;
    m_connectionMonitorStarted = false;
    if (UPConnectionMonitor* monitor = UPConnectionMonitor::existingInstance()) {
        disconnect(monitor, nullptr, this, nullptr);
        monitor->stop();
    }
}

void UPServer::onConnectionQualityChanged()
{
    UPConnectionMonitor* monitor = UPConnectionMonitor::existingInstance();
    if (!monitor)
        return;
    const int quality = monitor->quality();
    const bool known = (quality >= 1 && quality <= 4) || quality == -2;
    emit sgConnectionQualityChanged(known ? quality : 0);
}
