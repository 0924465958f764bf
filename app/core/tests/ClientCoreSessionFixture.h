#pragma once

// A client core with an established session over a real connection thread (scripted Button
// variant), the session's services replaced by recording stand-ins, and a log of what reaches the
// core's signals.
#include "ClientCoreFixture.h"
#include "connection/ContentView.h"
#include "FakeProtocol.h"
#include "roomdock/RoomDockSessionManager.h"
#include "roomdock/NullRoomDockSessionImpl.h"
#include "connection/network/SecondContentControl.h"

#include "connection/BaseUnitConnectionThread.h"
#include "upserver/HostRoleControl.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

namespace sessiontest {

class RecordingSecondContent : public upserver::SecondContentControl {
public:
    QStringList calls;
    void setUsingMixedStreamV2(bool enabled) override { calls << QStringLiteral("mixedV2 %1").arg(enabled); }
    void setSecondContentCapturing(bool enabled) override { calls << QStringLiteral("capturing %1").arg(enabled); }
    void addSecondContentToDisplay(const QString& info) override { calls << QStringLiteral("add ") + info; }
    void removeSecondContentFromDisplay() override { calls << QStringLiteral("remove"); }
    bool isLayoutAvailable() override { return false; }
    void setLayout(const upserver::ContentLayout&, const upserver::ContentLayout&) override {}
    void setSecondContentCrop(const QRect& r) override
    {
        calls << QStringLiteral("crop %1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
};

class RecordingContentView : public client::ContentView {
public:
    bool active = false;
    bool hasCallback = true;
    int stops = 0;
    bool isContentViewSupported() override { return true; }
    bool isContentViewStarted() override { return active; }
    void setOnFrameReceived(FrameCallback callback) override { hasCallback = bool(callback); }
    void setOnStopped(StoppedCallback) override {}
    void setOnDescriptionChanged(DescriptionCallback) override {}
    void setOnMaximumAmountReached(MaximumAmountReachedCallback) override {}
    void startContentView() override { active = true; }
    void stopContentView() override
    {
        ++stops;
        active = false;
    }
};

// Thread-safe record of signals, in arrival order.
struct EventLog {
    void add(const QString& line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines << line;
    }
    QStringList take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        QStringList copy = lines;
        lines.clear();
        return copy;
    }
    std::mutex mutex;
    QStringList lines;
};

// The connection's room-dock session: answers the peripheral information the test sets.
struct PeripheralRoomDock : lpconference::NullRoomDockSessionImpl {
    PeripheralInfo getPeripheralInfo() override { return info; }
    PeripheralInfo info;
};

class Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        connectiontest::script() = connectiontest::VariantScript{};
        client::setVariantFactory([](const client::VariantRequest& request) {
            return std::unique_ptr<client::BaseUnitConnectionMediator>(new connectiontest::FakeVariant(request));
        });
        client::setButtonFinder([] { return QList<USBDeviceMetaData>{USBDeviceMetaData{1, QStringLiteral("button-1")}}; });
        rig = std::make_unique<coretest::CoreRig>();
        secondContent = std::make_shared<RecordingSecondContent>();
        services.hostRoleControl = std::make_shared<upserver::HostRoleControl>([] { return false; }, false);
        services.roomDockSessionManager = std::make_shared<client::RoomDockSessionManager>(&roomDock, -1.0f);
        services.secondContentControl = std::make_shared<client::SecondContentControl>(secondContent.get());
        contentView = std::make_shared<RecordingContentView>();
        services.contentView = contentView;
        core().mpSetSessionServiceLookup([this](BaseUnitConnectionThread*) { return services; });
        core().mpSetConnectionMethod(IClientCore::BUTTON);
    }
    void TearDown() override
    {
        rig.reset();
        client::setVariantFactory(nullptr);
        client::setButtonFinder(nullptr);
    }
    ClientCore& core() { return *rig->core; }
    // Connects over the Button and waits until the session is established. The scripted adapter's
    // report comes before the Button variant is installed and reaches nobody, so once the
    // connection thread has made and connected its adapter, the thread's report is played here.
    BaseUnitConnectionThread* establish()
    {
        const auto connects = [] { return connectiontest::journal().snapshot().count(QStringLiteral("mpConnect")); };
        const int before = connects();
        core().mpConnectToBaseUnitOverDongle();
        BaseUnitConnectionThread* thread = core().connectionThread().get();
        EXPECT_TRUE(coretest::spinUntil([&] { return core().mfIsConnected() || connects() > before; }, 10000));
        if (thread && !core().mfIsConnected())
            emit thread->sgConnected();
        EXPECT_TRUE(core().mfIsConnected());
        return thread;
    }

    std::unique_ptr<coretest::CoreRig> rig;
    PeripheralRoomDock roomDock; // outlives the manager in the services
    ClientCoreSessionServices services;
    std::shared_ptr<RecordingSecondContent> secondContent;
    std::shared_ptr<RecordingContentView> contentView;
};

} // namespace sessiontest
