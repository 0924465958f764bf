// The variant base: its null Button controllers and what it logs when the Base Unit goes away.
#include "FakeProtocol.h"
#include "LogLines.h"

#include "connection/PeripheralStateController.h"

#include <gtest/gtest.h>

using namespace connectiontest;

namespace {

struct Listener : donglecontroller::PeripheralStateController::Listener {
    void onRoomdockStatusChange(int, int) override {}
};

TEST(Mediator, NullControllersAndDisconnectionLog)
{
    client::VariantRequest request{client::VariantKind::Network, {}, std::make_shared<client::BaseUnitConnectionProtocolSettings>(),
                                   QStringLiteral("127.0.0.1"), 1, {}};
    struct Bare : client::BaseUnitConnectionMediator {
        using BaseUnitConnectionMediator::BaseUnitConnectionMediator;
        bool initialise() override { return true; }
        bool isButtonConnection() override { return false; }
        EDSAbstractConnection* addConnection(QString) override { return nullptr; }
        void setProtocol(std::shared_ptr<Protocol> p) { m_protocol = std::move(p); }
    } mediator(request.listener, request.settings);
    EXPECT_EQ(mediator.ledStateController()->getLedState(), 0);
    auto listener = std::make_shared<Listener>();
    mediator.peripheralStateController()->setListener(listener);
    EXPECT_EQ(listener.use_count(), 1); // not kept
    EXPECT_FALSE(mediator.peripheralStateController()->requestOwnership());
    EXPECT_EQ(mediator.addConnection(QStringLiteral("testconnection")), nullptr);

    takeLines();
    mediator.onBaseUnitDisconnected(); // no protocol: only the method line
    auto protocol = std::make_shared<FakeProtocol>();
    mediator.setProtocol(protocol);
    mediator.onBaseUnitDisconnected();
    protocol->connected = true;
    mediator.onBaseUnitDisconnected();
    const auto logged = takeLines();
    EXPECT_EQ(countContaining(logged, "Connection with base unit could not be established."), 1);
    EXPECT_EQ(countContaining(logged, "Connection with base unit broken."), 1);

    // Unknown kinds are not connected.
    protocol->kind = 9;
    journal().take();
    mediator.connectProtocol();
    EXPECT_TRUE(anyContains(takeLines(), "[BaseUnitConnectionMediator::connectProtocol] Unknown protocol, not connecting."));
    EXPECT_FALSE(journal().take().contains("mpConnect"));
    protocol.reset();
}

} // namespace
