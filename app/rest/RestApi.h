#pragma once

#include "rest/GuiThreadInvoker.h"
#include "rest/RestApiHandler.h"

#include <functional>
#include <memory>

class ClientCore;
class IClientApplication;
class UIController;
namespace rest {
class RestServer;
}

namespace client {

class AboutInfo;

// How the handler reaches the application object: its command handler and the thread it lives
// on. Both return null before the object exists and after it is gone.
struct ApplicationAccess {
    std::function<IClientApplication*()> application;
    std::function<QObject*()> guiContext;
};
// ClientApplication::instance() for both.
ApplicationAccess clientApplicationAccess();

// The local REST API of the running client, on 127.0.0.1 only. Every operation that reads the
// client core or the UI controller runs on the GUI thread through a bounded hand-off (at most
// timeout, then the operation's time-out answer); commands reach the core, the UI controller or
// the application's command handler queued on the GUI thread. Made and destroyed on the GUI
// thread: the destructor first releases every waiting request, then stops the server.
class RestApi : public RestApiHandler {
public:
    RestApi(unsigned short port, ClientCore* clientCore, UIController* uiController,
            ApplicationAccess access = clientApplicationAccess(),
            std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    ~RestApi() override;

    quint16 listeningPort() const override;
    void handOverCommand(const std::string& command) override;

    QImage getContentViewImage() override;
    Bytes getContentViewData(const std::string& format) override;
    std::string getButtonErrorStatus() override;
    bool isContentViewPossible() override;
    bool isContentViewActive() override;
    std::string getContentViewSize() override;
    bool getCameraState() override;
    bool getSpeakerState() override;
    bool getMicrophoneState() override;
    bool isModerationPossible() override;
    std::vector<ModerationSource> getModerationSources() override;
    std::vector<DisplayInformation> getModerationDisplays() override;
    Bytes getModerationWallpaper(int index) override;
    Bytes getModerationSourceThumbnail(int sourceId) override;
    bool isModerationActive() override;
    QJsonDocument getDevices() override;
    QJsonDocument getShareableApps() override;
    bool isCaptureMore() override;
    bool isCaptureMoreEnabled() override;
    std::string getClientState() override;
    std::string shareStartRefusal() override;
    std::string shareCommandRefusal(const std::string& keyword) override;
    std::string getLedState() override;
    Bytes getUserName() override;
    std::vector<ShareableDesktop> getShareableDesktops() override;
    bool isVirtualDesktopSupported() override;
    std::string getButtonVersion() override;
    std::string isButtonUpToDate() override;
    std::string getButtonSerialNumber() override;
    std::string getButtonPairedWith() override;
    std::string getButtonPairedBy() override;
    std::string getClientVersion() override;
    std::string isClientUpToDate() override;
    std::string getConnectionId() override;
    std::string getBuildTime() override;
    std::string getBaseUnitVersion() override;
    std::string getBaseUnitModel() override;
    std::string getBaseUnitHardwareVersion() override;
    QJsonDocument getHostFlowState() override;
    std::string getHostFlowLayout() override;
    std::string getConnectionType() override;
    QList<USBDeviceMetaData> getConnectedDevices() override;
    std::string getClientProperty(const std::string& objectName, const std::string& propertyName) override;
    std::string getUiVersion() override;
    void getStartTestLeaveRoom(int& result, std::string& message) override;
    void updateNetworkInAutoTest(const QJsonArray& networks, int& result, std::string& message) override;
    void stopTestLeaveRoom() override;
    bool isHostRoleSupported() override;
    void requestToClaimHostRole(bool allowedTakeover) override;
    bool isHost() override;
    bool hasOtherHost() override;
    bool isUltrasoundIntegrationEnabled() override;

    // LED-state and Button error-status names of the core's values.
    static std::string ledStateName(int value);
    static std::string buttonErrorStatusName(int value);

private:
    void connectSignals();
    // Runs query on the GUI thread; fallback on time-out, shut-down or without the application.
    template <typename T>
    T onGui(T fallback, std::function<T()> query)
    {
        return m_gui.call<T>(std::move(query)).value_or(std::move(fallback));
    }
    std::string aboutText(QString (*read)(const AboutInfo&));

    std::unique_ptr<rest::RestServer> m_server;
    UIController* m_uiController;
    ClientCore* m_clientCore;
    ApplicationAccess m_access;
    GuiThreadInvoker m_gui;
};

} // namespace client
