#include "startup/RestartManager.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QProcess>

namespace client {

QString RestartManager::loggable(const QStringList& arguments)
{
    QStringList shown = arguments;
    for (int i = 0; i + 1 < shown.size(); ++i)
        if (shown.at(i) == QLatin1String("-p"))
            shown[i + 1] = QStringLiteral("***"); // the REST access code
    return shown.join(QLatin1Char(' '));
}

RestartManager::RestartManager() = default;

RestartManager::~RestartManager()
{
    if (!m_requested)
        return;
    LOL_INFO << "Restart app by command: " << m_command.program << " " << loggable(m_command.arguments);
    QProcess::startDetached(m_command.program, m_command.arguments);
}

void RestartManager::setRestartCommand(const QString& program, const QStringList& arguments)
{
    LOL_INFO << "set restart app with command: " << program << " " << loggable(arguments);
    m_command = {program, arguments};
    m_requested = true;
}

} // namespace client
