#include "connection/BaseUnitConnectionMediator.h"

#include "connection/BaseUnitConnectionProtocolSettings.h"
#include "connection/BaseUnitConnectionProxy.h"
#include "connection/EDSConnectionClient.h"
#include "connection/LedStateController.h"
#include "connection/PeripheralStateController.h"
#include "connection/Protocol.h"
#include "eds/EDSThread.h"
#include "sslogger/SSLogger.h"

#include <lol/lol.h>

namespace client {

namespace {

class NullLedStateController : public donglecontroller::LedStateController {
public:
    void setLedStateDefault() override {}
    void setLedStateReadyToShare() override {}
    void setLedStateSharing() override {}
    void setLedStateAuthenticationFailed() override {}
    void setLedStateClientUnreachable() override {}
    void setLedStateClientExited() override {}
    int getLedState() override { return 0; }
};

class NullPeripherallController : public donglecontroller::PeripheralStateController {
public:
    void setListener(std::weak_ptr<Listener>) override {}
    bool requestOwnership() override { return false; }
};

} // namespace

BaseUnitConnectionMediator::BaseUnitConnectionMediator(std::weak_ptr<BaseUnitConnectionProxy> listener,
                                                       std::shared_ptr<BaseUnitConnectionProtocolSettings> settings)
    : m_listener(std::move(listener)), m_settings(std::move(settings)),
      m_ledStateController(std::make_shared<NullLedStateController>()),
      m_peripheralStateController(std::make_shared<NullPeripherallController>())
{
}

BaseUnitConnectionMediator::~BaseUnitConnectionMediator()
{
    closeProtocol(true);
    m_peripheralStateController.reset();
    m_ledStateController.reset();
    m_settings.reset();
    m_listener.reset();
    delete m_connectionClient;
    m_connectionClient = nullptr;
    m_protocol.reset();
}

bool BaseUnitConnectionMediator::dumpState(SSLogger::SSUnit& unit)
{
    if (m_protocol) {
        std::unique_ptr<SSLogger::SSUnit> child(SSLogger::createChildUnit(unit, "_protocol"));
        if (m_protocol->dumpState(*child))
            unit.addChild(child.release());
    }
    return true;
}

std::shared_ptr<donglecontroller::LedStateController> BaseUnitConnectionMediator::ledStateController()
{
    return m_ledStateController;
}

std::shared_ptr<donglecontroller::PeripheralStateController> BaseUnitConnectionMediator::peripheralStateController()
{
    return m_peripheralStateController;
}

void BaseUnitConnectionMediator::connectProtocol()
{
    if (!m_protocol)
        return;
    LOL_DEBUG << "[BaseUnitConnectionMediator::connectProtocol]";
    const int kind = m_protocol->protocolType();
    if (kind == 1 || kind == 2) {
        m_protocol->mpConnect();
    } else if (kind == 3) {
        m_protocolSetupThread = new EDSThread(QStringLiteral("_protocolSetupThread"));
        m_protocol->moveToThread(m_protocolSetupThread);
        QObject::connect(m_protocolSetupThread, &QThread::finished, m_protocolSetupThread, &QObject::deleteLater);
        Protocol* protocol = m_protocol.get();
        QObject::connect(m_protocolSetupThread, &QThread::started, protocol, [protocol] { protocol->mpConnect(); });
        m_protocolSetupThread->start(QThread::currentThread()->priority());
    } else {
        LOL_ERROR << "[BaseUnitConnectionMediator::connectProtocol] Unknown protocol, not connecting.";
    }
}

void BaseUnitConnectionMediator::closeProtocol(bool waitForItsThread)
{
    LOL_DEBUG << "[BaseUnitConnectionMediator::closeProtocol]";
    if (m_protocol)
        QObject::disconnect(m_protocol.get(), nullptr, nullptr, nullptr);
    if (m_protocolSetupThread) {
        // The adapter lives on its own thread: it must die there, and only then may the thread
        // end. A helper in that thread drops our reference and quits; nobody waits for it.
        EDSThread* thread = m_protocolSetupThread;
        m_protocolSetupThread = nullptr;
        auto* helper = new QObject;
        helper->moveToThread(thread);
        QMetaObject::invokeMethod(
            helper,
            [helper, thread, protocol = std::move(m_protocol)]() mutable {
                protocol.reset();
                delete helper;
                thread->quit();
            },
            Qt::QueuedConnection);
        // The thread object is deleted later through this thread's event loop, so it stays valid.
        if (waitForItsThread && !thread->wait(kProtocolThreadEndMs))
            LOL_WARNING << "[BaseUnitConnectionMediator::closeProtocol] The protocol's thread did not end within "
                        << kProtocolThreadEndMs << " ms";
    }
    m_protocol.reset();
}

void BaseUnitConnectionMediator::onBaseUnitDisconnected()
{
    LOL_DEBUG << "[BaseUnitConnectionMediator::onBaseUnitDisconnected]";
    if (m_connectionClient)
        m_connectionClient->onBaseUnitDisconnected();
    if (!m_protocol)
        return;
    if (m_protocol->mpIsConnected())
        LOL_DEBUG << "Connection with base unit broken.";
    else
        LOL_WARNING << "Connection with base unit could not be established.";
}

} // namespace client
