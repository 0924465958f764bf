// lumaportal start-up. For now: logging is configured as for an installed copy (file logging at
// "info", 5000 kB, one backup, plus the command line's logging options) and the event loop runs.
#include "EDSLogSettings.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velto"));
    QApplication::setApplicationName(QStringLiteral("Lumaportal Client"));

    const QString logFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    EDSLogSettings logSettings(app.arguments(), QDir(logFolder).filePath(QStringLiteral("lumaportal.log")));
    logSettings.enableFileLogging();
    logSettings.setMaxFileSizeKB(5000);
    logSettings.apply();

    LOL_INFO << "Lumaportal Client started.";
    LOL_INFO << "QT VERSION: " << qVersion();
    LOL_INFO << "Starting event loop.";
    const int code = app.exec();
    LOL_INFO << "Exiting application.";
    return code;
}
