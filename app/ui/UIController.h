#pragma once

#include <QGenericArgument>
#include <QMutex>
#include <QObject>
#include <QSystemTrayIcon>

class QImage;
class QJsonDocument;
class QQmlApplicationEngine;
class ClientCore;
namespace SSLogger {
class SSUnit;
}

// The one controller the QML user interface talks to. For now the members the process shell uses:
// it loads the placeholder main window ("qrc:/UI_V4/qml/main.qml"), shows it on a tray click,
// relays the restart request and the logging notice, and finds QML objects by name for the
// automation commands. GUI thread.
class UIController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool startHidden READ startHidden CONSTANT)
    Q_PROPERTY(bool openGLAvailable READ openGLAvailable CONSTANT)
public:
    UIController(ClientCore* clientCore, bool openGLAvailable, bool startHidden = false);
    ~UIController() override;

    bool startHidden() const { return m_startHidden; }
    bool openGLAvailable() const { return m_openGLAvailable; }

    // Breadth first over the root objects and their children, six levels deep. Error line and
    // false when no object has that objectName.
    bool invokeQMLFunction(const QString& objectName, const QString& functionName,
                           QGenericArgument argument = QGenericArgument(nullptr));
    bool mfSnapshot(SSLogger::SSUnit* unit);
    void mpOnSysTrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    // Emits showLogStorageDialog unless the folder text is empty.
    void showLogStorage(const QString& logMessage, const QString& logFolder);
    void enableContentViewFpsLogging();
    void setTestMode(bool testMode) { m_testMode = testMode; }
    bool shouldSendTrackEvent() const { return !m_testMode; }
    void quitCalendarService();
    void shutdownUltrasoundSonicHandoff();
    void connectByName(const QString& name);
    void startContentShare(bool showMeOnly, const QString& sourceType, const QString& sourceID);
    void setHostFlowUser(bool enable) { m_hostFlowUser = enable; }
    bool isHostFlowUser() const { return m_hostFlowUser; }
    void onUcStartMeeting(const QString& sourceInfo);
    void unShareUCMeetingIfPossible();

    // The user interface's restart action (what its QML calls once it exists).
    Q_INVOKABLE void requestRestart(bool showWindow);

    // --- Local REST API stand-ins: they answer empty until the user
    // interface issues grow them. GUI thread. ---
    void startContentView();
    void stopContentView();
    QImage getContentViewImage();
    QString getRoomDisplayWindowInfo();
    QJsonDocument getShareableAppListModel();
    QJsonDocument getStreamsOnDisplay();
    QString getDisplayMode();
    QString getUIVersion();
    void setUIVersion(const QString& version);
    void setUltrasoundIntegration(bool enable);
    bool isHostRoleSupported() { return false; }
    void requestToClaimHostRole(bool allowedTakeover);
    bool isHost() { return false; }
    bool hasOtherHost() { return false; }
    // The passcode entry's answer (placeholder window): hands the typed code to the core. The
    // code is never logged.
    Q_INVOKABLE void replyForAuthenticationPasscode(const QString& passcode);
    // The core's passcode question on the network path: numeric entries (length 0 or 4) are
    // shown through sgShowNumPasscodeUI.
    void showPasscodeUI(int pinType, int pinLength);
    // --- end of the REST API stand-ins ---

signals:
    void trayIconClicked();
    void versionUpdateDetected();
    void setRestartCommand(QString program, QStringList arguments);
    void usageStatisticsChanged();
    void showLogStorageDialog(QString logMessage, QString logFilePath);
    void helperShutdown(QString helper); // "calendar", "sonichandoff": for the shell's checks
    void sgShowNumPasscodeUI(int pinLength); // the placeholder window shows its passcode entry

private:
    ClientCore* m_clientCore;
    bool m_openGLAvailable;
    bool m_startHidden;
    bool m_testMode = false;
    bool m_hostFlowUser = false;
    QMutex m_lock;
    QQmlApplicationEngine* m_engine = nullptr;
};
