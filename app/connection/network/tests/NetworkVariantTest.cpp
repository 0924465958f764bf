// The network variant: its address text, dump, controllers and initialisation.
#include "connection/BaseUnitConnectionProtocolSettings.h"
#include "connection/BaseUnitConnectionProxy.h"
#include "connection/BaseUnitConnectionVariants.h"
#include "connection/LedStateController.h"
#include "connection/network/BaseUnitConnectionNetwork.h"
#include "connection/network/UnifiedProtocol.h"
#include "sslogger/SSUnit.h"

#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Listener : client::BaseUnitConnectionProxy {
    QStringList calls;
    void onProtocolCreated() override { calls << "created"; }
    void onProtocolTypeChanged(int type) override { calls << QStringLiteral("type(%1)").arg(type); }
    void onUpdateState() override { calls << "update"; }
    void onDisconnected(int code) override { calls << QStringLiteral("disconnected(%1)").arg(code); }
};

TEST(NetworkVariant, AddressDumpAndControllers)
{
    auto settings = std::make_shared<client::BaseUnitConnectionProtocolSettings>();
    client::BaseUnitConnectionNetwork variant({}, settings, QStringLiteral("10.0.0.5"), 6541);
    EXPECT_EQ(variant.baseUnitAddress(), QStringLiteral("10.0.0.5:6541"));
    SSLogger::SSUnit unit("v");
    EXPECT_TRUE(variant.dumpState(unit));
    EXPECT_EQ(unit.values().value("ConnectionType").toString(), QStringLiteral("Network"));
    EXPECT_EQ(unit.values().value("_baseUnitIPAddress").toString(), QStringLiteral("10.0.0.5:6541"));
    EXPECT_FALSE(variant.isButtonConnection());
    EXPECT_EQ(variant.ledStateController()->getLedState(), 0);
    EXPECT_EQ(variant.addConnection(QStringLiteral("testconnection")), nullptr);
}

TEST(NetworkVariant, AnExpiredListenerCreatesNothing)
{
    auto settings = std::make_shared<client::BaseUnitConnectionProtocolSettings>();
    std::weak_ptr<client::BaseUnitConnectionProxy> gone;
    {
        auto listener = std::make_shared<Listener>();
        gone = listener;
    }
    client::BaseUnitConnectionNetwork variant(gone, settings, QStringLiteral("127.0.0.1"), 1);
    EXPECT_FALSE(variant.initialise());
    EXPECT_EQ(variant.connectionClient(), nullptr);
    EXPECT_TRUE(variant.protocol().expired());
}

TEST(NetworkVariant, InitialiseMakesTheAdapterAndStartsIt)
{
    auto settings = std::make_shared<client::BaseUnitConnectionProtocolSettings>();
    auto listener = std::make_shared<Listener>();
    client::BaseUnitConnectionNetwork variant(listener, settings, QStringLiteral("127.0.0.1"), 1);
    variant.createConnectionClient();
    EDSConnectionClient* first = variant.connectionClient();
    ASSERT_TRUE(variant.initialise());
    EXPECT_NE(variant.connectionClient(), nullptr);
    EXPECT_NE(variant.connectionClient(), first); // replaced: one client only
    EXPECT_EQ(listener->calls, (QStringList{"type(2)", "created", "update"}));
    auto protocol = std::dynamic_pointer_cast<UnifiedProtocol>(variant.protocol().lock());
    ASSERT_TRUE(protocol);
    EXPECT_EQ(protocol->protocolType(), 2);
}

TEST(NetworkVariant, InstallsItselfForTheNetworkKindOnly)
{
    client::setVariantFactory([](const client::VariantRequest&) -> std::unique_ptr<client::BaseUnitConnectionMediator> {
        return nullptr;
    });
    client::installNetworkVariant();
    auto settings = std::make_shared<client::BaseUnitConnectionProtocolSettings>();
    auto network = client::makeVariant({client::VariantKind::Network, {}, settings, QStringLiteral("127.0.0.1"), 6542, {}});
    ASSERT_TRUE(network);
    EXPECT_NE(dynamic_cast<client::BaseUnitConnectionNetwork*>(network.get()), nullptr);
    EXPECT_FALSE(client::makeVariant({client::VariantKind::Button, {}, settings, {}, 0, QStringLiteral("b")}));
    client::setVariantFactory(nullptr);
}

} // namespace
