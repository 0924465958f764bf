#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <functional>

class ApplicationSettings;
class ClientCore;
class UIController;

// Runs command objects ({"-show":""}, {"-L":{"-IP":"..."}}, ...). Untrusted sources (the
// single-instance channel) may run only "-show", "-L", "-O", "-X", "-snapshot" and "-needrestart";
// trusted ones (REST API, client core) run all. One object runs at most one command, the first
// in key order. Arguments are never logged. GUI thread.
class CommandInterpreter {
public:
    struct Hooks {
        std::function<ApplicationSettings*()> settings;        // may answer null
        std::function<bool(const QString& path)> saveSnapshot; // "-snapshot" "-log"
        std::function<void()> exitWithoutCore;                 // "-X" before a client core exists
    };

    explicit CommandInterpreter(Hooks hooks);

    void setClientCore(ClientCore* core) { m_core = core; }
    void setUIController(UIController* ui) { m_ui = ui; }

    bool handleCommand(const QByteArray& text, bool trusted);
    bool handleCommandMap(const QJsonObject& command, bool trusted);
    bool applySettingCommands(const QJsonObject& command);
    static bool isActionCommand(const QJsonObject& command) { return command.contains(QStringLiteral("-action")); }
    // A command of the client that only trusted sources run ("-F", "-shareapp", "-starthostflow", ...):
    // one from the single-instance channel is not run, and the log says so in one line.
    static bool runsOnlyWhenTrusted(const QString& key);

    // The default Base Unit Wi-Fi passphrase: installer-store value "DefaultBaseUnitWiFiKey".
    QString defaultWiFiKey();

private:
    bool runCommand(const QString& key, const QJsonObject& command);
    bool connect(const QJsonObject& argument);
    bool setBaseUnitAddress(const QJsonObject& command);
    bool action(const QJsonObject& argument);

    Hooks m_hooks;
    ClientCore* m_core = nullptr;
    UIController* m_ui = nullptr;
};
