#pragma once

// A client core that shares for real, inside a network namespace of its own: the test Base Unit
// on its own thread at the Base Unit's port (a closing session waits there for its answers while
// the core's thread waits for the session), its data-plane half at 6545, a private X server to
// capture, and the network road with the passcode typed as the room asks. What the room was told
// is read on the peer's thread.
#include "ClientCoreFixture.h"
#include "NetworkRoadFixture.h"

#include "PeerDataPlane.h"

#include "connection/network/BaseUnitNetworkConnectionManager.h"
#include "testsupport/TrustedTestPki.h"
#include "upserver/tests/RoomRecord.h"
#include "testsupport/Xvfb.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace coretest {

constexpr const char* kRoomPasscode = "482916";

using RoomRecord = sessiontest::RoomRecord;

class ShareRoad {
public:
    explicit ShareRoad(baseunitpeer::PeerOptions options = baseunitpeer::PeerOptions())
    {
        options.port = client::BaseUnitNetworkConnectionManager::kBaseUnitPort;
        options.passcode = kRoomPasscode;
        options.encryptionKey = QByteArray(32, '\x5a').toBase64().toStdString();
        options.authenticationKey = QByteArray(16, '\x33').toBase64().toStdString();
        m_options = options;
        xvfb.exportDisplay();
        peer = std::make_unique<baseunitpeer::PeerThread>(options);
        dataPlane = std::make_unique<baseunitpeer::PeerDataPlane>(options.encryptionKey, options.authenticationKey,
                                                                  QString());
    }

    // dataPlane false: nothing listens on the data-plane port (no picture can reach the room).
    bool start(bool withDataPlane = true)
    {
        if (!xvfb.isRunning() || !peer->start())
            return false;
        if (withDataPlane && !dataPlane->listen(QHostAddress(QHostAddress::LocalHost), 6545))
            return false;
        CoreOptions options;
        options.timeScale = 1.0;
        options.realManagerTimers = true;
        options.loopbackIsWired = true;
        rig = std::make_unique<CoreRig>(options);
        rig->listBaseUnit(QStringLiteral("Test Room"), QString(), QString(), QString(), QStringLiteral("127.0.0.1"));
        // The passcode is typed whenever the room asks (also on a resuming connection) unless the
        // test answers itself.
        QObject::connect(core(), &ClientCore::sgAuthenticationAskForPasscode, [this](int, int length) {
            ++asks;
            if (length > 0 && typePasscode)
                core()->mpSetPasscodeForConnection(QString::fromLatin1(kRoomPasscode));
        });
        return true;
    }

    ClientCore* core() const { return rig->core.get(); }

    ~ShareRoad()
    {
        rig.reset(); // the core goes before the network road it stands on
        client::setVariantFactory(nullptr);
    }

    bool open(bool withDataPlane = true) { return start(withDataPlane) && connect(); }

    bool connect()
    {
        core()->mpConnectToBaseUnitOverNetwork(QStringLiteral("Test Room"));
        return spinUntil([&] { return core()->mfGetAppState() == IClientCore::READYTOSHARE; }, 30000);
    }

    // Asks for the screen; true once the room shows it (frames reached it).
    void ask()
    {
        core()->mpSetContentSource(QStringLiteral(R"({"sourceType":"Desktop"})"));
        core()->mpAddToDisplay(false);
    }
    bool shares() const
    {
        return spinUntil([&] { return core()->mfGetAppState() == IClientCore::SHARING; }, 30000);
    }

    RoomRecord room() { return RoomRecord::of(*peer); }

    testsupport::TrustedTestPki trust; // the deployment trusts the test CA
    NetworkRoad road;
    testsupport::Xvfb xvfb{"1280x720x24"};
    baseunitpeer::PeerOptions m_options;
    std::unique_ptr<baseunitpeer::PeerThread> peer;
    std::unique_ptr<baseunitpeer::PeerDataPlane> dataPlane;
    std::unique_ptr<CoreRig> rig;
    bool typePasscode = true;
    int asks = 0;
};

} // namespace coretest
