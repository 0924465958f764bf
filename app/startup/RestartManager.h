#pragma once

#include "startup/AppTypeDetector.h"

#include <QObject>

namespace client {

// Keeps the restart command of the run and starts it, detached and without a shell, when it is
// destroyed late in tear-down (after the instance marker and servers were released).
class RestartManager : public QObject {
    Q_OBJECT
public:
    RestartManager();
    ~RestartManager() override;

    void setRestartCommand(const QString& program, const QStringList& arguments);
    bool isRestartRequested() const { return m_requested; }
    // The arguments as the log shows them: the value of "-p" (the REST access code) masked.
    static QString loggable(const QStringList& arguments);

private:
    apptypedetector::RestartCommand m_command;
    bool m_requested = false;
};

} // namespace client
