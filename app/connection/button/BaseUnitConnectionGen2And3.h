#pragma once

#include "connection/BaseUnitConnectionMediator.h"
#include "connection/BaseUnitConnectionSettings.h"
#include "connection/DongleInformation.h"
#include "connection/TimestampProvider.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class EDSUSBConnectionClient;
class EDSUSBDongleConnection;
struct ConfigCommand;

namespace donglecontroller {
class CryptoProvider;
}

namespace client {

class DongleListener;

// What a protocol adapter of the Gen2/Gen3 variant is made from.
struct ButtonProtocolRequest {
    EDSConnectionClient* connectionClient = nullptr;
    EDSUSBDongleConnection* dongleConnection = nullptr;
    std::shared_ptr<donglecontroller::CryptoProvider> cryptoProvider;
    QString baseUnitAddress;
    bool carriedByButton = true;
    // The Ruz4 Uzeriv's audio capture instead of the Gen2/Gen3 Button's (no dongle connection).
    bool gen4Audio = false;
    BaseUnitConnectionSettings settings;
};
using ButtonProtocolCreator = std::function<std::shared_ptr<Protocol>(const ButtonProtocolRequest&)>;

// The adapters by kind: 1 classic, 2 UnifiedProtocol, 3 the older mirroring protocol. An empty
// creator makes no adapter (the variant logs an Error and gives the connection up).
struct ButtonProtocolCreators {
    ButtonProtocolCreator classic;
    ButtonProtocolCreator unified;
    ButtonProtocolCreator mirroring;
};

// The connection variant through a Gen2 or Gen3 Button, and its hybrid form (network address,
// Button link; the Button's events go nowhere). Opens the Button link, keeps the Button's clock in
// step, asks for the Button's configuration and makes the protocol from it (UnifiedProtocol,
// classic or the older mirroring protocol), then the Button's identity and SSID.
// Connection thread only; the Button link's signals arrive queued.
class BaseUnitConnectionGen2And3 : public QObject, public BaseUnitConnectionMediator {
public:
    static constexpr int kButtonInfoTimeoutMs = 4000;
    static constexpr const char* kAutoBaseUnitAddress = "192.168.2.1";

    // Button mode.
    BaseUnitConnectionGen2And3(std::weak_ptr<BaseUnitConnectionProxy> proxy,
                               std::shared_ptr<BaseUnitConnectionProtocolSettings> settings,
                               std::shared_ptr<DongleListener> dongleListener, QString dongleId,
                               ButtonProtocolCreators creators);
    // Hybrid mode.
    BaseUnitConnectionGen2And3(std::weak_ptr<BaseUnitConnectionProxy> proxy,
                               std::shared_ptr<BaseUnitConnectionProtocolSettings> settings, QString address,
                               int port, ButtonProtocolCreators creators);
    ~BaseUnitConnectionGen2And3() override;

    bool dumpState(SSLogger::SSUnit& unit) override;
    bool initialise() override;
    std::shared_ptr<donglecontroller::LedStateController> ledStateController() override;
    bool isButtonConnection() override { return true; }
    EDSAbstractConnection* addConnection(QString descriptor) override;

    QString baseUnitAddress() const { return _baseUnitAddress; }
    QString baseUnitDongleAddress() const { return _baseUnitDongleAddress; }

    void onConnectionClientInitialized();
    void onTimeSyncTimer();
    void onGetMfctInfoReceived(QString aParam, QString aValue);
    void onParameterValueRetreived(QString aParam, QString aValue);
    void onCtrlCmdReturnGetConfigListReceived(QList<ConfigCommand> aConfigReturn, bool ackFlag);
    void onGetBaseIPReceived(QString aBaseIP);
    void onButtonErrorStatusUpdate(quint8 status);

private:
    void init();
    bool createProtocol(int kind, const char* logPrefix);
    void requestIdentity();
    void reportDisconnected();

    std::shared_ptr<DongleListener> _dongleListener;
    bool _hybridConnection;
    QString _dongleId;
    EDSUSBDongleConnection* _dongleConnection = nullptr;
    std::shared_ptr<donglecontroller::LedStateController> _ledStateController;
    TimestampProvider _timestampProvider;
    QTimer* _timeSyncTimer = nullptr;
    QTimer* _buttonInfoTimer = nullptr;
    std::unique_ptr<DongleInformation> _dongleInformation;
    QString _SSID;
    QString _baseUnitDongleAddress;
    QString _baseUnitAddress;
    ButtonProtocolCreators _creators;
    QMetaObject::Connection _configConnection;
};

// The creators production uses: UnifiedProtocol, ClassicProtocol and ReflexiaProtocol (both MBP
// channels as USBChannel over the Button link).
ButtonProtocolCreators defaultButtonProtocolCreators();
// Replaces the creators of variants made from now on (tests: fakes; an empty set: the defaults).
void setButtonProtocolCreators(ButtonProtocolCreators creators);
ButtonProtocolCreators buttonProtocolCreators();
// Chains the Gen2/Gen3 Button, Ruz4 Uzeriv and hybrid kinds in front of the variant factory and makes the
// Button enumeration the finder of plugged-in Buttons.
void installButtonVariants();

} // namespace client
