#pragma once

#include "IClientApplication.h"

#include <QApplication>
#include <QJsonDocument>
#include <QMutex>
#include <QStringList>

#include <memory>

class ApplicationSettings;
class ClientCore;
class CommandInterpreter;
class CommandParser;
class IPCForCommandLine;
class UIController;
namespace client {
class IDeviceFinder;
class WlanManagerProxy;
}
namespace wlan {
class IWlanManager;
}

// The client's application object: owns the settings (made on first use), runs the command texts
// of the single-instance channel (untrusted) and of the REST API and client core (trusted), and
// keeps the command-line items that must run once the event loop runs. While it is built it
// applies the settings items of its own command line ("-minimized", ...) and drops "-action".
// Reached through instance() on the GUI thread.
class ClientApplication : public QApplication, public IClientApplication {
    Q_OBJECT
public:
    ClientApplication(int& argc, char** argv);
    ~ClientApplication() override;

    static ClientApplication* instance();

    ApplicationSettings* getApplicationSettings();
    void ensureApplicationSettings() { (void)getApplicationSettings(); }
    void setClientCore(ClientCore* core);
    ClientCore* getClientCore() const { return m_clientCore; }
    void setUIController(UIController* ui);
    UIController* getUIController() const { return m_uiController; }

    bool forwardCommandLine(IPCForCommandLine* channel);
    int keptCommandCount() const;

    bool mpHandleCommand(const QByteArray& text, bool trusted) override;
    QByteArray queryUIProperty(const QByteArray& objectName, const QByteArray& propertyName) override;
    QJsonDocument buildUISnapshot();
    QString getLogFilePath();
    QStringList getLogFileList();
    bool saveSnapshotLog(const QString& path);

signals:
    void applicationShouldTerminate();

public slots:
    void mpOnRecvDataFromIPC(QByteArray data);

private:
    void takeCommandLine(int argc, char** argv);

    ClientCore* m_clientCore = nullptr;
    UIController* m_uiController = nullptr;
    std::unique_ptr<ApplicationSettings> m_settings;
    std::unique_ptr<CommandParser> m_commandLine;
    std::unique_ptr<CommandInterpreter> m_interpreter;
    QString m_logFilePath;
    QMutex m_queryLock;
};

// The client core's discovery and Wi-Fi services: null ones for a Button copy; the desktop copy
// gets the device finder over the proxy (the core calls initialise before the first
// startDiscovery).
std::shared_ptr<client::IDeviceFinder> createDeviceFinder(std::shared_ptr<client::WlanManagerProxy> wlanManager);
std::unique_ptr<client::WlanManagerProxy> createWlanManagerProxy();
