/*
 * Builds one BaseUnitConnection inside the thread that runs its slots, then starts it over the
 * route picked by the connection method. mpInit has to run before mpCreateConnection, which does
 * nothing while there is no connection.
 */
#include "connection/BaseUnitConnectionThreadWorker.h"

#include "connection/BaseUnitConnection.h"

#include <QDateTime>
#include <QThread>

#include <cstdlib>

BaseUnitConnectionThreadWorker::BaseUnitConnectionThreadWorker(int connectionMethod, const QString& address,
                                                               quint16 port, const BaseUnitConnectionSettings& settings)
    : m_connectionMethod(connectionMethod), m_address(address), m_port(port), m_settings(settings)
{
}

BaseUnitConnectionThreadWorker::~BaseUnitConnectionThreadWorker()
{
    // The connection goes before the event loop is told to stop. quit() acts on whichever thread
    // runs this destructor, so the worker has to be destroyed in the connection thread.
    delete m_connection;
    m_connection = nullptr;
    QThread::currentThread()->quit();
}

void BaseUnitConnectionThreadWorker::mpInit()
{
    m_connection = new BaseUnitConnection(m_settings);
    emit sgConnectionInitialized(m_connection);
}

void BaseUnitConnectionThreadWorker::mpCreateConnection()
{
    if (!m_connection)
        return;
    // Process-wide and reseeded per connection; rand() serves no security purpose here.
    std::srand(unsigned(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFFu));
    // Any other method leaves the connection idle, without an error signal.
    switch (m_connectionMethod) {
    case 1:
        m_connection->mpCreateDongleConnectionClient();
        break;
    case 2:
        m_connection->mpCreateNetworkConnectionClient(m_address, m_port, m_settings.gstreamerSource);
        break;
    case 3:
        m_connection->mpCreateHybridConnectionClient(m_address, m_port, m_settings.gstreamerSource);
        break;
    default:
        break;
    }
}
