/*
 * Answers the REST operations from constants and from a little guarded state. Overrides written
 * inline return fixed values and need no lock. Moderation, displays, desktop choice, user name and
 * client state live in members that reactions to the inherited signals update. A query that
 * follows a handled command therefore shows its effect.
 */
#pragma once

#include "rest/RestApiHandler.h"

#include <memory>
#include <mutex>

namespace rest {
// A forward declaration is enough for the unique_ptr member because the constructor and destructor
// are defined in the .cpp file, which includes the factory header.
class RestServer;
}

namespace client {

// The REST handler for automation tests without a Base Unit: the same routes, answered from
// fixed values and a small state that the command signals change. Touches nothing of the client.
// The reactions run on the object's (GUI) thread, the operations on request threads; one mutex
// guards the state. Listens on 127.0.0.1 only.
class FakeRestServer : public RestApiHandler {
    Q_OBJECT
public:
    // When no server can be created the constructor only logs it, so check listeningPort() for 0
    // before sending requests.
    explicit FakeRestServer(unsigned short port);
    ~FakeRestServer() override;

    quint16 listeningPort() const override;

    QImage getContentViewImage() override;
    Bytes getContentViewData(const std::string& format) override;
    std::string getButtonErrorStatus() override { return "no_error"; }
    bool isContentViewPossible() override { return false; }
    bool isContentViewActive() override { return false; }
    std::string getContentViewSize() override;
    bool getCameraState() override { return false; }
    bool getSpeakerState() override { return false; }
    bool getMicrophoneState() override { return false; }
    // Constant, unlike isModerationActive(), which follows the start and stop commands.
    bool isModerationPossible() override { return true; }
    std::vector<ModerationSource> getModerationSources() override;
    std::vector<DisplayInformation> getModerationDisplays() override;
    Bytes getModerationWallpaper(int index) override;
    Bytes getModerationSourceThumbnail(int sourceId) override;
    bool isModerationActive() override;
    // A default QJsonDocument is null, neither an array nor an object.
    QJsonDocument getDevices() override { return QJsonDocument(); }
    QJsonDocument getShareableApps() override { return QJsonDocument(); }
    bool isCaptureMore() override { return true; }
    bool isCaptureMoreEnabled() override;
    std::string getClientState() override;
    std::string getLedState() override { return "unknown"; }
    Bytes getUserName() override;
    std::vector<ShareableDesktop> getShareableDesktops() override;
    bool isVirtualDesktopSupported() override { return true; }
    std::string getButtonVersion() override { return "1.1.1.1"; }
    // Text, not a bool: a caller must compare it with "true".
    std::string isButtonUpToDate() override { return "true"; }
    std::string getButtonSerialNumber() override { return "9876543210"; }
    std::string getButtonPairedWith() override { return "LPE-000-01.01.01.ABC-XYZ-W000-9999"; }
    std::string getButtonPairedBy() override { return "Meeting Room, Blahblah"; }
    std::string getClientVersion() override { return "01.01.01.ABC-XYZ-W000-9999"; }
    std::string isClientUpToDate() override { return "true"; }
    std::string getConnectionId() override { return "{3b3523-2578-4e79-14ae-6cf34aaadcb9f}"; }
    std::string getBuildTime() override { return "2000-01-01T00:00:00Z"; }
    std::string getBaseUnitVersion() override { return "2.2.2.2"; }
    std::string getBaseUnitModel() override { return "LPE-000"; }
    std::string getBaseUnitHardwareVersion() override { return "11110086"; }
    QJsonDocument getHostFlowState() override { return QJsonDocument(); }
    std::string getHostFlowLayout() override { return std::string(); }
    std::string getConnectionType() override { return "WiFi"; }
    QList<USBDeviceMetaData> getConnectedDevices() override;
    // Both arguments are ignored, so every property reads the same.
    std::string getClientProperty(const std::string&, const std::string&) override { return "Button"; }
    std::string getUiVersion() override { return "LARGE"; }
    void getStartTestLeaveRoom(int& result, std::string& message) override;
    void updateNetworkInAutoTest(const QJsonArray& networks, int& result, std::string& message) override;
    void stopTestLeaveRoom() override {}
    bool isHostRoleSupported() override { return false; }
    void requestToClaimHostRole(bool) override {}
    bool isHost() override { return false; }
    bool hasOtherHost() override { return false; }
    bool isUltrasoundIntegrationEnabled() override { return false; }

private:
    // Call once only: a second call would connect each reaction again and run it twice per signal,
    // listing two sources for one share.
    void connectReactions();
    void resetDisplays(); // caller holds m_mutex
    // Locks m_mutex itself, so the caller must not hold it.
    void addSharingSource();
    Bytes logoIfModerating();

    // Guards the fields down to m_displays once construction is over. It is not recursive, so code
    // holding it must not call a method that locks it.
    mutable std::mutex m_mutex;
    bool m_captureMoreEnabled = false;
    bool m_moderationActive = false;
    // Either 1 or 2, matching the ids in getShareableDesktops().
    int m_selectedDesktop = 1;
    // Becomes "sharing" on a share, returns to this text on removal from the display, and turns
    // "inactive" on exit.
    std::string m_clientState = "ready to share";
    std::string m_userName;
    DisplayInformation m_displayTemplate;
    std::vector<ModerationSource> m_sources;
    std::vector<DisplayInformation> m_displays;
    // Null when listening failed. Declared last so that, if construction throws, it is destroyed
    // before the state its requests read.
    std::unique_ptr<rest::RestServer> m_server;
};

} // namespace client
