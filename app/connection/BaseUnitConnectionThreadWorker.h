#pragma once

#include "connection/BaseUnitConnectionSettings.h"

#include <QObject>
#include <QString>

class BaseUnitConnection;

// Lives in the connection thread: creates the BaseUnitConnection there (so that it and all it
// makes belong to that thread) and later tells it which road to take. Deleting the worker
// deletes the connection and ends the thread's event loop.
class BaseUnitConnectionThreadWorker : public QObject {
    Q_OBJECT
public:
    BaseUnitConnectionThreadWorker(int connectionMethod, const QString& address, quint16 port,
                                   const BaseUnitConnectionSettings& settings);
    ~BaseUnitConnectionThreadWorker() override;

public slots:
    void mpInit();
    void mpCreateConnection();

signals:
    void sgConnectionInitialized(BaseUnitConnection* apBaseUnitConnection);

private:
    BaseUnitConnection* m_connection = nullptr;
    int m_connectionMethod;
    QString m_address;
    quint16 m_port;
    BaseUnitConnectionSettings m_settings;
};
