#pragma once

// A scripted protocol adapter and transport variant for the connection tests: the adapter records
// every call with the thread it ran on; the variant creates it (kind and connect behaviour as
// scripted), attaches it and reports it as a real variant would.
#include "connection/BaseUnitConnectionMediator.h"
#include "connection/BaseUnitConnectionProtocolSettings.h"
#include "connection/BaseUnitConnectionProxy.h"
#include "connection/BaseUnitConnectionVariants.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "connection/LedStateController.h"
#include "connection/Protocol.h"
#include "sslogger/SSUnit.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>

namespace connectiontest {

// What the tests saw, shared across threads.
struct Journal {
    QMutex mutex;
    QStringList calls;
    QList<QThread*> threads;
    QStringList threadNames;
    void add(const QString& call)
    {
        QMutexLocker lock(&mutex);
        calls << call;
        threads << QThread::currentThread();
        threadNames << QThread::currentThread()->objectName();
    }
    QStringList take()
    {
        QMutexLocker lock(&mutex);
        QStringList out = calls;
        calls.clear();
        threads.clear();
        threadNames.clear();
        return out;
    }
    QStringList snapshot()
    {
        QMutexLocker lock(&mutex);
        return calls;
    }
    QThread* threadOf(const QString& call)
    {
        QMutexLocker lock(&mutex);
        const int i = calls.indexOf(call);
        return i < 0 ? nullptr : threads[i];
    }
    QString threadNameOf(const QString& call)
    {
        QMutexLocker lock(&mutex);
        const int i = calls.indexOf(call);
        return i < 0 ? QString() : threadNames[i];
    }
};

inline Journal& journal()
{
    static Journal j;
    return j;
}

class FakeProtocol : public Protocol {
    Q_OBJECT
public:
    int kind = 2;
    bool connected = false;
    bool connectOnRequest = true;
    bool dumps = false; // dumpState adds "_fakeKind" and answers true
    std::shared_ptr<upserver::HostRoleControl> hostRole;
    std::shared_ptr<upserver::HostRoleControl> getHostRoleControl() const override { return hostRole; }

    bool dumpState(SSLogger::SSUnit& unit) override
    {
        journal().add(QStringLiteral("dumpState(%1)").arg(unit.isDebug() ? "debug" : "plain"));
        if (!dumps)
            return false;
        unit.addValue("_fakeKind", kind);
        return true;
    }

    ~FakeProtocol() override { journal().add(QStringLiteral("~FakeProtocol")); }
    int protocolType() override { return kind; }
    bool mpIsConnected() override { return connected; }
    void mpSetUserName(QString name) override { journal().add("mpSetUserName(" + name + ")"); }
    void mpSetMaximumFrameRate(unsigned v) override { journal().add(QStringLiteral("mpSetMaximumFrameRate(%1)").arg(v)); }
    void mpSetMaximumCPULoad(unsigned v) override { journal().add(QStringLiteral("mpSetMaximumCPULoad(%1)").arg(v)); }
    void mpSetVideoJPEGQuality(unsigned v) override { journal().add(QStringLiteral("mpSetVideoJPEGQuality(%1)").arg(v)); }
    void mpSetMaximumResolution(QSize r) override
    {
        journal().add(QStringLiteral("mpSetMaximumResolution(%1x%2)").arg(r.width()).arg(r.height()));
    }
    void mpSetTimestampProvider(TimestampProvider*) override { journal().add(QStringLiteral("mpSetTimestampProvider")); }
    void mpSetDongleProperties(QString mac, QString serial, QString version) override
    {
        journal().add("mpSetDongleProperties(" + mac + "," + serial + "," + version + ")");
    }
    bool mpIsOperational() override { return true; }
    void mpSetFrameRateControlEnabled(bool v) override
    {
        journal().add(QStringLiteral("mpSetFrameRateControlEnabled(%1)").arg(v));
    }
    void mpSetAVSyncTestEnabled(bool v) override { journal().add(QStringLiteral("mpSetAVSyncTestEnabled(%1)").arg(v)); }
    void mpSetCodecType(EDSCodecType v) override { journal().add(QStringLiteral("mpSetCodecType(%1)").arg(v)); }
    void mpSetCapturingEngineType(EDSCapturingEngineType v) override
    {
        journal().add(QStringLiteral("mpSetCapturingEngineType(%1)").arg(v));
    }
    void mpSetSenderSideScalingEnabled(bool v) override
    {
        journal().add(QStringLiteral("mpSetSenderSideScalingEnabled(%1)").arg(v));
    }
    void mpSetEncodingStatisticsLog(EDSEncoderSettings s) override
    {
        journal().add(QStringLiteral("mpSetEncodingStatisticsLog(%1,%2)").arg(s.mvShowStatistics).arg(s.mvOpenCL));
    }
    void mpShowMessageOnDisplay(QString t, QString m) override { journal().add("mpShowMessageOnDisplay(" + t + "," + m + ")"); }
    // The room's answer to a share request, where a test scripts one (a refusal at once).
    std::function<void(FakeProtocol&)> onAddToDisplay;
    void mpAddToDisplay(bool meOnly) override
    {
        journal().add(QStringLiteral("mpAddToDisplay(%1)").arg(meOnly));
        if (onAddToDisplay)
            onAddToDisplay(*this);
    }
    void mpRemoveFromDisplay() override { journal().add(QStringLiteral("mpRemoveFromDisplay")); }
    void setContentSourceRequest(QString source) override { journal().add("setContentSourceRequest(" + source + ")"); }
    void startScreenCapturing(float rate, bool audio) override
    {
        journal().add(QStringLiteral("startScreenCapturing(%1,%2)").arg(double(rate)).arg(audio));
    }
    void stopScreenCapturing() override { journal().add(QStringLiteral("stopScreenCapturing")); }
    void startAudio() override { journal().add(QStringLiteral("startAudio")); }
    void stopAudio() override { journal().add(QStringLiteral("stopAudio")); }
    void mpPauseSharingRequest(bool v) override { journal().add(QStringLiteral("mpPauseSharingRequest(%1)").arg(v)); }
    void mpBackupComposition() override { journal().add(QStringLiteral("mpBackupComposition")); }
    void mpOnDesktopConfigChanged() override { journal().add(QStringLiteral("mpOnDesktopConfigChanged")); }
    void mpBitrateChangeRequest(float v) override
    {
        journal().add(QStringLiteral("mpBitrateChangeRequest(%1)").arg(double(v)));
    }
    void mpStartModeration() override { journal().add(QStringLiteral("mpStartModeration")); }
    void mpStopModeration() override { journal().add(QStringLiteral("mpStopModeration")); }
    // The media's answer to a changed desktop, where a test scripts one (it reports the capture moved).
    std::function<void(FakeProtocol&)> onDesktopConfigurationChanged;
    void mpDesktopConfigurationChanged() override
    {
        journal().add(QStringLiteral("mpDesktopConfigurationChanged"));
        if (onDesktopConfigurationChanged)
            onDesktopConfigurationChanged(*this);
    }
    // The moderation records are written out whole, so a test sees what crossed the thread.
    void mpRegisterSourcesForThumbnails(unifiedprotocol::RegisterSourcesForThumbnailsParams params) override
    {
        QStringList sources;
        for (const auto& s : params.sources)
            sources << QStringLiteral("%1:%2x%3/%4/%5")
                           .arg(QString::fromStdString(s.moderationSourceID))
                           .arg(s.horResolution)
                           .arg(s.verResolution)
                           .arg(s.timeInterval)
                           .arg(int(s.mimeType));
        journal().add("mpRegisterSourcesForThumbnails(" + sources.join(';') + ")");
    }
    void mpUnRegisterSourcesForThumbnails(unifiedprotocol::UnregisterSourcesForThumbnailsParams params) override
    {
        QStringList sources;
        for (const auto& s : params.sources)
            sources << QString::fromStdString(s.moderationSourceID);
        journal().add("mpUnRegisterSourcesForThumbnails(" + sources.join(';') + ")");
    }
    void mpAddSourceToModerationDisplay(unifiedprotocol::AddSourceToDisplayParams p) override
    {
        journal().add(QStringLiteral("mpAddSourceToModerationDisplay(%1,%2,%3,%4,%5)")
                          .arg(QString::fromStdString(p.moderationSourceID), QString::fromStdString(p.displayID))
                          .arg(p.positionX)
                          .arg(p.positionY)
                          .arg(p.fullscreen));
    }
    void mpRemoveSourceFromModerationDisplay(unifiedprotocol::RemoveSourceFromDisplayParams p) override
    {
        journal().add(QStringLiteral("mpRemoveSourceFromModerationDisplay(%1,%2)")
                          .arg(QString::fromStdString(p.moderationSourceID), QString::fromStdString(p.displayID)));
    }

public slots:
    void mpConnect() override
    {
        journal().add(QStringLiteral("mpConnect"));
        if (connectOnRequest) {
            connected = true;
            emit sgBaseUnitConnected();
        }
    }
    void mpDisconnect() override { journal().add(QStringLiteral("mpDisconnect")); }
};

class FakeLed : public donglecontroller::LedStateController {
public:
    void setLedStateDefault() override { journal().add(QStringLiteral("LED notConnected")); }
    void setLedStateReadyToShare() override { journal().add(QStringLiteral("LED readyToShare")); }
    void setLedStateSharing() override { journal().add(QStringLiteral("LED sharing")); }
    void setLedStateAuthenticationFailed() override { journal().add(QStringLiteral("LED authenticationFailed")); }
    void setLedStateClientUnreachable() override { journal().add(QStringLiteral("LED clientUnreachable")); }
    void setLedStateClientExited() override { journal().add(QStringLiteral("LED clientExited")); }
    int getLedState() override { return 7; }
};

// The script of the next variants.
struct VariantScript {
    int kind = 2;
    bool connectOnRequest = true;
    bool button = false;
    std::weak_ptr<FakeProtocol> last; // the adapter of the latest variant
    // What the next adapters hand out as the session's host-role control (none by default).
    std::shared_ptr<upserver::HostRoleControl> hostRole;
};

inline VariantScript& script()
{
    static VariantScript s;
    return s;
}

class FakeVariant : public client::BaseUnitConnectionMediator {
public:
    explicit FakeVariant(const client::VariantRequest& request)
        : BaseUnitConnectionMediator(request.listener, request.settings), m_address(request.address),
          m_port(request.port)
    {
        m_ledStateController = std::make_shared<FakeLed>();
    }
    bool initialise() override
    {
        m_connectionClient = new EDSNetworkConnectionClient;
        auto protocol = std::make_shared<FakeProtocol>();
        protocol->kind = script().kind;
        protocol->connectOnRequest = script().connectOnRequest;
        protocol->hostRole = script().hostRole;
        script().last = protocol;
        m_protocol = protocol;
        m_settings->setProtocol(m_protocol);
        if (auto listener = m_listener.lock()) {
            listener->onProtocolTypeChanged(protocol->kind);
            listener->onProtocolCreated();
        }
        connectProtocol();
        return true;
    }
    bool isButtonConnection() override { return script().button; }
    EDSAbstractConnection* addConnection(QString descriptor) override
    {
        return m_connectionClient ? m_connectionClient->mpAddConnection(descriptor,
                                                                        QStringLiteral("%1:%2").arg(m_address).arg(m_port))
                                  : nullptr;
    }

private:
    QString m_address;
    quint16 m_port;
};

inline void installFakeVariants()
{
    client::setVariantFactory([](const client::VariantRequest& request) -> std::unique_ptr<client::BaseUnitConnectionMediator> {
        if (request.kind != client::VariantKind::Network)
            return nullptr;
        return std::make_unique<FakeVariant>(request);
    });
}

} // namespace connectiontest
