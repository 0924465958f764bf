#include "connection/button/ButtonObserver.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

namespace DatapumpComm {

void ButtonObserver::onMainButtonPressed() { emit onMainButtonPressedEvent(); }

void ButtonObserver::onMainButtonReleased() { emit onMainButtonReleasedEvent(); }

void ButtonObserver::onQuickButtonPressed() { emit onQuickButtonPressedEvent(); }

void ButtonObserver::onErrorReportReceived(const std::map<std::string, std::string>& properties)
{
    QVariantMap map;
    for (const auto& entry : properties)
        map.insert(QString::fromStdString(entry.first), QString::fromStdString(entry.second));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_forwarding) {
        emit onErrorReportReceivedEvent(map);
        return;
    }
    LOL_INFO << "event be queued, Message: " << map.value(QStringLiteral("Message")).toString();
    m_pendingReports.append(map);
}

void ButtonObserver::startForwarding()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_forwarding)
        return;
    m_forwarding = true;
    const QList<QVariantMap> pending = std::move(m_pendingReports);
    m_pendingReports.clear();
    for (const QVariantMap& report : pending)
        emit onErrorReportReceivedEvent(report);
}

} // namespace DatapumpComm
