/*
 * Answers REST requests from the client core and the UI controller, and passes requested actions
 * on to them. A getter that needs either one sends a lambda through m_gui to the GUI thread and
 * waits there for a value or a fallback. Actions travel without an answer, as handler signals that
 * connectSignals ties to their receivers or as lambdas posted to m_gui. Core and controller may be
 * null, so the lambdas test for that when they run. Results are built as values on the GUI thread,
 * so request threads hold no reference into the core's data.
 */
#include "rest/RestApi.h"

#include "rest/RestApiV1_0.h"

#include "settings/AboutInfo.h"
#include "settings/ApplicationSettings.h"
#include "startup/ClientApplication.h"
#include "core/ClientCore.h"
#include "settings/FeatureSettings.h"
#include "ui/ModerationAppManager.h"
#include "ui/ShareStatus.h"
#include "ui/UIController.h"
#include "wlan/IWlanManager.h"

#include <json/json.h>
#include <lol/lol.h>
#include <rest/RestServerFactory.h>

#include <QBuffer>
#include <QImageWriter>
#include <QJsonObject>
#include <QJsonValue>

#include <map>

namespace client {

namespace {

// The standard strings handed to the REST side hold UTF-8, whatever the system's locale is.
std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

// "?" when the core cannot compare the versions, else "true" or "false".
std::string upToDateText(const std::shared_ptr<bool>& answer)
{
    return answer ? RestApiV1_0::jsonToString(Json::Value(*answer)) : std::string("?");
}

} // namespace

ApplicationAccess clientApplicationAccess()
{
    // Both lambdas look the instance up on each call instead of keeping a pointer, so they follow
    // the application object as it appears and goes. They return the same object through two
    // different base classes.
    return ApplicationAccess{[]() -> IClientApplication* { return ClientApplication::instance(); },
                             []() -> QObject* { return ClientApplication::instance(); }};
}

// m_gui is built from m_access, which works because the class declares m_access first; members are
// initialised in declaration order, not in the order of this list. By then the access parameter
// has been moved from, so its content must be read from the member.
RestApi::RestApi(unsigned short port, ClientCore* clientCore, UIController* uiController, ApplicationAccess access,
                 std::chrono::milliseconds timeout)
    : m_uiController(uiController), m_clientCore(clientCore), m_access(std::move(access)),
      m_gui(m_access.guiContext, timeout)
{
    // A port that cannot be opened does not make construction fail. The object stays usable
    // without a server: no signals are connected, no routes are registered, and listeningPort()
    // answers 0.
    m_server = rest::createLocalRestServer(port);
    if (!m_server) {
        LOL_ERROR << "[RestApi] REST server could not listen on 127.0.0.1:" << port;
        return;
    }
    // The signals are connected before the routes exist, so a request that arrives right after
    // registration already finds its receivers.
    connectSignals();
    RestApiV1_0::registerRestApi(*m_server, this);
}

RestApi::~RestApi()
{
    m_gui.shutDown(); // waiting requests answer now, so the server's threads can end
    // m_server is the first member declared and would otherwise be destroyed last, after m_gui and
    // m_access. Resetting it here ends the server while the members its handlers use still exist.
    m_server.reset();
}

quint16 RestApi::listeningPort() const { return m_server ? m_server->port() : 0; }

void RestApi::connectSignals()
{
    // Automatic connections: emitted on request threads, run queued on the receivers' thread.
    if (UIController* ui = m_uiController) {
        // The receiver is also the connection's context object: Qt drops the connection when it is
        // destroyed, so the captured raw pointer is not used after that.
        connect(this, &RestApiHandler::onStartContentView, ui, [ui] { ui->startContentView(); });
        connect(this, &RestApiHandler::onStopContentView, ui, [ui] { ui->stopContentView(); });
    }
    // Without a core these signals stay unconnected, and emitting them does nothing.
    if (ClientCore* core = m_clientCore) {
        connect(this, &RestApiHandler::onStartModeration, core, [core] { core->mpStartModeration(); });
        connect(this, &RestApiHandler::onStopModeration, core, [core] { core->mpStopModeration(); });
        connect(this, &RestApiHandler::onSetSourceToDisplay, core,
                [core](int source, int display) { core->mpAddSourceToScreen(source, display); });
        connect(this, &RestApiHandler::onRemoveSourceFromDisplay, core,
                [core](int source, int display) { core->mpRemoveSourceFromScreen(source, display); });
    }
    // The context here is this object, so the lambda runs on the thread it lives on. The
    // application is looked up when the command runs, not when the signal is connected. An empty
    // method or "Auto" connects by name, "LAN" and "WiFi" have their own forms, and another method
    // sends nothing.
    connect(this, &RestApiHandler::onConnect, this, [this](const QString& name, const QString& method) {
        RestApiV1_0::sendConnectCommand(m_access.application(), name, method);
    });
    // Unlike the core's other signals, this one is connected even without a core, so the request
    // is logged in either case.
    connect(this, &RestApiHandler::onDisconnect, this, [this] {
        LOL_INFO << "[RestApiV1_0::putDisconnect]";
        if (m_clientCore)
            m_clientCore->mpSafeDisconnectFromBaseUnit();
    });
    if (ClientCore* core = m_clientCore) {
        connect(this, &RestApiHandler::onAddToDisplay, core, [core](bool meOnly) { core->mpAddToDisplay(meOnly); });
        connect(this, &RestApiHandler::onRemoveFromDisplay, core, [core] { core->mpRemoveFromDisplay(); });
    }
    // What the window says of a share asked for here comes from the core, which tells it before the
    // request goes (IClientCore::shareAsked): never after the room's answer.
    connect(this, &RestApiHandler::onExecuteShareCommand, this,
            [this](const std::string& state) { RestApiV1_0::sendPauseCommand(m_access.application(), state); });
    // The parameters become members of one "-shareapp" command, each name with a leading dash:
    // title=Notes turns into "-title":"Notes".
    connect(this, &RestApiHandler::onShareApp, this, [this](const std::map<std::string, std::string>& parameters) {
        RestApiV1_0::sendShareAppCommand(m_access.application(), parameters);
    });
    if (ClientCore* core = m_clientCore) {
        connect(this, &RestApiHandler::onExit, core, [core] { core->mpOnExitFromApplication(); });
        connect(this, &RestApiHandler::onCaptureMore, core,
                [core](bool enabled) { core->mpSetCapturingEngineAdvanced(enabled); });
        connect(this, &RestApiHandler::onSetUserName, core, [core](const QString& name) { core->mpSetUserName(name); });
        connect(this, &RestApiHandler::onSelectDesktopForSharing, core,
                [core](int id, bool selected) { core->mpSelectDesktopForSharing(id, selected); });
    }
    // Parameters without both objectName and actionName yield no command, so such a request is
    // dropped without an answer to the sender.
    connect(this, &RestApiHandler::onExecuteClientAction, this,
            [this](const std::map<std::string, std::string>& parameters) {
                RestApiV1_0::sendActionCommand(m_access.application(), parameters);
            });
    if (ClientCore* core = m_clientCore)
        connect(this, &RestApiHandler::onExtendedDesktop, core,
                [core](bool enabled) { core->mpSetExtendedDesktopEnabled(enabled); });
    if (UIController* ui = m_uiController) {
        connect(this, &RestApiHandler::onSetUiVersion, ui, [ui](const QString& version) { ui->setUIVersion(version); });
        connect(this, &RestApiHandler::onSetUltrasoundIntegration, ui,
                [ui](bool enable) { ui->setUltrasoundIntegration(enable); });
    }
}

// Returns before the command has run, so the lambda keeps its own copy of the text. The caller
// learns nothing about the outcome.
void RestApi::handOverCommand(const std::string& command)
{
    // Queued in order behind earlier commands of this thread; dropped without an application.
    m_gui.post([this, command] { RestApiV1_0::handCommand(m_access.application(), command); });
}

std::string RestApi::ledStateName(int value)
{
    // Built once, on first use; the language makes that initialisation thread-safe, which matters
    // because request threads may call this at the same time.
    static const std::map<int, std::string> names = {
        {0, "unknown"},      {1, "error"},
        {2, "sharing"},      {3, "readyToShare"},
        {4, "connecting"},   {5, "buttonPressedWhileConnecting"},
        {6, "pairingAndUpdatingOnGoing"}, {7, "pairingAndUpdatingReady"},
        {8, "waitingForClientToBeStarted"}, {9, "buttonBusy"}};
    // A value outside the table reads like 0: 3 gives "readyToShare", while 10 and -1 give
    // "unknown".
    const auto it = names.find(value);
    return it == names.end() ? std::string("unknown") : it->second;
}

std::string RestApi::buttonErrorStatusName(int value)
{
    static const char* const names[] = {"unknown",  "generic", "generic_network", "association_failed",
                                        "authentication_failed", "no_ip", "no_error"};
    // The bounds must follow the array, whose last index is 6. Values outside it, such as 7 or -1,
    // give "generic", whereas 0 gives "unknown".
    return value >= 0 && value <= 6 ? names[value] : "generic";
}

QImage RestApi::getContentViewImage()
{
    return onGui<QImage>(QImage(), [this] { return m_uiController ? m_uiController->getContentViewImage() : QImage(); });
}

RestApiHandler::Bytes RestApi::getContentViewData(const std::string& format)
{
    // The image comes from the GUI thread; encoding a QImage is safe on this thread (no pixmap).
    const QImage image = getContentViewImage();
    // A null image means that there is no controller, no picture or no answer in time. The caller
    // gets empty bytes for these and for a failed encoding; only the latter leaves a log line
    // here.
    if (image.isNull())
        return Bytes();
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    // The request's format text goes to Qt as it is. A format for which Qt has no writer makes
    // write() fail below.
    QImageWriter writer(&buffer, QByteArray::fromStdString(format));
    if (!writer.write(image)) {
        LOL_WARNING << "[RestApi::getContentViewData] The content-view image could not be encoded.";
        return Bytes();
    }
    return Bytes(encoded.begin(), encoded.end());
}

std::string RestApi::getButtonErrorStatus()
{
    // The fallback 0 is mapped like a real value, so a time-out or a missing core reads "unknown"
    // and not "no_error".
    return buttonErrorStatusName(onGui<int>(0, [this] { return m_clientCore ? m_clientCore->mfGetButtonErrorStatus() : 0; }));
}

// No content-view control and no room-dock session reach the core yet: false, as without a
// Base Unit connection.
bool RestApi::isContentViewPossible() { return false; }
// A constant answer needs no turn on the GUI thread, so it comes at once even while that thread is
// busy.
bool RestApi::isContentViewActive() { return false; }

std::string RestApi::getContentViewSize()
{
    return onGui<std::string>(std::string(), [this] {
        return m_uiController ? utf8(m_uiController->getRoomDisplayWindowInfo()) : std::string();
    });
}

// The room-dock session's peripheral information: false without a connection or a session.
bool RestApi::getCameraState()
{
    // The core test must come first: && stops there when the pointer is null. The result false
    // therefore covers "not connected", "no core" and "no answer in time" alike.
    return onGui<bool>(false, [this] { return m_clientCore && m_clientCore->mfGetRoomDockStatus().cameraConnected; });
}

bool RestApi::getSpeakerState()
{
    return onGui<bool>(false, [this] { return m_clientCore && m_clientCore->mfGetRoomDockStatus().speakerConnected; });
}

bool RestApi::getMicrophoneState()
{
    return onGui<bool>(false,
                       [this] { return m_clientCore && m_clientCore->mfGetRoomDockStatus().microphoneConnected; });
}

bool RestApi::isModerationPossible()
{
    // Tells whether moderation is supported, which is separate from whether it is switched on;
    // isModerationActive() reads the latter.
    return onGui<bool>(false, [this] { return m_clientCore && m_clientCore->mfIsModerationSupported(); });
}

bool RestApi::isModerationActive()
{
    return onGui<bool>(false, [this] { return m_clientCore && m_clientCore->mfIsModerationEnabled(); });
}

std::vector<ModerationSource> RestApi::getModerationSources()
{
    // The list is copied record by record on the GUI thread, so the model may change afterwards
    // without touching the answer. An empty list stands for no sources, no model or a time-out.
    return onGui<std::vector<ModerationSource>>({}, [this] {
        std::vector<ModerationSource> sources;
        ModerationAppManager* model = m_clientCore ? m_clientCore->moderationAppManager() : nullptr;
        if (!model)
            return sources;
        for (const auto& record : model->mfGetUpdatedSourcesList())
            sources.push_back(ModerationSource{record.index, record.name.toStdString(), record.state.toStdString()});
        return sources;
    });
}

std::vector<DisplayInformation> RestApi::getModerationDisplays()
{
    return onGui<std::vector<DisplayInformation>>({}, [this] {
        std::vector<DisplayInformation> displays;
        if (!m_clientCore)
            return displays;
        for (const auto& info : m_clientCore->mpGetDisplayInfo()) {
            // Aggregate initialisation: the values follow the field order of DisplayInformation,
            // and the last braces leave placedSources empty for the loop below. Reordering that
            // struct's fields would silently swap numbers here.
            DisplayInformation display{info.id, utf8(info.name), info.positionX, info.positionY, info.width,
                                       info.height, {}};
            for (const auto& source : info.sources)
                display.placedSources.push_back(
                    PlacedSource{source.sourceIndex, source.positionX, source.positionY, source.width, source.height});
            displays.push_back(std::move(display));
        }
        return displays;
    });
}

RestApiHandler::Bytes RestApi::getModerationWallpaper(int index)
{
    // The moderation test and the read share one lambda, so no other GUI-thread event can switch
    // moderation off between them. With moderation off the answer is empty bytes, even if the core
    // still holds a picture.
    return onGui<Bytes>(Bytes(), [this, index] {
        return m_clientCore && m_clientCore->mfIsModerationEnabled() ? m_clientCore->mfGetThumbnail(index) : Bytes();
    });
}

RestApiHandler::Bytes RestApi::getModerationSourceThumbnail(int sourceId)
{
    // Guarded like the wallpaper, but looked up through mfGetThumbnailByIndex, so the two methods'
    // numbers are not interchangeable.
    return onGui<Bytes>(Bytes(), [this, sourceId] {
        return m_clientCore && m_clientCore->mfIsModerationEnabled() ? m_clientCore->mfGetThumbnailByIndex(sourceId)
                                                                      : Bytes();
    });
}

std::vector<ShareableDesktop> RestApi::getShareableDesktops()
{
    // Share status and display list are read in one turn on the GUI thread, so the selected flags
    // match the list they are sent with. An entry marked captured is reported as unselected while
    // no screen is shown.
    return onGui<std::vector<ShareableDesktop>>({}, [this] {
        std::vector<ShareableDesktop> desktops;
        // Selected is the screen the room is shown (or holds, paused): none while a window or
        // nothing is shared.
        const bool screenShown = m_uiController && m_uiController->shareStatus()->showsScreen();
        if (m_clientCore)
            for (const auto& entry : m_clientCore->mfGetDisplayList())
                desktops.push_back(
                    ShareableDesktop{entry.id, entry.captured && screenShown, utf8(entry.type), utf8(entry.second)});
        return desktops;
    });
}

QJsonDocument RestApi::getDevices()
{
    return onGui<QJsonDocument>(QJsonDocument(), [this] {
        if (!m_clientCore)
            return QJsonDocument();
        const QVariant model = m_clientCore->mfGetBaseUnitListModel();
        // The model may hold a JSON document already or plain Qt containers. fromVariant() covers
        // the second case and gives a null document for a type it cannot represent.
        return model.canConvert<QJsonDocument>() ? model.toJsonDocument() : QJsonDocument::fromVariant(model);
    });
}

QJsonDocument RestApi::getShareableApps()
{
    return onGui<QJsonDocument>(QJsonDocument(), [this] {
        return m_uiController ? m_uiController->getShareableAppListModel() : QJsonDocument();
    });
}

bool RestApi::isCaptureMore()
{
    // This and isCaptureMoreEnabled() read two different core values despite their similar names,
    // so their answers can differ. The onCaptureMore signal goes to mpSetCapturingEngineAdvanced,
    // the counterpart of what the other method reads.
    return onGui<bool>(false, [this] { return m_clientCore && m_clientCore->mfIsCaptureMoreEnabled(); });
}

bool RestApi::isCaptureMoreEnabled()
{
    return onGui<bool>(false, [this] { return m_clientCore && m_clientCore->mfIsCapturingEngineAdvanced(); });
}

std::string RestApi::getClientState()
{
    LOL_INFO << "getClientApplicationState";
    return onGui<std::string>(std::string(), [this] {
        return m_clientCore ? utf8(m_clientCore->mfGetApplicationState()) : std::string();
    });
}

namespace {
// {"error": <error>, "message": <ShareStatus's sentence>, "state": <sharedSource/state>}; a share taken
// back and not answered yet is "shareBeingStopped" whatever the request.
std::string refusalBody(const ShareStatus& status, const QString& message, const char* error = "shareBeingStopped")
{
    // An empty message from ShareStatus means that nothing stands against the request, and it
    // stays empty here. Callers tell a refusal by a non-empty body.
    if (message.isEmpty())
        return std::string();
    Json::Value refusal;
    // A share that is being taken back outranks the caller's reason: START refused as "shareGoing"
    // is then reported as "shareBeingStopped", while the message stays the one passed in.
    refusal["error"] = status.roomHoldsTakenBack() ? "shareBeingStopped" : error;
    refusal["message"] = message.toStdString();
    refusal["state"] = status.stateName().toStdString();
    return RestApiV1_0::jsonToString(refusal);
}
} // namespace

std::string RestApi::shareStartRefusal()
{
    // Without a controller, a status or a timely answer the result is empty, which reads the same
    // as "no refusal".
    return onGui<std::string>(std::string(), [this] {
        const ShareStatus* status = m_uiController ? m_uiController->shareStatus() : nullptr;
        return status ? refusalBody(*status, status->shareStartRefusal()) : std::string();
    });
}

std::string RestApi::shareCommandRefusal(const std::string& keyword)
{
    // The keyword is copied into the lambda, because the lambda may still be queued after the
    // waiting request has given up and its string is gone.
    return onGui<std::string>(std::string(), [this, keyword] {
        const ShareStatus* status = m_uiController ? m_uiController->shareStatus() : nullptr;
        if (!status)
            return std::string();
        // "start" and "fullscreen" with a share going; the meeting's stop with nothing of it shown.
        if (keyword == "START" || keyword == "FULLSCREEN")
            return refusalBody(*status, status->shareAgainRefusal(), "shareGoing");
        // The comparisons are exact, in upper case and without the quotes that the pause command's
        // state carries. This keyword asks the controller and not ShareStatus; one that matches
        // none of the cases falls through to the general check below with the default error.
        if (keyword == "STOPPEOPLE")
            return refusalBody(*status, m_uiController->meetingStopRefusal(), "noMeetingShare");
        return refusalBody(*status, status->shareCommandRefusal(QString::fromStdString(keyword)));
    });
}

std::string RestApi::getLedState()
{
    // The fallback 0 turns into "unknown", so a time-out looks the same as the core's own value 0.
    return ledStateName(onGui<int>(0, [this] { return m_clientCore ? m_clientCore->mfGetLedState() : 0; }));
}

RestApiHandler::Bytes RestApi::getUserName()
{
    const std::string name =
        onGui<std::string>(std::string(), [this] { return m_clientCore ? utf8(m_clientCore->mfGetUserName()) : std::string(); });
    // The bytes are the name in UTF-8, so their count can exceed the number of characters: "Zoë"
    // gives four.
    return Bytes(name.begin(), name.end());
}

bool RestApi::isVirtualDesktopSupported()
{
    return onGui<bool>(false, [this] { return m_clientCore && m_clientCore->mfIsVirtualDesktopSupported(); });
}

std::string RestApi::aboutText(QString (*read)(const AboutInfo&))
{
    // The reader is a plain function pointer, so it accepts only lambdas that capture nothing. It
    // runs and its text is converted on the GUI thread, while the AboutInfo it refers to is at
    // hand.
    return onGui<std::string>(std::string(), [this, read] {
        return m_clientCore ? utf8(read(m_clientCore->mfGetAboutInfo())) : std::string();
    });
}

std::string RestApi::getButtonVersion()
{
    return aboutText([](const AboutInfo& about) { return about.getButtonVersion(); });
}

std::string RestApi::isButtonUpToDate()
{
    // The pointer carries three states: true, false and not known. The null fallback makes a
    // time-out or a missing core read "?", never "false".
    return upToDateText(onGui<std::shared_ptr<bool>>(nullptr, [this] {
        return m_clientCore ? m_clientCore->mfIsButtonFirmwareUpToDate() : std::shared_ptr<bool>();
    }));
}

std::string RestApi::getButtonSerialNumber()
{
    return aboutText([](const AboutInfo& about) { return about.getButtonSerialNumber(); });
}

std::string RestApi::getButtonPairedWith()
{
    return onGui<std::string>(std::string(), [this] {
        if (!m_clientCore)
            return std::string();
        const QString room = m_clientCore->mfGetMeetingRoomName();
        // The network name stands in when the room has no name. With both empty, the answer is
        // empty too.
        return utf8(room.isEmpty() ? m_clientCore->mfGetSSID() : room);
    });
}

std::string RestApi::getButtonPairedBy()
{
    // Despite the method's name, the text is the pairing version from AboutInfo.
    return aboutText([](const AboutInfo& about) { return about.getButtonPairingVersion(); });
}

std::string RestApi::getClientVersion()
{
    return onGui<std::string>(std::string(), [this] {
        return m_clientCore ? utf8(m_clientCore->mfGetClientVersion()) : std::string();
    });
}

std::string RestApi::isClientUpToDate()
{
    // Uses the same three states as the Button's check, so a client that cannot be compared is not
    // reported as outdated.
    return upToDateText(onGui<std::shared_ptr<bool>>(nullptr, [this] {
        return m_clientCore ? m_clientCore->mfIsClientUpToDate() : std::shared_ptr<bool>();
    }));
}

std::string RestApi::getConnectionId()
{
    return aboutText([](const AboutInfo& about) { return about.getConnectionId(); });
}

std::string RestApi::getBuildTime()
{
    return onGui<std::string>(std::string(), [this] {
        // This getter already returns a standard string, so it skips the conversion that the
        // QString getters need.
        return m_clientCore ? m_clientCore->mfGetUtcTimeString() : std::string();
    });
}

std::string RestApi::getBaseUnitVersion()
{
    return aboutText([](const AboutInfo& about) { return about.getBaseUnitVersion(); });
}

std::string RestApi::getBaseUnitModel()
{
    return aboutText([](const AboutInfo& about) { return about.getBaseUnitProductName(); });
}

std::string RestApi::getBaseUnitHardwareVersion()
{
    return aboutText([](const AboutInfo& about) { return about.getBaseUnitHardwareVersion(); });
}

QJsonDocument RestApi::getHostFlowState()
{
    // The null document given without a controller is also the time-out answer.
    return onGui<QJsonDocument>(QJsonDocument(), [this] {
        return m_uiController ? m_uiController->getStreamsOnDisplay() : QJsonDocument();
    });
}

std::string RestApi::getHostFlowLayout()
{
    return onGui<std::string>(std::string(), [this] {
        return m_uiController ? utf8(m_uiController->getDisplayMode()) : std::string();
    });
}

std::string RestApi::getConnectionType()
{
    return onGui<std::string>(std::string(), [this] {
        return m_clientCore ? utf8(m_clientCore->mfGetConnectionMethodName()) : std::string();
    });
}

// Runs on the calling thread without m_gui, so neither the GUI thread's load nor the time-out
// affects it.
QList<USBDeviceMetaData> RestApi::getConnectedDevices() { return findConnectedButtons(); }

std::string RestApi::getClientProperty(const std::string& objectName, const std::string& propertyName)
{
    // Tests the function object first, since calling an empty one throws, and then the
    // application. Without either, the request answers at once with an empty string and does not
    // wait.
    if (!m_access.application || !m_access.application())
        return std::string();
    // Calls m_gui directly because onGui() would merge a missing value with a real answer. Here an
    // empty optional becomes the error JSON, while an empty string can still be a result.
    const auto answer = m_gui.call<std::string>([this, objectName, propertyName] {
        // Looked up again because the application may have gone between the first test and this
        // lambda's turn.
        IClientApplication* application = m_access.application();
        if (!application)
            return std::string();
        return application->queryUIProperty(QByteArray::fromStdString(objectName), QByteArray::fromStdString(propertyName))
            .toStdString();
    });
    return answer ? *answer : std::string("{\"Error\":\"TIMEOUT\"}");
}

std::string RestApi::getUiVersion()
{
    return onGui<std::string>(std::string(), [this] {
        return m_uiController ? utf8(m_uiController->getUIVersion()) : std::string();
    });
}

void RestApi::getStartTestLeaveRoom(int& result, std::string& message)
{
    // False covers a test the core did not start, a missing core and a time-out; all of them give
    // -1 with the same message.
    const bool running = onGui<bool>(false, [this] { return m_clientCore && m_clientCore->startAutoTestLeaveRoom(); });
    if (running) {
        result = 0;
        message.clear();
    } else {
        result = -1;
        message = "Leave Room isn't existed";
    }
}

void RestApi::updateNetworkInAutoTest(const QJsonArray& networks, int& result, std::string& message)
{
    std::vector<wlan::Network> complete;
    for (const QJsonValue& element : networks) {
        // An element that is not an object becomes an empty one, lacks every field and is skipped.
        const QJsonObject network = element.toObject();
        bool hasAll = true;
        for (const char* name : {"bssid", "ssid", "rssi", "linkQuality", "timestamp"})
            hasAll = hasAll && network.contains(QLatin1String(name));
        if (!hasAll)
            continue;
        wlan::Network record;
        record.bssid = network.value(QStringLiteral("bssid")).toString().toUtf8().toStdString();
        record.ssid = network.value(QStringLiteral("ssid")).toString().toUtf8().toStdString();
        // Only the presence of a field was checked, not its type. toInt() gives 0 for a text or a
        // fraction, so "-60" and -60.5 both become 0, while -60 is kept.
        record.rssi = network.value(QStringLiteral("rssi")).toInt();
        record.linkQuality = network.value(QStringLiteral("linkQuality")).toInt();
        const QJsonValue timestamp = network.value(QStringLiteral("timestamp"));
        // The detour through qint64 gives a defined wrap to 32 bits, where a direct conversion of
        // too large a double would be undefined: 4294967301 becomes 5. A timestamp that is not a
        // number becomes 0.
        record.timestamp = timestamp.isDouble() ? std::uint32_t(qint64(timestamp.toDouble())) : 0;
        complete.push_back(std::move(record));
    }
    // Incomplete entries are dropped without notice, and the request fails only when none is left.
    // Of three networks with one lacking rssi, two go on; an empty array fails here.
    if (complete.empty()) {
        result = -1;
        message = "failed to parse data";
        return;
    }
    // The core's members belong to the GUI thread: the hand-over runs there (perhaps after this
    // request has given up waiting, so the list travels by value).
    auto list = std::make_shared<const std::vector<wlan::Network>>(std::move(complete));
    // The lambda shares ownership of the list, so copying it copies a pointer and not the
    // networks, and the list lives until the last copy is gone.
    const bool accepted = onGui<bool>(false, [this, list] {
        return m_clientCore && m_clientCore->updateNetworkInAutoTest(*list);
    });
    if (accepted) {
        result = 0;
        message.clear();
    } else {
        result = -1;
        message = "Leave Room hasn't started yet";
    }
}

void RestApi::stopTestLeaveRoom()
{
    // Posted without waiting, so the request can return before the test has stopped. The core is
    // tested when the lambda runs.
    m_gui.post([this] {
        if (m_clientCore)
            m_clientCore->stopAutoTestLeaveRoom();
    });
}

bool RestApi::isHostRoleSupported()
{
    return onGui<bool>(false, [this] { return m_uiController && m_uiController->isHostRoleSupported(); });
}

void RestApi::requestToClaimHostRole(bool allowedTakeover)
{
    // Only asks for the role and returns no outcome; isHost() and hasOtherHost() read the state
    // separately.
    m_gui.post([this, allowedTakeover] {
        if (m_uiController)
            m_uiController->requestToClaimHostRole(allowedTakeover);
    });
}

bool RestApi::isHost()
{
    return onGui<bool>(false, [this] { return m_uiController && m_uiController->isHost(); });
}

bool RestApi::hasOtherHost()
{
    return onGui<bool>(false, [this] { return m_uiController && m_uiController->hasOtherHost(); });
}

bool RestApi::isUltrasoundIntegrationEnabled()
{
    // Reads the application's settings instead of the core or the controller. It takes the global
    // instance and not m_access, so a substitute passed to the constructor has no effect on this
    // answer. Without an application, FeatureSettings gets a null settings pointer.
    return onGui<bool>(false, [] {
        ClientApplication* application = ClientApplication::instance();
        return FeatureSettings(nullptr, application ? application->getApplicationSettings() : nullptr)
            .isUltrasoundIntegrationEnabled();
    });
}

} // namespace client
