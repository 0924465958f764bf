#pragma once

#include "sslogger/SSLoggable.h"

#include <QString>

#include <memory>

class EDSAbstractConnection;
class EDSConnectionClient;
class EDSThread;
class Protocol;

namespace donglecontroller {
class LedStateController;
class PeripheralStateController;
} // namespace donglecontroller

namespace client {

class BaseUnitConnectionProxy;
class BaseUnitConnectionProtocolSettings;

// Base of the transport variants of one Base Unit connection: holds the protocol adapter the
// variant creates, the connection client, the weak link back to the connection, the shared
// settings and the Button's controllers (null ones until a Button variant replaces them).
// Connection thread only, except a protocol of kind 3, which connects on "_protocolSetupThread".
class BaseUnitConnectionMediator : public SSLogger::SSLoggable {
public:
    BaseUnitConnectionMediator(std::weak_ptr<BaseUnitConnectionProxy> listener,
                               std::shared_ptr<BaseUnitConnectionProtocolSettings> settings);
    ~BaseUnitConnectionMediator() override;
    BaseUnitConnectionMediator(const BaseUnitConnectionMediator&) = delete;
    BaseUnitConnectionMediator& operator=(const BaseUnitConnectionMediator&) = delete;

    // Adds the protocol's own dump as the child "_protocol" when the protocol added anything.
    // Always true. Variants add their own values first, then call this.
    bool dumpState(SSLogger::SSUnit& unit) override;

    // Opens the transport, creates the protocol and starts it; true when usable.
    virtual bool initialise() = 0;
    virtual std::shared_ptr<donglecontroller::LedStateController> ledStateController();
    virtual std::shared_ptr<donglecontroller::PeripheralStateController> peripheralStateController();
    virtual bool isButtonConnection() = 0;
    // One more byte connection to the Base Unit, owned by the caller; null without a client.
    virtual EDSAbstractConnection* addConnection(QString descriptor) = 0;

    static constexpr int kProtocolThreadEndMs = 30000;

    void connectProtocol();
    // An adapter on a thread of its own is released there and its thread ends. `waitForItsThread`
    // (before the Button link goes, whose connections the adapter's channels use): waits, at most
    // kProtocolThreadEndMs, until that has happened.
    void closeProtocol(bool waitForItsThread = false);
    void onBaseUnitDisconnected();
    std::weak_ptr<Protocol> protocol() const { return m_protocol; }

protected:
    std::shared_ptr<Protocol> m_protocol;
    EDSConnectionClient* m_connectionClient = nullptr; // owned
    std::weak_ptr<BaseUnitConnectionProxy> m_listener;
    std::shared_ptr<BaseUnitConnectionProtocolSettings> m_settings;
    EDSThread* m_protocolSetupThread = nullptr; // deletes itself when finished
    std::shared_ptr<donglecontroller::LedStateController> m_ledStateController;
    std::shared_ptr<donglecontroller::PeripheralStateController> m_peripheralStateController;
};

} // namespace client
