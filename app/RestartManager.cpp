#include "RestartManager.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QProcess>

namespace client {

RestartManager::RestartManager() = default;

RestartManager::~RestartManager()
{
    if (!m_requested)
        return;
    LOL_INFO << "Restart app by command: " << m_command.program << " " << m_command.arguments.join(QLatin1Char(' '));
    QProcess::startDetached(m_command.program, m_command.arguments);
}

void RestartManager::setRestartCommand(const QString& program, const QStringList& arguments)
{
    LOL_INFO << "set restart app with command: " << program << " " << arguments.join(QLatin1Char(' '));
    m_command = {program, arguments};
    m_requested = true;
}

} // namespace client
