// Test program: configures logging exactly as start-up does and logs a fixed set of messages,
// so that tests can look at the process-wide effects (stdout, the log file) from outside.
//   logsettings_probe <log file> [client arguments...]
// PROBE_FILE_LEVEL=<name> asks for file logging at that level (as start-up's options do),
// PROBE_MAX_KB=<n> sets the size limit.
#include "settings/EDSLogSettings.h"

#include <lol/lol.h>

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    const QString logFile = arguments.value(1);
    arguments.removeAt(1);

    EDSLogSettings settings(arguments, logFile);
    if (const char* level = std::getenv("PROBE_FILE_LEVEL")) {
        const bool accepted = settings.setLevelName(QString::fromUtf8(level));
        std::printf("\nlevel accepted: %d, level: %s\n", accepted, qPrintable(settings.levelName()));
        settings.enableFileLogging();
        if (const char* kb = std::getenv("PROBE_MAX_KB"))
            settings.setMaxFileSizeKB(std::atoll(kb));
    }
    QString path;
    const bool file = settings.getLogFile(path);
    std::printf("\nfile: %d path: %s enabled: %d\n", file, qPrintable(path), settings.isLoggingEnabled());
    std::fflush(stdout);
    settings.apply();

    for (int level = 0; level <= 9; ++level)
        lol::LogRecord(level) << "[Probe::main] level " << level;
    qDebug("qt-debug %d", 1);
    qInfo("qt-info");
    qWarning("qt-warning");
    qCritical("qt-critical");
    qWarning("before QGLShader::link after");
    EDSLogSettings::qtMessageHandler(QtWarningMsg, QMessageLogContext(), QStringLiteral("no context %1"));
    return 0;
}
