#pragma once

#include "connection/Status.h"

#include <QObject>
#include <QString>

#include <memory>

class EDSAbstractConnection;

namespace datapump {
class Datapump;
}
namespace donglecontroller {
class Dongle;
}

namespace DatapumpComm {

// The work of the Ruz4 Uzeriv's connection client: the dongle manager (with the scheduler that hands
// its work back to the constructing thread), the data pump over the Button's data connection, and
// one channel adaptor per connection asked for. Listens to the Button's status: the Button's loss
// is told to every adaptor as a disconnection (on the scheduler's thread, so queued into the
// adaptors' thread only when they live elsewhere).
// Always made by std::make_shared; setUp and shutDown run in the owning (connection) thread.
class DatapumpConnectionClientImpl : public QObject,
                                     public donglecontroller::Status::Listener,
                                     public std::enable_shared_from_this<DatapumpConnectionClientImpl> {
    Q_OBJECT
public:
    DatapumpConnectionClientImpl() = default;
    ~DatapumpConnectionClientImpl() override;

    void setUp();
    // Releases the data pump, then the dongle manager.
    void shutDown();
    // A new adaptor owned by the caller (an adaptor without channel control when the data pump did
    // not start: its connect fails).
    EDSAbstractConnection* addConnection(QString descriptor, QString address);
    std::weak_ptr<donglecontroller::Dongle> dongle() const { return m_dongle; }

    void onDongleDisconnected() override;

signals:
    // The Button was lost and could not be reached again.
    void sgDongleDisconnected();

private:
    std::shared_ptr<donglecontroller::Dongle> m_dongle;
    std::shared_ptr<datapump::Datapump> m_datapump;
};

} // namespace DatapumpComm
