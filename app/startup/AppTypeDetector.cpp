#include "startup/AppTypeDetector.h"

#include "settings/ApplicationSettings.h"
#include "startup/IClientApplication.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <registry/RegistryKey.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace apptypedetector {
namespace {
int g_cachedType = None;
}

QString executablePath()
{
    const QString path = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return path.isEmpty() ? QCoreApplication::applicationFilePath() : path;
}

QString volumeLabelOf(const QString& path)
{
    const QStorageInfo storage(path);
    return storage.isValid() ? storage.displayName() : QString();
}

bool isInsideFolder(const QString& path, const QString& folder)
{
    if (path.compare(folder, Qt::CaseInsensitive) == 0)
        return true;
    return folder.endsWith(QLatin1Char('/')) && folder.size() < path.size() &&
           path.left(folder.size()).compare(folder, Qt::CaseInsensitive) == 0;
}

bool isButtonAppPath(const QString& path, const VolumeLabelFunction& volumeLabel)
{
    const QString baseName = QFileInfo(path).baseName();
    if (baseName.startsWith(QLatin1String("LumaportalButtonApp")))
        return true;
    const QString label = volumeLabel ? volumeLabel(path) : volumeLabelOf(path);
    return label == QLatin1String("Lumaportal");
}

int classifyPath(const QString& path, const ApplicationSettings* settings, const VolumeLabelFunction& volumeLabel)
{
    if (path.isEmpty())
        return None;
    if (isButtonAppPath(path, volumeLabel))
        return ButtonApp;
    if (settings && isInsideFolder(path, settings->getPathInstallApp()))
        return StoreApp;
    return DesktopApp;
}

int getAppType()
{
    if (g_cachedType != None)
        return g_cachedType;
    int type = None;
    if (IClientApplication* application = IClientApplication::instance()) {
        if (QCoreApplication::arguments().contains(QStringLiteral("-behaveAsButtonApp"))) {
            LOL_DEBUG << "The client will behave as if lauched from the button because the '-behaveAsButtonApp' "
                         "command line parameter was passed.";
            type = ButtonApp;
        } else {
            ApplicationSettings* settings = application->getApplicationSettings();
            QString path;
            if (settings) {
                path = settings->getPathUnpackApp();
                if (path.isEmpty())
                    path = executablePath();
            }
            type = classifyPath(path, settings);
        }
    }
    g_cachedType = type;
    return type;
}

bool isButtonApp() { return getAppType() == ButtonApp; }
bool isStoreApp() { return getAppType() == StoreApp; }
bool isDesktopApp() { return (getAppType() & 1) != 0; }

bool isAppAlreadyInstalled()
{
    for (const QString& name : registry::organisationSubKeys(registry::Hive::CurrentUser, QStringLiteral("Velto"))) {
        if (name == ApplicationSettings::installerStoreName()) {
            registry::RegistryKey key(registry::Hive::CurrentUser, ApplicationSettings::installerStoreKeyPath());
            return key.contains(QStringLiteral("NativeAppPath"));
        }
    }
    return false;
}

bool getRestartCommand(bool showWindow, RestartCommand& command)
{
    command.program = executablePath();
    command.arguments.clear();
    if (IClientApplication* application = IClientApplication::instance()) {
        if (ApplicationSettings* settings = application->getApplicationSettings()) {
            command.program = settings->getPathInstallApp() + ApplicationSettings::executableName();
            LOL_INFO << "[apptypedetector::getRestartCommand] The installed app exePath = " << command.program << ".";
        }
        if (!QFileInfo::exists(command.program)) {
            // A Button copy on a PC with the client installed hands over to the installed copy,
            // never to itself.
            if (isButtonApp() && isAppAlreadyInstalled()) {
                LOL_INFO << "[apptypedetector::getRestartCommand] The installed app is NOT exist, do nothing";
                return false;
            }
            // No installed copy (a Button copy, or a client run from its own folder): the running
            // program starts again.
            command.program = executablePath();
            LOL_INFO << "[apptypedetector::getRestartCommand] No installed app, the running app starts again: "
                     << command.program;
        }
    }
    // "-show" reaches the new copy through its single-instance channel and brings its window up.
    command.arguments << (showWindow ? QStringLiteral("-show") : QStringLiteral("--minimized"));
    return true;
}

QString describeAppType()
{
    QString text;
    if (isButtonApp())
        text += QStringLiteral("ButtonApp ");
    if (isStoreApp())
        text += QStringLiteral("StoreApp ");
    if (isDesktopApp())
        text += QStringLiteral("DesktopApp ");
    return QStringLiteral("%1(0x%2)").arg(text).arg(getAppType(), 2, 16, QLatin1Char('0'));
}

} // namespace apptypedetector
