/*
 * Serves a small in-memory state over local REST routes: command signals change it and later
 * queries read it back. The constructor connects the reactions and fills the display list before
 * it registers the routes, so the first request finds both ready. State queries return copies made
 * under the mutex. Commands without any state behind them are logged or ignored.
 */
#include "rest/FakeRestServer.h"

#include "rest/RestApiV1_0.h"

#include <lol/lol.h>
#include <rest/RestServerFactory.h>

#include <QBuffer>
#include <QImage>

// Stands at global scope because Q_INIT_RESOURCE cannot be used inside a namespace. It registers
// the resources explicitly, which Qt needs when they are linked from a static library.
static void initFakeRestResources() { Q_INIT_RESOURCE(rest); }

namespace client {

namespace {

// Surname first, a comma, then the forename.
const char* const kFakeUserName = "Doe, Johnnie";

void notImplemented() { LOL_INFO << "Not implemented"; }

// Builds a Windows HID device path. Both ids become four lowercase hex digits padded with zeros,
// so an id of 0x1a would read 001a. Chained arg() calls fill the lowest marker left, so their
// order matters; the last call fills %3 and %4 together.
QString buttonPath(const char* interfaceNumber, const char* instance)
{
    return QStringLiteral("\\\\?\\hid#vid_%1&pid_%2&mi_%3#%4#{4d1e55b2-f16f-11cf-88cb-001111000030}")
        .arg(kButtonVendorId, 4, 16, QLatin1Char('0'))
        .arg(kButtonGen4ProductId, 4, 16, QLatin1Char('0'))
        .arg(QLatin1String(interfaceNumber), QLatin1String(instance));
}

} // namespace

FakeRestServer::FakeRestServer(unsigned short port)
{
    initFakeRestResources();
    m_displayTemplate.displayId = 1;
    m_displayTemplate.displayName = "DisplayName_1";
    m_displayTemplate.width = 1080;
    m_displayTemplate.height = 920;
    m_server = rest::createLocalRestServer(port);
    // Not fatal: the object lives on without routes, and listeningPort() then returns 0.
    if (!m_server)
        LOL_ERROR << "[FakeRestServer] REST server could not listen on 127.0.0.1:" << port;
    // Must come before the routes are registered, or a command in the first request would find no
    // reaction connected.
    connectReactions();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        resetDisplays();
    }
    if (m_server)
        RestApiV1_0::registerRestApi(*m_server, this);
}

FakeRestServer::~FakeRestServer()
{
    m_server.reset(); // no request runs on the members below any more
}

quint16 FakeRestServer::listeningPort() const { return m_server ? m_server->port() : 0; }

// Leaves exactly one display, 1080 by 920 with nothing placed on it. It does not lock, because its
// callers already hold the non-recursive mutex.
void FakeRestServer::resetDisplays()
{
    m_displays.clear();
    m_displayTemplate = DisplayInformation{1, "DisplayName_1", 0, 0, 1080, 920, {}};
    m_displays.push_back(m_displayTemplate);
}

// Common reaction to adding to the display and to sharing an app. State and user name change in
// any case, replacing a name set earlier, but a source is listed only during moderation. Two calls
// while moderating give two entries, both with id 0.
void FakeRestServer::addSharingSource()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clientState = "sharing";
    m_userName = "asYouWish";
    if (m_moderationActive)
        m_sources.push_back(ModerationSource{0, kFakeUserName, "Sharing"});
}

// Passing this as context makes a signal emitted on another thread queue to this object's thread.
// Such a command takes effect only once the event loop there runs its reaction.
void FakeRestServer::connectReactions()
{
    using Lock = std::lock_guard<std::mutex>;
    using Map = std::map<std::string, std::string>;
    connect(this, &RestApiHandler::onStartContentView, this, [] { notImplemented(); });
    connect(this, &RestApiHandler::onStopContentView, this, [] { notImplemented(); });
    connect(this, &RestApiHandler::onStartModeration, this, [this] {
        Lock lock(m_mutex);
        m_moderationActive = true;
    });
    connect(this, &RestApiHandler::onStopModeration, this, [this] {
        Lock lock(m_mutex);
        // Only the flag changes: sources already listed stay in m_sources.
        m_moderationActive = false;
    });
    connect(this, &RestApiHandler::onSetSourceToDisplay, this, [this](int, int) {
        // Both ids are ignored: whatever is asked for, source 0 lands on display 1 at 640 by 800.
        // The list is replaced, so repeating the command does not add displays.
        DisplayInformation display{1, "DisplayName_1", 0, 0, 1080, 920, {}};
        display.placedSources.push_back(PlacedSource{0, 0.0, 0.0, 640.0, 800.0});
        Lock lock(m_mutex);
        m_displays.clear();
        m_displays.push_back(display);
    });
    connect(this, &RestApiHandler::onRemoveSourceFromDisplay, this, [this](int, int) {
        Lock lock(m_mutex);
        resetDisplays();
    });
    connect(this, &RestApiHandler::onConnect, this, [](const QString&, const QString&) {});
    connect(this, &RestApiHandler::onDisconnect, this, [] {});
    connect(this, &RestApiHandler::onAddToDisplay, this, [this](bool) { addSharingSource(); });
    connect(this, &RestApiHandler::onRemoveFromDisplay, this, [this] {
        Lock lock(m_mutex);
        m_clientState = "ready to share";
        // pop_back() on an empty vector is undefined, hence the check. After two additions during
        // moderation, one removal leaves one source.
        if (m_moderationActive && !m_sources.empty())
            m_sources.pop_back();
    });
    connect(this, &RestApiHandler::onExecuteShareCommand, this, [](const std::string&) {});
    connect(this, &RestApiHandler::onShareApp, this, [this](const Map&) { addSharingSource(); });
    connect(this, &RestApiHandler::onExit, this, [this] {
        Lock lock(m_mutex);
        m_clientState = "inactive";
    });
    connect(this, &RestApiHandler::onCaptureMore, this, [this](bool enabled) {
        Lock lock(m_mutex);
        m_captureMoreEnabled = enabled;
    });
    connect(this, &RestApiHandler::onSetUserName, this, [this](const QString& name) {
        Lock lock(m_mutex);
        m_userName = name.toUtf8().toStdString();
    });
    connect(this, &RestApiHandler::onSelectDesktopForSharing, this, [this](int id, bool) {
        Lock lock(m_mutex);
        // Ids other than 1 and 2 fall back to 1, so 7 selects the primary desktop and exactly one
        // desktop stays selected.
        m_selectedDesktop = (id == 1 || id == 2) ? id : 1;
    });
    connect(this, &RestApiHandler::onExecuteClientAction, this, [](const Map&) { notImplemented(); });
    connect(this, &RestApiHandler::onExtendedDesktop, this, [](bool) {});
    connect(this, &RestApiHandler::onSetUiVersion, this, [](const QString&) { notImplemented(); });
    connect(this, &RestApiHandler::onSetUltrasoundIntegration, this, [](bool) { notImplemented(); });
}

QImage FakeRestServer::getContentViewImage()
{
    notImplemented();
    return QImage();
}

RestApiHandler::Bytes FakeRestServer::getContentViewData(const std::string&)
{
    notImplemented();
    return Bytes();
}

std::string FakeRestServer::getContentViewSize()
{
    return "{\n        \"height\" : \"788\",\n        \"width\" : \"1280\"\n}";
}

std::vector<ModerationSource> FakeRestServer::getModerationSources()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sources;
}

std::vector<DisplayInformation> FakeRestServer::getModerationDisplays()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_displays;
}

// Takes the mutex through isModerationActive(), so callers must not hold it; loading and encoding
// then run unlocked. The result is empty without moderation, and also when the image cannot be
// loaded, since a null image is not saved.
RestApiHandler::Bytes FakeRestServer::logoIfModerating()
{
    if (!isModerationActive())
        return Bytes();
    const QImage logo(QStringLiteral(":/velto_logo.png"));
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    return Bytes(encoded.begin(), encoded.end());
}

RestApiHandler::Bytes FakeRestServer::getModerationWallpaper(int) { return logoIfModerating(); }

RestApiHandler::Bytes FakeRestServer::getModerationSourceThumbnail(int) { return logoIfModerating(); }

bool FakeRestServer::isModerationActive()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_moderationActive;
}

bool FakeRestServer::isCaptureMoreEnabled()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_captureMoreEnabled;
}

std::string FakeRestServer::getClientState()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clientState;
}

// Bytes are UTF-8, as onSetUserName stores them; the result is empty until a name is set or
// sharing starts.
RestApiHandler::Bytes FakeRestServer::getUserName()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return Bytes(m_userName.begin(), m_userName.end());
}

std::vector<ShareableDesktop> FakeRestServer::getShareableDesktops()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return {ShareableDesktop{1, m_selectedDesktop == 1, "Primary", "Left"},
            ShareableDesktop{2, m_selectedDesktop == 2, "Extended", "Right"}};
}

// Two fixed entries that differ only in interface number and instance, the same on each call.
QList<USBDeviceMetaData> FakeRestServer::getConnectedDevices()
{
    return {USBDeviceMetaData{2, buttonPath("02", "8&32f54929&0&0000")},
            USBDeviceMetaData{2, buttonPath("01", "8&f1e0b67&0&0000")}};
}

// The refusal travels in the out parameters, overwriting whatever the caller had in them.
void FakeRestServer::getStartTestLeaveRoom(int& result, std::string& message)
{
    result = -1;
    message = "Not supported in the fake rest server";
}

void FakeRestServer::updateNetworkInAutoTest(const QJsonArray&, int& result, std::string& message)
{
    result = -1;
    message = "Not supported in the fake rest server";
}

} // namespace client
