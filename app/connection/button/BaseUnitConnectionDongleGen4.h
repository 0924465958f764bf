#pragma once

#include "connection/BaseUnitConnectionMediator.h"
#include "connection/DongleInformation.h"
#include "connection/button/BaseUnitConnectionGen2And3.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class QTimer;

namespace donglecontroller {
class Dongle;
}

namespace DatapumpComm {
class ButtonObserver;
}

namespace client {

class DongleListener;

// The connection variant through a Ruz4 Uzeriv: checks that the Button is there and paired, wires
// its keys, identity and error reports to the connection's Button listener, waits for the Button's
// data connection to the Base Unit (retrying every 500 ms without end) and then runs the
// UnifiedProtocol adapter over data-pump channels.
// Connection thread only; the key signals of the observer reach the listener directly in the
// reporting thread, error reports are queued into this thread.
class BaseUnitConnectionDongleGen4 : public QObject, public BaseUnitConnectionMediator {
public:
    static constexpr int kRetryIntervalMs = 500;
    static constexpr const char* kBaseUnitAddress = "0.0.0.0:6542";

    BaseUnitConnectionDongleGen4(std::weak_ptr<BaseUnitConnectionProxy> proxy,
                                 std::shared_ptr<BaseUnitConnectionProtocolSettings> settings,
                                 std::shared_ptr<DongleListener> dongleListener,
                                 ButtonProtocolCreators creators = buttonProtocolCreators());
    ~BaseUnitConnectionDongleGen4() override;

    bool dumpState(SSLogger::SSUnit& unit) override;
    bool initialise() override;
    std::shared_ptr<donglecontroller::LedStateController> ledStateController() override;
    std::shared_ptr<donglecontroller::PeripheralStateController> peripheralStateController() override;
    bool isButtonConnection() override { return true; }
    EDSAbstractConnection* addConnection(QString descriptor) override;

    // One error report of the Button (connection thread).
    void onErrorReportReceived(QVariantMap aProperties);

private:
    bool mpCreateDatapumpConnectionClient();
    void retryDataConnection();
    void startProtocol();
    void startRetryTimer();
    std::shared_ptr<donglecontroller::Dongle> dongle() const;

    std::shared_ptr<DongleListener> m_dongleListener;
    std::shared_ptr<DatapumpComm::ButtonObserver> m_buttonObserver;
    std::unique_ptr<DongleInformation> m_dongleInformation;
    QString m_baseUnitAddress;
    ButtonProtocolCreators m_creators;
    QTimer* m_retryTimer = nullptr; // child of this object
};

} // namespace client
