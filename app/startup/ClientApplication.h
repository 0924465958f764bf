#pragma once

#include "startup/IClientApplication.h"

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

    ApplicationSettings* getApplicationSettings() override;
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
    QStringList getLogFileList() override;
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
