#include "UserPositionMonitor.h"

#include <lol/lol.h>

namespace {
std::mutex g_instanceMutex;
std::weak_ptr<UserPositionMonitor> g_instance;
UserPositionMonitor* g_raw = nullptr;
} // namespace

UserPositionMonitor::~UserPositionMonitor()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_raw == this)
        g_raw = nullptr;
}

std::shared_ptr<UserPositionMonitor> UserPositionMonitor::create(std::shared_ptr<client::IDeviceFinder>,
                                                                 std::shared_ptr<client::WlanManagerProxy>)
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (auto existing = g_instance.lock())
        return existing;
    std::shared_ptr<UserPositionMonitor> monitor(new UserPositionMonitor);
    g_instance = monitor;
    g_raw = monitor.get();
    LOL_DEBUG << "[UserPositionMonitor::create] created";
    return monitor;
}

UserPositionMonitor* UserPositionMonitor::instance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    return g_raw;
}

void UserPositionMonitor::record(const QString& call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls << call;
}

QStringList UserPositionMonitor::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void UserPositionMonitor::onDongleConnectionChanged(bool broken)
{
    record(QStringLiteral("onDongleConnectionChanged %1").arg(broken));
}

bool UserPositionMonitor::startAutoTestLeaveRoom()
{
    record(QStringLiteral("startAutoTestLeaveRoom"));
    return false;
}

void UserPositionMonitor::stopAutoTestLeaveRoom() { record(QStringLiteral("stopAutoTestLeaveRoom")); }

bool UserPositionMonitor::updateNetworkInAutoTest(const QList<Network>& networks)
{
    record(QStringLiteral("updateNetworkInAutoTest %1").arg(networks.size()));
    return false;
}

void UserPositionMonitor::setDataFolder(const QString& folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dataFolder = folder;
    m_calls << QStringLiteral("setDataFolder");
}

void UserPositionMonitor::startLeaveRoomDetection(const QString& bssid, bool logEnabled)
{
    record(QStringLiteral("startLeaveRoomDetection %1 %2").arg(bssid).arg(logEnabled));
}

void UserPositionMonitor::stopLeaveRoomDetection() { record(QStringLiteral("stopLeaveRoomDetection")); }

void UserPositionMonitor::setFalseAlaramOnLeaveRoomDetection()
{
    record(QStringLiteral("setFalseAlaramOnLeaveRoomDetection"));
    stopLeaveRoomDetection();
}

void UserPositionMonitor::recordLeaveRoomAnswer(const QString&, bool answer)
{
    record(QStringLiteral("recordLeaveRoomAnswer %1").arg(answer));
}
