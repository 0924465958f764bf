#pragma once

#include "rest/ButtonDevices.h"
#include "rest/RestApiRecords.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QObject>
#include <QString>

#include <map>
#include <string>
#include <vector>

namespace client {

// What the local REST routes talk to: the real client (RestApi) or the canned fake
// (FakeRestServer). Operations run on the HTTP connections' receive threads, several at once;
// each implementation makes them safe there. Signals are emitted on those threads and reach
// their receivers queued, on the receivers' (GUI) thread, after the route has replied.
// Implementations own the REST server and delete it first in their destructor, so no route runs
// on a half-destroyed handler.
class RestApiHandler : public QObject {
    Q_OBJECT
public:
    using Parameters = std::map<std::string, std::string>;
    using Bytes = std::vector<unsigned char>;

    // Registers std::string and the parameter map as meta-types before any signal can be queued.
    RestApiHandler();
    ~RestApiHandler() override;

    virtual QImage getContentViewImage() = 0;
    virtual Bytes getContentViewData(const std::string& format) = 0;
    virtual std::string getButtonErrorStatus() = 0;
    virtual bool isContentViewPossible() = 0;
    virtual bool isContentViewActive() = 0;
    virtual std::string getContentViewSize() = 0;
    virtual bool getCameraState() = 0;
    virtual bool getSpeakerState() = 0;
    virtual bool getMicrophoneState() = 0;
    virtual bool isModerationPossible() = 0;
    virtual std::vector<ModerationSource> getModerationSources() = 0;
    virtual std::vector<DisplayInformation> getModerationDisplays() = 0;
    virtual Bytes getModerationWallpaper(int index) = 0;
    virtual Bytes getModerationSourceThumbnail(int sourceId) = 0;
    virtual bool isModerationActive() = 0;
    virtual QJsonDocument getDevices() = 0;
    virtual QJsonDocument getShareableApps() = 0;
    virtual bool isCaptureMore() = 0;
    virtual bool isCaptureMoreEnabled() = 0;
    virtual std::string getClientState() = 0;
    virtual std::string getLedState() = 0;
    virtual Bytes getUserName() = 0;
    virtual std::vector<ShareableDesktop> getShareableDesktops() = 0;
    virtual bool isVirtualDesktopSupported() = 0;
    virtual std::string getButtonVersion() = 0;
    virtual std::string isButtonUpToDate() = 0;
    virtual std::string getButtonSerialNumber() = 0;
    virtual std::string getButtonPairedWith() = 0;
    virtual std::string getButtonPairedBy() = 0;
    virtual std::string getClientVersion() = 0;
    virtual std::string isClientUpToDate() = 0;
    virtual std::string getConnectionId() = 0;
    virtual std::string getBuildTime() = 0;
    virtual std::string getBaseUnitVersion() = 0;
    virtual std::string getBaseUnitModel() = 0;
    virtual std::string getBaseUnitHardwareVersion() = 0;
    virtual QJsonDocument getHostFlowState() = 0;
    virtual std::string getHostFlowLayout() = 0;
    virtual std::string getConnectionType() = 0;
    virtual QList<USBDeviceMetaData> getConnectedDevices() = 0;
    virtual std::string getClientProperty(const std::string& objectName, const std::string& propertyName) = 0;
    virtual std::string getUiVersion() = 0;
    virtual void getStartTestLeaveRoom(int& result, std::string& message) = 0;
    virtual void updateNetworkInAutoTest(const QJsonArray& networks, int& result, std::string& message) = 0;
    virtual void stopTestLeaveRoom() = 0;
    virtual bool isHostRoleSupported() = 0;
    virtual void requestToClaimHostRole(bool allowedTakeover) = 0;
    virtual bool isHost() = 0;
    virtual bool hasOtherHost() = 0;
    virtual bool isUltrasoundIntegrationEnabled() = 0;

    // Why a share asked for now (PUT share "start" or "fullscreen", POST shareApp) is refused: the
    // JSON body of REST's 409 answer, or empty when the share may be asked for. Without a client
    // (the fake), never refused.
    virtual std::string shareStartRefusal();
    // Why PUT share with the upper-case keyword ("STOP", "PAUSE", "RESUME") cannot act now (the share
    // is being stopped: nothing to stop, pause or resume), "START" or "FULLSCREEN" (a share going
    // already), or "STOPPEOPLE" (hostFlow/stopPeople: nothing the meeting asked for is shown): the
    // JSON body of REST's 409 answer, or empty when it may act. Without a client, never refused.
    virtual std::string shareCommandRefusal(const std::string& keyword);
    // Hands a JSON command text (built by the command builders, inserted texts escaped) to the
    // application's command handler on its thread; request threads call it and return at once.
    // Commands from one thread keep their order. The fake handler drops them: it touches nothing
    // of the client.
    virtual void handOverCommand(const std::string& command);
    // Port the REST server listens on (127.0.0.1), 0 when it could not listen.
    virtual quint16 listeningPort() const = 0;

signals:
    void onStartContentView();
    void onStopContentView();
    void onStartModeration();
    void onStopModeration();
    void onSetSourceToDisplay(int aSourceID, int aDisplayID);
    void onRemoveSourceFromDisplay(int aSourceID, int aDisplayID);
    void onConnect(QString aName, QString aMethod);
    void onDisconnect();
    void onAddToDisplay(bool aMeOnly);
    void onRemoveFromDisplay();
    void onExecuteShareCommand(std::string aState);
    void onShareApp(std::map<std::string, std::string> aParameters);
    void onExit();
    void onCaptureMore(bool aEnabled);
    void onSetUserName(QString aName);
    void onSelectDesktopForSharing(int desktopId, bool isSelectedForsharing);
    void onExecuteClientAction(std::map<std::string, std::string> aParameters);
    void onExtendedDesktop(bool aEnabled);
    void onSetUiVersion(QString aVersion);
    void onSetUltrasoundIntegration(bool enable);
};

} // namespace client
