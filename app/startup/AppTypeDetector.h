#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class ApplicationSettings;

// Where the running copy comes from (Button storage, install folder, elsewhere), worked out once
// per process, and the command that restarts the client. GUI thread; no lock.
namespace apptypedetector {

enum AppType : int { None = 0, DesktopApp = 1, StoreApp = 3, ButtonApp = 16 };

// A restart command: a program and its arguments, started without a shell.
struct RestartCommand {
    QString program;
    QStringList arguments;
};

using VolumeLabelFunction = std::function<QString(const QString& path)>;

int getAppType();
bool isButtonApp();
bool isStoreApp();
bool isDesktopApp();
bool isAppAlreadyInstalled();
// showWindow false adds "--minimized", true "-show"; false when there is nothing to start.
bool getRestartCommand(bool showWindow, RestartCommand& command);

int classifyPath(const QString& path, const ApplicationSettings* settings,
                 const VolumeLabelFunction& volumeLabel = VolumeLabelFunction());
bool isButtonAppPath(const QString& path, const VolumeLabelFunction& volumeLabel = VolumeLabelFunction());
bool isInsideFolder(const QString& path, const QString& folder);
// The display name of the volume that holds path (its label, else its root path); "" when invalid.
QString volumeLabelOf(const QString& path);
// "ButtonApp StoreApp DesktopApp (0x13)"-style text of the start-up banner.
QString describeAppType();
// The running program's full path (/proc/self/exe).
QString executablePath();

} // namespace apptypedetector
