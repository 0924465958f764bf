#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QMessageLogContext;

// The client's logging configuration: collects the logging choices of the command line and of
// start-up, turns them into process-wide handlers of lol once (apply) and routes Qt's own
// messages into the log. The only code of the client that sets the level or adds global handlers.
class EDSLogSettings {
public:
    // Installs qtMessageHandler and reads "-filelogging", "-logfile <path>", "-consolelogging"
    // and "-syslogging" from the arguments (program path first).
    EDSLogSettings(const QStringList& arguments, const QString& logFilePath);

    bool setLevelName(const QString& name);
    QString levelName() const { return m_levelName; }
    void enableFileLogging() { m_fileLogging = true; }
    void enableConsoleLogging() { m_consoleLogging = true; }
    void setMaxFileSizeKB(qint64 kilobytes) { m_maxFileSize = kilobytes * 1024; }
    bool getLogFile(QString& path) const;
    bool isLoggingEnabled() const { return m_fileLogging || m_syslogLogging || m_consoleLogging; }

    bool isFileLogging() const { return m_fileLogging; }
    bool isSyslogLogging() const { return m_syslogLogging; }
    bool isConsoleLogging() const { return m_consoleLogging; }
    // The logging switches as given (with the log file's name), for the client's restart of itself.
    const QStringList& givenArguments() const { return m_givenArguments; }
    qint64 maxFileSize() const { return m_maxFileSize; }

    // Sets the maximum level and adds the chosen handlers; call once.
    void apply();

    static void qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

private:
    void parseArguments(const QStringList& arguments);

    QString m_levelName = QStringLiteral("info");
    bool m_fileLogging = false;
    QString m_logFilePath;
    qint64 m_maxFileSize = 0;
    bool m_syslogLogging = false;
    bool m_consoleLogging = false;
    QStringList m_givenArguments;
};
