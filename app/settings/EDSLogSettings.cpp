/*
 * Collects logging choices and turns them into log handlers in one step. The constructor hooks up
 * Qt's messages and reads the command line, setters may then change the choices, and apply() acts
 * on what is set at that moment. A setter called after apply() therefore changes the stored choice
 * but not the running log.
 */
#include "settings/EDSLogSettings.h"

#include "settings/LogLevelNames.h"

#include <lol/Handlers.h>
#include <lol/Logger.h>

#include <QDir>
#include <QFileInfo>

#include <cstdio>

// The handler is process-wide and static, so it does not depend on this object's lifetime. The
// path given here holds unless "-logfile" replaces it.
EDSLogSettings::EDSLogSettings(const QStringList& arguments, const QString& logFilePath)
    : m_logFilePath(logFilePath)
{
    qInstallMessageHandler(&EDSLogSettings::qtMessageHandler);
    parseArguments(arguments);
}

// Logging is not configured yet, so these notes go to standard output, each on a line of its own:
// the console log that follows starts on a fresh line.
void EDSLogSettings::parseArguments(const QStringList& arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Only switches from the command line enter m_givenArguments; enableFileLogging() does
        // not, so a restart repeats just what was given.
        if (argument == QLatin1String("-filelogging")) {
            m_fileLogging = true;
            m_givenArguments << argument;
            std::printf("The 'filelogging' command line parameter was passed.\n");
        } else if (argument == QLatin1String("-logfile")) {
            // Sets the path only; writing a file still takes "-filelogging". The missing name is
            // possible only at the last argument, so leaving the loop loses nothing.
            if (i + 1 >= arguments.size()) {
                std::printf("ERROR: Too few arguments while defining log file name\n");
                break;
            }
            // The next argument is taken as the name whatever it says, and ++i keeps it from being
            // read as a switch.
            m_logFilePath = arguments.at(++i);
            m_givenArguments << argument << m_logFilePath;
            std::printf("The 'logfile' command line parameter was passed.\n");
        } else if (argument == QLatin1String("-consolelogging")) {
            m_consoleLogging = true;
            m_givenArguments << argument;
            std::printf("The 'consolelogging' command line parameter was passed.\n");
        } else if (argument == QLatin1String("-syslogging")) {
            m_syslogLogging = true;
            m_givenArguments << argument;
            std::printf("The 'syslogging' command line parameter was passed.\n");
        }
    }
    std::fflush(stdout);
}

// An unknown name leaves the former level in place, so m_levelName only changes to names the
// lookup knows.
bool EDSLogSettings::setLevelName(const QString& name)
{
    int level = 0;
    if (!edscommon::logLevelFromName(name, level))
        return false;
    m_levelName = name.toLower();
    return true;
}

// path is left alone when file logging is off.
bool EDSLogSettings::getLogFile(QString& path) const
{
    if (m_fileLogging)
        path = m_logFilePath;
    return m_fileLogging;
}

void EDSLogSettings::apply()
{
    int level = 6;
    edscommon::logLevelFromName(m_levelName, level);
    lol::setMaxLogLevel(level);

    if (m_fileLogging) {
        const QString folder = QFileInfo(m_logFilePath).absolutePath();
        // The folder must exist before the handler opens its file in it.
        QDir().mkpath(folder);
        auto handler = lol::makeRotatingFileHandler(m_logFilePath.toUtf8().toStdString(), 1, m_maxFileSize, true);
        // Without a handler, file logging is left out and the other targets are still added.
        if (handler)
            lol::addGlobalHandler(lol::makeThreadSafeHandler(std::move(handler)));
    }
    if (m_syslogLogging)
        lol::addGlobalHandler(lol::makeSyslogHandler());
    if (m_consoleLogging)
        lol::addGlobalHandler(lol::makeThreadSafeHandler(lol::makeConsoleHandler()));
}

void EDSLogSettings::qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Qt passes null for file and function in builds without message context, hence the checks.
    // All four parts go in through one arg call, so a "%1" inside the message is not replaced.
    const QString text = QStringLiteral("[Qt] [%1:%2, %3] %4")
                             .arg(QString::fromUtf8(context.file ? context.file : ""), QString::number(context.line),
                                  QString::fromUtf8(context.function ? context.function : ""), message);
    // Tests the assembled text, so the name is found in the function part as well as in the
    // message.
    if (text.contains(QLatin1String("QGLShader::link")))
        return;

    int level;
    switch (type) {
    case QtDebugMsg:
        level = 7;
        break;
    case QtWarningMsg:
        level = 4;
        break;
    case QtCriticalMsg:
    // Qt ends the program itself once the handler returns from a fatal message, so logging it is
    // enough.
    case QtFatalMsg:
        level = 2;
        break;
    default:
        return; // info messages are not logged
    }
    lol::getThreadLogger().log(text.toUtf8().toStdString(), level);
}
