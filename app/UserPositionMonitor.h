#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

class BaseunitListModel;
namespace client {
class IDeviceFinder;
class WlanManagerProxy;
}

// The process-wide user position monitor as the client core uses it, until presence detection
// lands: counted references (the last one deletes it), leave-room detection switched on and off,
// and no auto-test support (not available). Every call is recorded for tests. GUI thread.
class UserPositionMonitor : public QObject {
    Q_OBJECT
public:
    struct Network {
        QString bssid;
        QString ssid;
        int rssi = 0;
        int linkQuality = 0;
        qint64 timestamp = 0;
    };

    ~UserPositionMonitor() override;

    // One more counted reference to the process-wide monitor (made by the first).
    static std::shared_ptr<UserPositionMonitor> create(std::shared_ptr<client::IDeviceFinder> finder,
                                                       std::shared_ptr<client::WlanManagerProxy> wlan);
    static UserPositionMonitor* instance();

    virtual bool isAvailable() const { return false; }
    void onDongleConnectionChanged(bool broken);
    bool startAutoTestLeaveRoom();
    void stopAutoTestLeaveRoom();
    bool updateNetworkInAutoTest(const QList<Network>& networks);
    void setDataFolder(const QString& folder);
    void startLeaveRoomDetection(const QString& bssid, bool logEnabled);
    void stopLeaveRoomDetection();
    // The user said the leave-room prompt was wrong: the exit threshold rises (by 1.1) and detection stops.
    void setFalseAlaramOnLeaveRoomDetection();
    // Kept for the improvement programme; stores nothing.
    void recordLeaveRoomAnswer(const QString& dataFolder, bool answer);

    QStringList calls() const;

signals:
    void sgUserEnterMotionDetected();
    void sgUserExitMotionDetected();

private:
    UserPositionMonitor() = default;
    void record(const QString& call);

    mutable std::mutex m_mutex;
    QString m_dataFolder;
    QStringList m_calls;
};
