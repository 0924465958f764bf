// The route table of the local REST API, version 1.0. Routes translate between HTTP and the
// handler's typed operations; a route that misses a parameter, a number or a keyword calls
// nothing and answers what its form gives when nothing is written.
#include "rest/RestApiV1_0.h"

#include "rest/RestApiHandler.h"

#include <json/json.h>
#include <lol/lol.h>
#include <rest/QueryText.h>
#include <rest/Refused.h>
#include <rest/RestServer.h>

#include <QByteArray>
#include <QString>

#include <cctype>

namespace client {
namespace RestApiV1_0 {

namespace {

using Method = rest::RestServer::RequestMethod;
using Bytes = std::vector<unsigned char>;

const std::string kPrefix = "/v1.0/";

std::string boolText(bool value) { return jsonToString(Json::Value(value)); }
std::string quotedText(const std::string& value) { return jsonToString(Json::Value(value)); }

// Every value decoded once (rest/QueryText.h); rest::BadRequest names the first unreadable one.
Parameters decodedValues(const Parameters& parameters)
{
    Parameters decoded;
    for (const auto& [name, value] : parameters) {
        std::string text;
        if (!rest::decodeQueryValue(value, text))
            throw rest::BadRequest("unreadable percent escape in the value of \"" + name + "\"");
        decoded.emplace(name, std::move(text));
    }
    return decoded;
}

std::string parameter(const Parameters& parameters, const char* name)
{
    const auto it = parameters.find(name);
    return it == parameters.end() ? std::string() : it->second;
}

// The body is one JSON string holding keyword in any letter case, nothing around it.
bool isKeyword(const std::string& upperBody, const char* keyword)
{
    return upperBody == std::string("\"") + keyword + "\"";
}

std::string upper(std::string text)
{
    toUpperCase(text);
    return text;
}

std::string sourceList(const std::vector<ModerationSource>& sources)
{
    Json::Value list;
    for (const ModerationSource& source : sources) {
        Json::Value item;
        item["id"] = source.id;
        item["name"] = source.name;
        item["state"] = source.state;
        list.append(item);
    }
    return jsonToString(list);
}

std::string displayList(const std::vector<DisplayInformation>& displays)
{
    Json::Value list;
    for (const DisplayInformation& display : displays) {
        Json::Value item;
        item["displayId"] = display.displayId;
        item["displayName"] = display.displayName;
        item["position"]["x"] = display.x;
        item["position"]["y"] = display.y;
        item["size"]["width"] = display.width;
        item["size"]["height"] = display.height;
        for (const PlacedSource& placed : display.placedSources) {
            Json::Value source;
            source["sourceId"] = placed.sourceId;
            source["position"]["x"] = placed.x;
            source["position"]["y"] = placed.y;
            source["size"]["width"] = placed.width;
            source["size"]["height"] = placed.height;
            item["source"].append(source);
        }
        list.append(item);
    }
    return jsonToString(list);
}

std::string desktopList(const std::vector<ShareableDesktop>& desktops)
{
    Json::Value list;
    for (const ShareableDesktop& desktop : desktops) {
        Json::Value item;
        item["id"] = desktop.id;
        item["selectedForSharing"] = desktop.selectedForSharing;
        item["displayType"] = desktop.displayType;
        item["position"] = desktop.position;
        list.append(item);
    }
    return jsonToString(list);
}

std::string deviceList(const QList<USBDeviceMetaData>& devices)
{
    Json::Value list;
    for (const USBDeviceMetaData& device : devices) {
        Json::Value item;
        item["deviceType"] = buttonConnectionTypeName(device.connectionType);
        item["devicePath"] = device.devicePath.toUtf8().toStdString();
        list.append(item);
    }
    return jsonToString(list);
}

void putConnect(RestApiHandler* handler, const Parameters& parameters)
{
    LOL_INFO << "[RestApiV1_0::putConnect]";
    const QString name = QString::fromStdString(parameter(parameters, "name"));
    const QString method = QString::fromStdString(parameter(parameters, "method"));
    if (!name.isEmpty())
        emit handler->onConnect(name, method);
}

void putDesktopSelectionForSharing(RestApiHandler* handler, const Parameters& parameters)
{
    const auto id = parameters.find("id");
    LOL_INFO << "putDesktopSelectionForSharing";
    if (id == parameters.end()) {
        LOL_INFO << "putDesktopSelectionForSharing1";
        return;
    }
    const auto number = strictNumber(id->second);
    if (!number)
        return;
    const auto selected = parameters.find("selectedForSharing");
    if (selected == parameters.end())
        return;
    const std::string flag = upper(selected->second);
    if (flag != "TRUE" && flag != "FALSE")
        return;
    emit handler->onSelectDesktopForSharing(*number, flag == "TRUE");
}

// A share asked for while the client cannot ask for one (the last one still being taken back) is
// refused with 409 and the handler's reason, as the window offers no Share then; nothing is called.
// Every road to a share over REST asks this first: share "start" and "fullscreen", shareApp and the
// host flow's startPeople.
void refuseShareStartIfDue(RestApiHandler* handler, const char* what)
{
    const std::string refusal = handler->shareStartRefusal();
    if (refusal.empty())
        return;
    LOL_INFO << "[RestApiV1_0] " << what << " refused (409): " << refusal;
    throw rest::Refused(refusal);
}

// A verb that cannot act now is refused with 409 and the handler's reason: never 200 for nothing.
// PUT share "stop", "pause" or "resume" while the share is being stopped already; "start" or
// "fullscreen" while a share goes (not paused: the request resumes it); hostFlow/stopPeople
// ("STOPPEOPLE") while nothing the meeting asked for is shown. `word` is the keyword unquoted, upper case.
void refuseShareCommandIfDue(RestApiHandler* handler, const char* word, const std::string& what = std::string())
{
    const std::string refusal = handler->shareCommandRefusal(word);
    if (refusal.empty())
        return;
    std::string lower = word;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    LOL_INFO << "[RestApiV1_0] " << (what.empty() ? "PUT share \"" + lower + "\"" : what)
             << " refused (409): " << refusal;
    throw rest::Refused(refusal);
}

void shareRoute(RestApiHandler* handler, const std::string& body)
{
    const std::string keyword = upper(body);
    const bool start = isKeyword(keyword, "START");
    if (start || isKeyword(keyword, "FULLSCREEN")) {
        refuseShareStartIfDue(handler, start ? "PUT share \"start\"" : "PUT share \"fullscreen\"");
        refuseShareCommandIfDue(handler, start ? "START" : "FULLSCREEN");
        emit handler->onAddToDisplay(!start);
    } else if (isKeyword(keyword, "STOP")) {
        refuseShareCommandIfDue(handler, "STOP");
        emit handler->onRemoveFromDisplay();
    } else {
        for (const char* word : {"PAUSE", "RESUME"})
            if (isKeyword(keyword, word))
                refuseShareCommandIfDue(handler, word);
        emit handler->onExecuteShareCommand(keyword);
    }
}

// ENABLE/DISABLE style switches: calls set with true or false, nothing for other bodies.
template <typename Set>
void switchRoute(const std::string& body, const char* on, const char* off, Set set)
{
    const std::string keyword = upper(body);
    if (isKeyword(keyword, on))
        set(true);
    else if (isKeyword(keyword, off))
        set(false);
}

} // namespace

void registerRestApi(rest::RestServer& server, RestApiHandler* h)
{
    const auto text = [&server](Method method, const char* path, rest::RestServer::TextHandler f) {
        server.registerHandler(method, kPrefix + path, std::move(f));
    };
    const auto plainText = [&server](Method method, const char* path, rest::RestServer::PlainTextHandler f) {
        server.registerHandler(method, kPrefix + path, std::move(f));
    };
    const auto action = [&server](Method method, const char* path, rest::RestServer::ActionHandler f) {
        server.registerHandler(method, kPrefix + path, std::move(f));
    };
    const auto plainAction = [&server](Method method, const char* path, rest::RestServer::PlainActionHandler f) {
        server.registerHandler(method, kPrefix + path, std::move(f));
    };
    const auto general = [&server](Method method, const char* path, rest::RestServer::GeneralHandler f) {
        server.registerHandler(method, kPrefix + path, std::move(f));
    };
    const auto pngReply = [](Bytes bytes, Bytes& reply, std::string& contentType) {
        reply = std::move(bytes);
        contentType = "image/png";
    };

    // Button and logging
    plainText(Method::Get, "button/errorStatus", [h] { return quotedText(h->getButtonErrorStatus()); });
    action(Method::Post, "logging/line", [](const Parameters&, const std::string& body) {
        if (const auto line = logLine(body))
            lol::getThreadLogger().log(line->second, line->first);
    });

    // Content view
    general(Method::Get, "contentview/data", [h](const Parameters&, const Bytes&, Bytes& reply, std::string& type) {
        static const std::string format = "JPEG";
        reply = h->getContentViewData(format);
        type = QStringLiteral("image/%1").arg(QString::fromStdString(format).toLower()).toStdString();
    });
    plainAction(Method::Post, "contentview/start", [h] { emit h->onStartContentView(); });
    plainAction(Method::Post, "contentview/stop", [h] { emit h->onStopContentView(); });
    plainText(Method::Get, "contentview/is-possible", [h] { return boolText(h->isContentViewPossible()); });
    plainText(Method::Get, "contentview/is-active", [h] { return boolText(h->isContentViewActive()); });
    plainText(Method::Get, "contentview/size", [h] { return h->getContentViewSize(); });

    // Room-dock peripherals
    plainText(Method::Get, "peripheralInfo/cameraState", [h] { return boolText(h->getCameraState()); });
    plainText(Method::Get, "peripheralInfo/speakerState", [h] { return boolText(h->getSpeakerState()); });
    plainText(Method::Get, "peripheralInfo/microphoneState", [h] { return boolText(h->getMicrophoneState()); });

    // Moderation
    plainText(Method::Get, "moderation/isPossible", [h] { return boolText(h->isModerationPossible()); });
    action(Method::Post, "moderation/state", [h](const Parameters&, const std::string& body) {
        const std::string keyword = upper(body);
        if (isKeyword(keyword, "START"))
            emit h->onStartModeration();
        else if (isKeyword(keyword, "STOP"))
            emit h->onStopModeration();
    });
    plainText(Method::Get, "moderation/source", [h] { return sourceList(h->getModerationSources()); });
    plainText(Method::Get, "moderation/display", [h] { return displayList(h->getModerationDisplays()); });
    general(Method::Get, "moderation/wallpaper",
            [h, pngReply](const Parameters&, const Bytes&, Bytes& reply, std::string& type) {
                pngReply(h->getModerationWallpaper(0), reply, type);
            });
    general(Method::Get, "moderation/sourceId/:sourceId/thumbnail",
            [h, pngReply](const Parameters& parameters, const Bytes&, Bytes& reply, std::string& type) {
                const auto id = parameters.find("sourceId");
                if (id == parameters.end())
                    return;
                if (const auto number = strictNumber(id->second))
                    pngReply(h->getModerationSourceThumbnail(*number), reply, type);
            });
    const char* const displaySource = "moderation/display/displayId/:displayId/source/sourceId/:sourceId";
    const auto sourceAndDisplay = [](const Parameters& parameters) -> std::optional<std::pair<int, int>> {
        const auto source = lenientNumber(parameter(parameters, "sourceId"));
        if (!source)
            return std::nullopt;
        const auto display = lenientNumber(parameter(parameters, "displayId"));
        if (!display)
            return std::nullopt;
        return std::make_pair(*source, *display);
    };
    action(Method::Post, displaySource, [h, sourceAndDisplay](const Parameters& parameters, const std::string&) {
        if (const auto ids = sourceAndDisplay(parameters))
            emit h->onSetSourceToDisplay(ids->first, ids->second);
    });
    action(Method::Delete, displaySource, [h, sourceAndDisplay](const Parameters& parameters, const std::string&) {
        if (const auto ids = sourceAndDisplay(parameters))
            emit h->onRemoveSourceFromDisplay(ids->first, ids->second);
    });

    // Connection and sharing
    action(Method::Put, "connect", [h](const Parameters& parameters, const std::string&) { putConnect(h, parameters); });
    action(Method::Put, "disconnect", [h](const Parameters&, const std::string&) { emit h->onDisconnect(); });
    action(Method::Put, "share", [h](const Parameters&, const std::string& body) { shareRoute(h, body); });
    plainText(Method::Get, "moderation/state", [h] { return boolText(h->isModerationActive()); });
    plainText(Method::Get, "devices", [h] { return documentToString(h->getDevices()); });
    plainText(Method::Get, "shareableApps", [h] { return documentToString(h->getShareableApps()); });
    action(Method::Post, "shareApp", [h](const Parameters& parameters, const std::string&) {
        refuseShareStartIfDue(h, "POST shareApp");
        emit h->onShareApp(parameters);
    });
    action(Method::Post, "exit", [h](const Parameters&, const std::string&) { emit h->onExit(); });

    // Capturing
    plainText(Method::Get, "capturing/captureMore", [h] { return boolText(h->isCaptureMore()); });
    plainText(Method::Get, "capturing/captureMore/enabled", [h] { return boolText(h->isCaptureMoreEnabled()); });
    action(Method::Put, "capturing/captureMore", [h](const Parameters&, const std::string& body) {
        switchRoute(body, "ENABLE", "DISABLE", [h](bool on) { emit h->onCaptureMore(on); });
    });

    // Client state and user
    plainText(Method::Get, "clientState", [h] {
        Json::Value state;
        state["clientState"] = h->getClientState();
        return jsonToString(state);
    });
    plainText(Method::Get, "ledState", [h] { return quotedText(h->getLedState()); });
    general(Method::Get, "userName", [h](const Parameters&, const Bytes&, Bytes& reply, std::string& type) {
        reply = h->getUserName();
        type = "text/plain;charset=UTF-8";
    });
    general(Method::Put, "userName", [h](const Parameters&, const Bytes& body, Bytes&, std::string&) {
        std::size_t length = 0;
        while (length < body.size() && body[length] != 0)
            ++length;
        emit h->onSetUserName(QString::fromUtf8(reinterpret_cast<const char*>(body.data()), static_cast<int>(length)));
    });

    // Shared desktops
    plainText(Method::Get, "sharedDesktop/shareableDesktop", [h] { return desktopList(h->getShareableDesktops()); });
    plainText(Method::Get, "sharedDesktop/virtualDesktopSupported",
              [h] { return boolText(h->isVirtualDesktopSupported()); });
    action(Method::Put, "sharedDesktop/shareableDesktop/id/:id/selectedForSharing/:selectedForSharing",
           [h](const Parameters& parameters, const std::string&) { putDesktopSelectionForSharing(h, parameters); });

    // About
    plainText(Method::Get, "about/button/version", [h] { return quotedText(h->getButtonVersion()); });
    plainText(Method::Get, "about/button/upToDate", [h] { return quotedText(h->isButtonUpToDate()); });
    plainText(Method::Get, "about/button/serialNumber", [h] { return quotedText(h->getButtonSerialNumber()); });
    plainText(Method::Get, "about/button/paired/with", [h] { return quotedText(h->getButtonPairedWith()); });
    plainText(Method::Get, "about/button/paired/by", [h] { return quotedText(h->getButtonPairedBy()); });
    plainText(Method::Get, "about/client/version", [h] { return quotedText(h->getClientVersion()); });
    plainText(Method::Get, "about/client/upToDate", [h] { return quotedText(h->isClientUpToDate()); });
    plainText(Method::Get, "about/client/connectionID", [h] { return quotedText(h->getConnectionId()); });
    plainText(Method::Get, "about/client/buildTime", [h] { return quotedText(h->getBuildTime()); });
    plainText(Method::Get, "about/baseunit/version", [h] { return quotedText(h->getBaseUnitVersion()); });
    plainText(Method::Get, "about/baseunit/model", [h] { return quotedText(h->getBaseUnitModel()); });
    plainText(Method::Get, "about/baseunit/hw_version", [h] { return quotedText(h->getBaseUnitHardwareVersion()); });

    // Devices, state and user interface
    plainText(Method::Get, "connectedLumaportalDevices", [h] { return deviceList(h->getConnectedDevices()); });
    plainText(Method::Get, "state/client/connectionType", [h] { return quotedText(h->getConnectionType()); });
    const rest::RestServer::TextHandler uiObject = [h](const Parameters& parameters, const std::string&) {
        return h->getClientProperty(parameter(parameters, "objectName"), parameter(parameters, "propertyName"));
    };
    text(Method::Get, "uiObject", uiObject);
    text(Method::Get, "uiObject/:objectName/:propertyName", uiObject);
    // Its values are free text (a passcode, a name typed by a test): decoded once here, as a form
    // sends them; an unreadable "%" escape is refused with 400 and nothing runs.
    action(Method::Post, "uiAction/:objectName/:actionName", [h](const Parameters& parameters, const std::string&) {
        emit h->onExecuteClientAction(decodedValues(parameters));
    });

    // Leave-room auto test
    plainText(Method::Get, "leaveRoom/startAutoTest", [h] {
        int result = 0;
        std::string message;
        h->getStartTestLeaveRoom(result, message);
        return resultReply(result, message);
    });
    text(Method::Post, "leaveRoom/updateNetwork", [h](const Parameters&, const std::string& body) {
        int result = 0;
        std::string message;
        h->updateNetworkInAutoTest(parseJsonDocument(body).array(), result, message);
        return resultReply(result, message);
    });
    plainText(Method::Get, "leaveRoom/stopAutoTest", [h] {
        h->stopTestLeaveRoom();
        return resultReply(0, std::string());
    });

    // Extended desktop and user-interface version
    action(Method::Put, "extendedDesktop", [h](const Parameters&, const std::string& body) {
        switchRoute(body, "ENABLE", "DISABLE", [h](bool on) { emit h->onExtendedDesktop(on); });
    });
    action(Method::Put, "uiVersion", [h](const Parameters&, const std::string& body) {
        const std::string keyword = upper(body);
        if (isKeyword(keyword, "LARGE"))
            emit h->onSetUiVersion(QStringLiteral("LARGE"));
        else if (isKeyword(keyword, "MINI"))
            emit h->onSetUiVersion(QStringLiteral("MINI"));
        else if (keyword == "\"\"")
            emit h->onSetUiVersion(QString());
    });
    plainText(Method::Get, "uiVersion", [h] { return quotedText(h->getUiVersion()); });

    // Host flow and host role
    plainText(Method::Get, "hostFlow/state", [h] { return documentToString(h->getHostFlowState()); });
    plainText(Method::Get, "hostFlow/layout", [h] { return quotedText(h->getHostFlowLayout()); });
    action(Method::Post, "hostFlow/startPeople", [h](const Parameters& parameters, const std::string&) {
        refuseShareStartIfDue(h, "POST hostFlow/startPeople");
        h->handOverCommand(startHostFlowCommand(parameters));
    });
    plainAction(Method::Post, "hostFlow/stopPeople", [h] {
        refuseShareCommandIfDue(h, "STOPPEOPLE", "POST hostFlow/stopPeople");
        h->handOverCommand(stopHostFlowCommand());
    });
    plainText(Method::Get, "hostRole/isPossible", [h] { return boolText(h->isHostRoleSupported()); });
    action(Method::Post, "hostRole/requestHost", [h](const Parameters& parameters, const std::string&) {
        bool allowedTakeover = true;
        const auto it = parameters.find("allowedTakeover");
        if (it != parameters.end() && upper(it->second) == "NO")
            allowedTakeover = false;
        h->requestToClaimHostRole(allowedTakeover);
    });
    plainText(Method::Get, "hostRole/isHost", [h] { return boolText(h->isHost()); });
    plainText(Method::Get, "hostRole/hasOtherHost", [h] { return boolText(h->hasOtherHost()); });

    // Ultrasound integration
    plainText(Method::Get, "sonicHandoffState", [h] { return boolText(h->isUltrasoundIntegrationEnabled()); });
    action(Method::Put, "sonicHandoffEnable", [h](const Parameters&, const std::string& body) {
        switchRoute(body, "ON", "OFF", [h](bool on) { emit h->onSetUltrasoundIntegration(on); });
    });
}

} // namespace RestApiV1_0
} // namespace client
