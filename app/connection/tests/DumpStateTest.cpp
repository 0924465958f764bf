// State dumps of the connection classes: which keys a plain and a debug unit get, the protocol's
// own dump as "_protocol", and the thread filling its child unit in the connection thread.
#include "FakeProtocol.h"
#include "LogLines.h"
#include "PeerProcess.h"

#include "connection/BaseUnitConnection.h"
#include "connection/BaseUnitConnectionThread.h"
#include "connection/DongleInformation.h"
#include "sslogger/SSUnit.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

using namespace connectiontest;

namespace {

QStringList keys(const QJsonObject& object)
{
    QStringList out = object.keys();
    out.sort();
    return out;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The unit's JSON without its own name level.
QJsonObject content(const SSLogger::SSUnit& unit)
{
    return unit.toJsonObject().value(QString::fromStdString(unit.name())).toObject();
}

const QStringList kSettingsDebugKeys = {"_userName",         "_maximumCPULoad",   "_maximumFrameRate",
                                        "_maximumResolution", "_senderSideScalingEnabled", "_videoJPEGQuality",
                                        "_frameRateControlEnabled", "_codecType", "_capturingEngineType",
                                        "_encSettings.mvShowStatistics", "_encSettings.mvOpenCL",
                                        "_AVSyncTestEnabled"};
const QStringList kConnectionDebugKeys = {"_systemIsLocked", "_moderationState", "_currentDesktopIsOriginalDesktop",
                                          "_autoShow", "_enableUSBAudio", "_GStreamerSource",
                                          "_dongleButtonPressed", "_testConnectionFileName"};

TEST(DumpState, ProtocolSettingsGiveTheUserNameAndDebugAddsTheSharingValues)
{
    client::BaseUnitConnectionProtocolSettings settings;
    BaseUnitConnectionSettings record;
    record.userName = QStringLiteral("Ana \"B\"");
    record.maximumCPULoad = 45;
    settings.applyConnectionSettings(record);
    settings.setMaximumResolution(QSize(1280, 720));
    settings.setEncoderSettings(EDSEncoderSettings{true, false});

    SSLogger::SSUnit plain("p");
    EXPECT_TRUE(settings.dumpState(plain));
    EXPECT_EQ(keys(plain.values()), QStringList{"_userName"});
    EXPECT_EQ(plain.values().value("_userName").toString(), record.userName); // not escaped

    SSLogger::SSDebugUnit debug("d");
    EXPECT_TRUE(settings.dumpState(debug));
    EXPECT_EQ(keys(debug.values()), sorted(kSettingsDebugKeys));
    EXPECT_EQ(debug.values().value("_maximumCPULoad").toInt(), 45);
    EXPECT_EQ(debug.values().value("_maximumFrameRate").toInt(), 30);
    EXPECT_EQ(debug.values().value("_maximumResolution").toArray(), (QJsonArray{1280, 720}));
    EXPECT_EQ(debug.values().value("_videoJPEGQuality").toInt(), 50);
    EXPECT_EQ(debug.values().value("_codecType").toInt(), int(EDSCodecTypeH264));
    EXPECT_TRUE(debug.values().value("_encSettings.mvShowStatistics").toBool());
    EXPECT_FALSE(debug.values().value("_encSettings.mvOpenCL").toBool());
}

TEST(DumpState, ButtonIdentityWithFlagsButNoCorrelationId)
{
    client::DongleInformation identity{std::weak_ptr<client::DongleListener>()};
    identity.setSerialNumber(QStringLiteral("SN\\1"));
    identity.setDongleMacAddress(QStringLiteral("unknown")); // flag only
    identity.setCorrelationId(QStringLiteral("corr-1"));
    SSLogger::SSUnit unit("b");
    EXPECT_TRUE(identity.dumpState(unit));
    EXPECT_EQ(unit.values(), (QJsonObject{{"_serialNumberReceived", true},
                                          {"_serialNumber", "SN\\1"},
                                          {"_dongleVersionNumberReceived", false},
                                          {"_dongleVersionNumber", "unknown"},
                                          {"_dongleMacAddressReceived", true},
                                          {"_dongleMacAddress", "unknown"}}));
}

TEST(DumpState, MediatorAddsTheProtocolOnlyWhenItDumpedSomething)
{
    struct Bare : client::BaseUnitConnectionMediator {
        using BaseUnitConnectionMediator::BaseUnitConnectionMediator;
        bool initialise() override { return true; }
        bool isButtonConnection() override { return false; }
        EDSAbstractConnection* addConnection(QString) override { return nullptr; }
        void setProtocol(std::shared_ptr<Protocol> p) { m_protocol = std::move(p); }
    } mediator(std::weak_ptr<client::BaseUnitConnectionProxy>(),
               std::make_shared<client::BaseUnitConnectionProtocolSettings>());

    SSLogger::SSUnit none("m");
    EXPECT_TRUE(mediator.dumpState(none));
    EXPECT_TRUE(content(none).isEmpty());

    auto protocol = std::make_shared<FakeProtocol>();
    mediator.setProtocol(protocol);
    journal().take();
    SSLogger::SSUnit silent("m");
    EXPECT_TRUE(mediator.dumpState(silent));
    EXPECT_TRUE(content(silent).isEmpty()); // the protocol answered false: its child is dropped
    EXPECT_EQ(journal().take(), QStringList{"dumpState(plain)"});

    protocol->dumps = true;
    SSLogger::SSDebugUnit debug("m");
    EXPECT_TRUE(mediator.dumpState(debug));
    EXPECT_EQ(content(debug), (QJsonObject{{"_protocol", QJsonObject{{"_fakeKind", 2}}}}));
    EXPECT_EQ(journal().take(), QStringList{"dumpState(debug)"}); // a debug dump stays debug below
    mediator.setProtocol(nullptr);
}

class ConnectionDump : public ::testing::Test {
protected:
    void SetUp() override
    {
        installFakeVariants();
        script() = VariantScript{};
        journal().take();
    }
};

TEST_F(ConnectionDump, PlainAndDebugUnitsOfAConnection)
{
    BaseUnitConnectionSettings record;
    record.userName = QStringLiteral("Ana");
    record.autoShow = true;
    BaseUnitConnection bare(record);
    SSLogger::SSUnit noVariant("c");
    EXPECT_TRUE(bare.dumpState(noVariant));
    EXPECT_EQ(noVariant.values(), (QJsonObject{{"_onDisplayState", 0}, {"_protocolType", 0}, {"_userName", "Ana"}}));

    BaseUnitConnection connection(record);
    connection.mpCreateNetworkConnectionClient(QStringLiteral("127.0.0.1"), 6542, QString()); // auto show: adding
    script().last.lock()->dumps = true;
    SSLogger::SSUnit plain("c");
    EXPECT_TRUE(connection.dumpState(plain));
    EXPECT_EQ(content(plain), (QJsonObject{{"_onDisplayState", int(BaseUnitConnection::ADDINGTODISPLAY)},
                                           {"_protocolType", int(BaseUnitConnection::Unified)},
                                           {"_userName", "Ana"},
                                           {"_protocol", QJsonObject{{"_fakeKind", 2}}}}));

    connection.mpSetSystemIsLocked(true);
    SSLogger::SSDebugUnit debug("c");
    EXPECT_TRUE(connection.dumpState(debug));
    EXPECT_EQ(keys(debug.values()),
              sorted(QStringList{"_onDisplayState", "_protocolType"} + kSettingsDebugKeys + kConnectionDebugKeys));
    EXPECT_TRUE(debug.values().value("_systemIsLocked").toBool());
    EXPECT_TRUE(debug.values().value("_autoShow").toBool());
    EXPECT_TRUE(debug.values().value("_enableUSBAudio").toBool());
    EXPECT_TRUE(debug.values().value("_currentDesktopIsOriginalDesktop").toBool());
    EXPECT_EQ(debug.values().value("_GStreamerSource").toString(), QString());
    EXPECT_FALSE(debug.values().value("_dongleButtonPressed").toBool());
}

TEST_F(ConnectionDump, ThreadFillsItsChildInTheConnectionThread)
{
    script().kind = 1;
    QPointer<BaseUnitConnectionThread> thread(
        new BaseUnitConnectionThread(2, QStringLiteral("127.0.0.1"), 6542, BaseUnitConnectionSettings{}));
    // The connection is handed over through this thread's loop, which has not run yet: nothing to
    // describe, nothing added.
    SSLogger::SSUnit early("root");
    EXPECT_FALSE(thread->dumpState(early));
    EXPECT_TRUE(content(early).isEmpty());
    bool initialised = false;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgConnectionInitialized, [&] { initialised = true; });
    ASSERT_TRUE(spinUntil([&] { return initialised && script().last.lock() != nullptr; }, 5000));
    journal().take();

    SSLogger::SSUnit root("root");
    EXPECT_TRUE(thread->dumpState(root));
    const QJsonObject child = content(root).value("mpBaseUnitConnection").toObject();
    EXPECT_EQ(child.value("_protocolType").toInt(), int(BaseUnitConnection::Classic));
    EXPECT_EQ(child.value("_onDisplayState").toInt(), 0);
    EXPECT_EQ(journal().threadOf("dumpState(plain)"), thread.data());

    thread->mpDelete(true);
    spinUntil([&] { return thread.isNull(); }, 3000);
    EXPECT_TRUE(thread.isNull());
}

} // namespace
