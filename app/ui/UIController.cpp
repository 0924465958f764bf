// Construction, wiring and tear-down of the user-interface controller, and its tray icon.
#include "ui/UIController.h"

#include "startup/AppTypeDetector.h"
#include "settings/ApplicationSettings.h"
#include "content_source/audio/AudioDeviceQueries.h"
#include "content_source/DisplayHelper.h"
#include "content_source/WindowQueries.h"
#include "startup/IClientApplication.h"
#include "core/IClientCore.h"
#include "settings/FeatureSettings.h"
#include "content_source/picker/ContentSourceController.h"
#include "content_source/picker/ContentSourceListModel.h"
#include "content_source/picker/ContentSourcePreviewItem.h"
#include "content_source/picker/ContentViewImageProvider.h"
#include "content_source/picker/PPTMonitor.h"
#include "discovery/BaseunitListModel.h"
#include "calendar/CalendarFetcher.h"
#include "calendar/CalendarListModel.h"
#include "ui/ConnectionErrorText.h"
#include "ui/Feedback.h"
#include "ui/ShareStatus.h"
#include "ui/InputEventClock.h"
#include "ui/DoublePressGuard.h"
#include "ui/UIPeripheralInfoViewHandler.h"
#include "ui/WindowTitleWatch.h"
#include "ultrasound/UltrasoundHandler.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <meetingia/UCMonitor.h>
#include <platform_utils/SystemQueries.h>
#include <registry/RegistryKey.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QStandardPaths>
#include <QWindow>
#include <QtQml>

#include <chrono>
#include <cstdlib>
#include <ctime>

static void initUiResources()
{
    Q_INIT_RESOURCE(ui);
    Q_INIT_RESOURCE(ui_mini);
    Q_INIT_RESOURCE(ui_assets);
    Q_INIT_RESOURCE(ui_fonts);
    Q_INIT_RESOURCE(ui_translations);
}

void UIController::initResources() { initUiResources(); }

namespace {

const char* const kFonts[] = {":/Roboto-Regular.ttf",  ":/Roboto-Bold.ttf",         ":/Roboto-Italic.ttf",
                              ":/Roboto-Medium.ttf",   ":/Roboto-MediumItalic.ttf", ":/Roboto-Light.ttf",
                              ":/Roboto-LightItalic.ttf"};

} // namespace

UIController::UIController(IClientCore* clientCore, bool renderByHardware, QObject* parent,
                           UIControllerEnvironment environment)
    : QObject(parent)
    , m_clientCore(clientCore)
    , m_renderByHardware(renderByHardware)
    , m_environment(std::move(environment))
    , m_sharingHistory([this] { return m_environment.today(); })
{
    initUiResources();
    fillEnvironmentDefaults();
    // 1. Members.
    if (m_clientCore)
        m_baseunitListModel = m_clientCore->mfGetBaseUnitList();
    m_contentSourceController = std::make_unique<ContentSourceController>();
    // Before the documents and the tray, which read it; before the controller's own rows of the
    // core's signals, so that these find it updated.
    // The double-click guard compares the desktop's stamps of the clicks, not when they were handled.
    m_inputClock = new InputEventClock(this);
    m_inputClock->watchApplication();
    m_pressGuard = new DoublePressGuard(this);
    m_pressGuard->watchApplication();
    m_shareStatus = new ShareStatus(
        m_clientCore,
        [this] {
            const qint64 stamp = m_inputClock->latestMs();
            return stamp >= 0 ? stamp : m_environment.monotonicMs();
        },
        this);
    connectShareStatus();
    m_firstFrameTimer.setSingleShot(true);
    m_firstFrameTimer.setInterval(m_environment.firstWindowFrameMs > 0 ? m_environment.firstWindowFrameMs
                                                                      : kFirstWindowFrameMs);
    connect(&m_firstFrameTimer, &QTimer::timeout, this, [this] {
        LOL_WARNING << "[UIController] window " << m_currentSourceId << " delivered no picture in "
                    << m_firstFrameTimer.interval() << " ms; it is given up";
        takeBackWindow(QStringLiteral("Window"), m_currentSourceId);
    });
    m_appDataFolder = m_environment.whatsNewDownloadFolder;
    // 2.-7. Feature settings, language, tray, calendar, host flow, history.
    initFeatureSettings();
    setLanguageCode();
    // The tray and its menu are widgets: only under a widget application.
    if (m_environment.createTrayIcon && qobject_cast<QApplication*>(QCoreApplication::instance()))
        mpCreateSysTrayIcon();
    initCalendarFetcher();
    initHostFlow();
    loadSharingHistory();
    // 8. Driver information.
    loadDriverTable();
    // 9. Ultrasound, unless started from the Button.
    if (!isAppFromButton())
        initUltrasoundHandler();
    // 10.-15. Fonts, types, engine, context, image provider, main document.
    registerFonts();
    registerTypes();
    createEngine();
    loadMainDocument();
    // 16.-19. The core's signals, the slide-show monitor, the host-flow handler, feature settings.
    connectClientCore();
    m_pptMonitor = std::make_unique<client::PPTMonitor>();
    connect(m_pptMonitor.get(), &client::PPTMonitor::pptSlideShowFound, this, &UIController::showPresenterViewGuidance);
    connectHelpers();
    connectScreenCast();
    // 20.-21. The meeting-app monitor and the window events that feed it.
    initMeetingMonitor();
    // 22. The process-wide pseudo-random generator.
    std::srand(unsigned(std::time(nullptr)));
}

UIController::~UIController()
{
    shutdownUltrasoundSonicHandoff();
    // No content-view callback may reach this object from now on: they find the guard empty, and
    // the current view gets empty callbacks.
    stopContentViewCallbacks();
    if (m_trayIcon)
        m_trayIcon->hide();
    m_peripheralInfoViewHandler.reset();
    m_driverTable.clear();
    m_contentSourceController.reset();
    // No window event reaches the monitor once the observer has gone; the monitor ends its
    // dispatch thread before the host-flow handler (a member) detaches its listener and delegate.
    m_windowEventObserver.reset();
    m_ucMonitor.reset();
    m_pptMonitor.reset();
    m_baseunitListModel.reset();
    delete m_trayMenu;
    m_trayMenu = nullptr;
    // The engine (with its documents and the image provider) goes before the other children, so no
    // binding reads a half-destroyed controller.
    delete m_engine;
    m_engine = nullptr;
}

void UIController::fillEnvironmentDefaults()
{
    UIControllerEnvironment& e = m_environment;
    if (!e.settings)
        e.settings = [] {
            IClientApplication* application = IClientApplication::instance();
            return application ? application->getApplicationSettings() : nullptr;
        };
    if (!e.deploymentValue)
        e.deploymentValue = [](const QString& key) {
            return registry::RegistryKey(registry::Hive::LocalMachine, ApplicationSettings::installerStoreKeyPath())
                .value(key)
                .toString();
        };
    if (!e.monotonicMs)
        e.monotonicMs = [] {
            return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count());
        };
    if (!e.today)
        e.today = [] { return QDate::currentDate(); };
    if (!e.systemTrayAvailable)
        e.systemTrayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    if (!e.uiLanguages)
        e.uiLanguages = [] { return QLocale::system().uiLanguages(); };
    if (!e.localeName)
        e.localeName = [] { return QLocale::system().name(); };
    if (!e.geoInfo)
        e.geoInfo = [] { return platform_utils::getGeoInfo(); };
    if (!e.driverInfo)
        e.driverInfo = [] {
            std::map<int, std::pair<QString, QString>> table;
            for (const auto& entry : platform_utils::getMediaDriverInfo())
                table[entry.first] = {entry.second.version, entry.second.date};
            return table;
        };
    if (!e.clientVersion) {
        IClientCore* core = m_clientCore;
        e.clientVersion = [core] { return core ? core->mfGetClientVersion() : QStringLiteral("UNSET"); };
    }
    if (!e.contentView) {
        IClientCore* core = m_clientCore;
        e.contentView = [core] { return core ? core->mfGetContentView() : std::shared_ptr<client::ContentView>(); };
    }
    if (!e.isAppFromButton)
        e.isAppFromButton = [] { return apptypedetector::isButtonApp(); };
    if (!e.isButtonClient)
        e.isButtonClient = [] { return false; };
    if (!e.defaultCaptureDeviceName)
        e.defaultCaptureDeviceName = [] { return coreaudiocapture::getDefaultDeviceName(1); };
    if (!e.defaultScreenId)
        e.defaultScreenId = [] { return QString::number(content_source::helper::getPrimaryScreenId()); };
    if (!e.sourceThere)
        e.sourceThere = [](const QString& type, const QString& id) {
            if (type == QLatin1String("Window"))
                return content_source::windowExists(id.toLongLong());
            return type != QLatin1String("Desktop") || content_source::helper::getDesktopList().count(id.toLongLong()) > 0;
        };
    if (!e.makeCalendarFetcher)
        e.makeCalendarFetcher = [](QObject* parent) { return new client::CalendarFetcher(parent); };
    if (!e.makeUltrasoundHandler)
        e.makeUltrasoundHandler = [](QObject* parent) { return new client::UltrasoundHandler(parent); };
    if (!e.makeUCMonitor)
        e.makeUCMonitor = [](bool internalAlpha) { return meetingia::factory::createUCMonitor(internalAlpha); };
    if (!e.makeWindowEventObserver)
        e.makeWindowEventObserver = [] { return system_event::WindowEventObserver::create(); };
    if (e.whatsNewDownloadFolder.isEmpty())
        e.whatsNewDownloadFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (e.downloadFolder.isEmpty())
        e.downloadFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (e.whatsNewResourceFolder.isEmpty())
        e.whatsNewResourceFolder = QStringLiteral(":/WhatsNew");
    if (e.keyHoldMs < 0) {
        constexpr int kLongestKeyHoldMs = 60000;
        const int injected = qEnvironmentVariableIntValue("LUMA_KEY_HOLD_MS");
        e.keyHoldMs = injected > 0 && injected <= kLongestKeyHoldMs ? injected : 0;
        if (e.keyHoldMs > 0)
            LOL_INFO << "[UIController] a prompt that comes by itself takes no key for " << e.keyHoldMs
                     << " ms, if longer than the window's own moment (LUMA_KEY_HOLD_MS)";
    }
}

ApplicationSettings* UIController::settings() const { return m_environment.settings(); }

bool UIController::isDefaultInvisible() const
{
    ApplicationSettings* s = settings();
    return s && (s->isMinimizedApp() || s->isHidden());
}

bool UIController::isAppFromButton() const { return m_environment.isAppFromButton(); }
bool UIController::isAppFromStore() const { return apptypedetector::isStoreApp(); }
bool UIController::isButtonClient() const { return m_environment.isButtonClient(); }

QString UIController::mediaDriverKindName(int kind)
{
    switch (kind) {
    case Bus:
        return QStringLiteral("Bus");
    case RoomSpeaker:
        return QStringLiteral("Room Speaker");
    case RoomCamera:
        return QStringLiteral("Room Camera");
    case Button:
        return QStringLiteral("Button");
    default:
        return QString();
    }
}

QString UIController::driverVersion(int kind) const
{
    const auto it = m_driverTable.find(kind);
    return it == m_driverTable.end() ? QString() : it->second.first;
}

void UIController::initFeatureSettings()
{
    client::FeatureSettings::Environment features;
    features.cpuBrand = m_environment.cpuBrand;
    m_featureSettings = new client::FeatureSettings(this, settings(), std::move(features));
    m_hostFlowHandler.setFeatureSettings(m_featureSettings);
    if (m_clientCore)
        m_clientCore->mpSetFeatureSettings(m_featureSettings);
}

void UIController::initCalendarFetcher()
{
    m_calendarFetcher = m_environment.makeCalendarFetcher(this);
    connect(m_calendarFetcher, &client::CalendarFetcher::localDBCountReady, this, &UIController::localDBCountReady);
    if (m_featureSettings && m_featureSettings->isCalendarBlockedOnVirtualMachine())
        LOL_WARNING << QStringLiteral("[UIController::initCalendarFetcher] The calendar is switched on but stays off: "
                                      "the processor \"%1\" is a virtual machine.")
                           .arg(m_featureSettings->cpuBrand());
    if (m_featureSettings && m_featureSettings->isCalendarIntegrationEnabled()) {
        m_calendarFetcher->startCalendarService(m_featureSettings->isCalendarReadMultiAccount());
        m_calendarFetcher->setRefreshInterval(15000);
    }
}

void UIController::initHostFlow()
{
    if (!m_featureSettings) {
        LOL_WARNING << "[UIController::initHostFlow] Feature setting is not ready";
        return;
    }
    setHostFlowEnabled(m_featureSettings->isHostFlowIntegrationEnabled());
}

void UIController::loadSharingHistory()
{
    ApplicationSettings* s = settings();
    if (!s)
        return;
    m_sharingHistory.setLimit(10);
    m_sharingHistory.clear();
    m_sharingHistory.load(s->getSharingHistory());
}

void UIController::loadDriverTable()
{
    const std::map<int, std::pair<QString, QString>> drivers = m_environment.driverInfo();
    LOL_INFO << "[UIController] Driver Info:";
    for (const auto& entry : drivers) {
        if (mediaDriverKindName(entry.first).isEmpty())
            continue; // only the four known kinds enter the table
        m_driverTable[entry.first] = entry.second;
        LOL_INFO << QStringLiteral("[UIController] %1 version: %2 date: %3")
                        .arg(mediaDriverKindName(entry.first), entry.second.first, entry.second.second);
    }
}

void UIController::initUltrasoundHandler()
{
    m_ultrasoundHandler = m_environment.makeUltrasoundHandler(this);
    connect(m_ultrasoundHandler, &client::UltrasoundHandler::baseUnitInfoReceived, this,
            [this](const QString& serialNumber, const QString& passcode) {
                if (isAppFromButton() || isButtonClient())
                    return;
                emit ultraSoundReceived(serialNumber, passcode, m_environment.defaultCaptureDeviceName());
            });
}

void UIController::registerFonts()
{
    for (const char* font : kFonts)
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(font)) < 0)
            LOL_WARNING << "[UIController::registerFonts] Cannot add " << font;
    QFont font(QStringLiteral("Roboto"));
    font.setItalic(false);
    QGuiApplication::setFont(font);
}

void UIController::registerTypes()
{
    // The documents read the state enumeration of the type (the core's interface, under the name
    // the documents import) and the controller's SharedThing, and never create one; no such type
    // can be built, so all are registered as not creatable.
    qmlRegisterUncreatableType<IClientCore>("ClientCore", 1, 0, "ClientCore",
                                            QStringLiteral("The client core is the context property clientCore."));
    qmlRegisterUncreatableType<UIController>("ClientCore", 1, 0, "UIController",
                                             QStringLiteral("The controller is the context property ctrl."));
    qmlRegisterUncreatableType<ShareStatus>("ClientCore", 1, 0, "ShareStatus",
                                            QStringLiteral("The share's status is ctrl.shareStatus."));
    qmlRegisterUncreatableType<DoublePressGuard>("ClientCore", 1, 0, "DoublePressGuard",
                                                 QStringLiteral("The double-press guard is ctrl.pressGuard."));
    qRegisterMetaType<IClientCore::HostFlowEvent>("HostFlowEvent");
    ContentSourcePreviewItem::registerQmlType();
    client::Feedback::registerQmlType();
    qmlRegisterUncreatableType<client::FeatureSettings>(
        "FeatureSettings", 1, 0, "FeatureSettings", QStringLiteral("The feature settings are the context property featureSettings."));
}

void UIController::createEngine()
{
    m_engine = new QQmlApplicationEngine(this);
    m_engine->addImportPath(QStringLiteral("qrc:/modules/"));
    QQmlContext* context = m_engine->rootContext();
    context->setContextProperty(QStringLiteral("clientCore"), m_clientCore);
    context->setContextProperty(QStringLiteral("ctrl"), this);
    context->setContextProperty(QStringLiteral("featureSettings"), m_featureSettings);
    context->setContextProperty(QStringLiteral("baseunitListModel"), m_baseunitListModel.get());
    context->setContextProperty(QStringLiteral("contentSourceListModel"),
                                m_contentSourceController->getContentSourceListModel().get());
    context->setContextProperty(QStringLiteral("desktopSourceListModel"),
                                m_contentSourceController->getDesktopSourceListModel().get());
    context->setContextProperty(QStringLiteral("windowSourceListModel"),
                                m_contentSourceController->getWindowSourceListModel().get());
    context->setContextProperty(QStringLiteral("calendarListModel"), m_calendarFetcher->getCalendarListModel().get());
    // The analytics key is a deployment value, never logged.
    context->setContextProperty(QStringLiteral("amplitudeAPIKey"),
                                m_environment.deploymentValue(QStringLiteral("AmplitudeAPIKey")));
    m_imageProvider = new client::ContentViewImageProvider();
    m_engine->addImageProvider(QStringLiteral("contentViewImageProvider"), m_imageProvider);
}

void UIController::loadMainDocument()
{
    ApplicationSettings* s = settings();
    if (s && s->isHidden())
        return;
    const bool large = m_featureSettings && m_featureSettings->useNewUI();
    const QUrl document(large ? QStringLiteral("qrc:/UI_V4/qml/main.qml") : QStringLiteral("qrc:/qml/main.qml"));
    m_engine->load(document);
    if (m_engine->rootObjects().isEmpty())
        LOL_ERROR << "[UIController::loadMainDocument] " << document.toString() << " did not load.";
}

bool UIController::documentLoaded() const { return m_engine && !m_engine->rootObjects().isEmpty(); }

void UIController::connectClientCore()
{
    IClientCore* core = m_clientCore;
    if (!core)
        return;
    connect(core, &IClientCore::sgStateChanged, this, &UIController::onAppStateChanged);
    connect(core, &IClientCore::sgWiFiPasscodeVerified, this, &UIController::mpOnWiFiPasscodeVerified);
    connect(core, &IClientCore::sgUserEnterMotionDetected, this, &UIController::userEnterMotionDetected);
    connect(core, &IClientCore::sgUserExitMotionDetected, this, &UIController::userExitMotionDetected);
    connect(core, &IClientCore::sgAskForWiFiSwitch, this, &UIController::askForWiFiSwitch);
    connect(core, &IClientCore::sgAuthenticationAskForPasscode, this, &UIController::showPasscodeUI);
    connect(core, &IClientCore::passcodeExpired, this, &UIController::passcodeExpired);
    connect(core, &IClientCore::sgContentSourceEventNotify, this, &UIController::contentSourceEventNotify);
    connect(core, &IClientCore::sgContentSourceEventNotify, this, &UIController::onContentSourceEvent);
    connect(core, &IClientCore::contentViewStopped, this, &UIController::contentViewStopped);
    connect(core, &IClientCore::sgButtonRemoved, this, &UIController::onStopSharingFromButton);
    connect(core, &IClientCore::conferenceDeviceCreated, this, &UIController::conferenceDeviceCreated);
    connect(core, &IClientCore::conferenceDeviceRemoved, this, &UIController::conferenceDeviceRemoved);
    connect(core, &IClientCore::sgDesktopConfigChanged, this, &UIController::desktopConfigChanged);
    connect(core, &IClientCore::extendedDesktopSharedChanged, this, &UIController::sharedSourceChanged);
    // The functor rows run with the controller as their context: a core that outlives the
    // controller then calls nothing (the direct call in the emitting thread is kept).
    connect(
        core, &IClientCore::conferenceViewAvailable, this,
        [this](bool available) {
            m_conferenceViewAvailable = available;
            emit conferenceViewAvailable(available);
        },
        Qt::DirectConnection);
    connect(
        core, &IClientCore::conferenceStreamStart, this,
        [this](const QString& type, const QString& device) {
            if (shouldSendTrackEvent())
                m_appBasedConfStreamed = true;
            emit conferenceStreamStart(type, device);
        },
        Qt::DirectConnection);
    connect(core, &IClientCore::conferenceStreamStop, this, &UIController::conferenceStreamStop);
    connect(
        core, &IClientCore::sgButtonErrorReportReceived, this,
        [this](const QVariantMap& properties) {
            if (shouldSendTrackEvent())
                emit buttonErrorReportReceived(properties);
        },
        Qt::DirectConnection);
    connect(core, &IClientCore::powerStatusChanged, this, &UIController::onPowerStatusChanged);
    connect(core, &IClientCore::sgIsOnDisplay, this, &UIController::onIsOnDisplay);
    connect(core, &IClientCore::sgIsNotOnDisplay, this, &UIController::onIsNotOnDisplay);
    connect(this, &UIController::appExit, core, &IClientCore::mpOnExitFromApplication);
    connect(
        core, &IClientCore::singleDisplayDetected, this,
        [this] {
            if (m_featureSettings)
                m_featureSettings->setFeature0Flag(false);
        },
        Qt::DirectConnection);
    connect(
        core, &IClientCore::dualDisplayDetected, this,
        [this] {
            if (m_featureSettings)
                m_featureSettings->setFeature0Flag(true);
        },
        Qt::DirectConnection);
    connect(
        core, &IClientCore::ultrawideDisplayDetected, this,
        [this] {
            if (!m_featureSettings)
                return;
            m_featureSettings->setBaseunitInfo(getBaseUnitProductName(), true);
            m_featureSettings->setFeature0Flag(true);
        },
        Qt::DirectConnection);
    connect(
        core, &IClientCore::sgCapturedScreenLost, this, [this] { emit capturedScreenLost(); }, Qt::DirectConnection);
}

void UIController::connectHelpers()
{
    client::HostFlowHandler* hostFlow = &m_hostFlowHandler;
    connect(hostFlow, &client::HostFlowHandler::startMeeting, this, &UIController::onUcStartMeeting);
    connect(hostFlow, &client::HostFlowHandler::stopMeeting, this, &UIController::onUcStopMeeting);
    connect(hostFlow, &client::HostFlowHandler::retryContentShare, this, &UIController::onUCRetryContentSharing);
    connect(hostFlow, &client::HostFlowHandler::ucMeetingSourceIdChanged, this, &UIController::ucMeetingSourceIdChanged);
    connect(hostFlow, &client::HostFlowHandler::meetingAreaChanged, this, &UIController::onUCMeetingAreaChanged);
    connect(hostFlow, &client::HostFlowHandler::ucMeetingRoomInfoUpdated, this, &UIController::ucMeetingRoomInfoUpdated);
    connect(hostFlow, &client::HostFlowHandler::ucToolVersionDetected, this, &UIController::onUCToolVersionDetected);
    // The detections (possibly from the monitor's thread: queued then). The type arrives as its number.
    using Type = meetingia::IUCAppDetector::UCDetectionType;
    connect(hostFlow, &client::HostFlowHandler::focusDetected, this,
            [this](Type type, qlonglong id) { onUCFocusDetected(int(type), id); });
    connect(hostFlow, &client::HostFlowHandler::sharingDetected, this,
            [this](Type type, qlonglong id, const std::string& sourceType, bool user) {
                onUCSharingDetected(int(type), id, sourceType, user);
            });
    connect(hostFlow, &client::HostFlowHandler::switchSharingDetected, this,
            [this](Type type, qlonglong id, const std::string& sourceType, bool user) {
                onUCSwitchSharingDetected(int(type), id, sourceType, user);
            });
    connect(hostFlow, &client::HostFlowHandler::unsharingDetected, this,
            [this](Type type, qlonglong id, const std::string& sourceType) {
                onUCUnsharingDetected(int(type), id, sourceType);
            });
    connect(hostFlow, &client::HostFlowHandler::unSupportedSharingDetected, this,
            [this](Type type, const std::string& sourceType) { onUCUnsupportedSharingDetected(int(type), sourceType); });
    connect(hostFlow, &client::HostFlowHandler::startMeetingDetected, this,
            [this](Type type, qlonglong id, const std::string& tool, const std::string& app, int locale,
                   const std::string& os) { onUCStartMeetingDetected(int(type), id, tool, app, locale, os); });
    connect(hostFlow, &client::HostFlowHandler::stopMeetingDetected, this,
            [this](Type type, qlonglong id) { onUCStopMeetingDetected(int(type), id); });
    connect(hostFlow, &client::HostFlowHandler::meetingStatusUpdated, this,
            [this](Type type, qlonglong id, bool minimized) { onUCMeetingStatusUpdated(int(type), id, minimized); });
    connect(hostFlow, &client::HostFlowHandler::meetingRoomLayoutChanged, this,
            [this](Type type, qlonglong id) { onUCMeetingRoomLayoutChanged(int(type), id); });
    if (m_featureSettings)
        connect(m_featureSettings, &client::FeatureSettings::usageStatisticsChanged, this,
                &UIController::usageStatisticsChanged);

    m_peripheralInfoViewHandler = std::make_unique<client::UIPeripheralInfoViewHandler>();
    if (!m_featureSettings || !m_featureSettings->isPeripheralInfoSupported() || !m_clientCore)
        return;
    using Handler = client::UIPeripheralInfoViewHandler;
    Handler* handler = m_peripheralInfoViewHandler.get();
    connect(m_clientCore, &IClientCore::peripheralInfoUpdated, handler, &Handler::onPeripheralInfoUpdated);
    connect(m_clientCore, &IClientCore::roomDockStatusUpdated, handler, &Handler::onRoomDockStatusUpdated);
    connect(m_clientCore, &IClientCore::hostFlowEventNotified, handler, &Handler::onHostFlowEventNotified);
    connect(handler, &Handler::roomDockCameraStatus, this, &UIController::roomDockCameraStatus);
    connect(handler, &Handler::roomDockSpeakerStatus, this, &UIController::roomDockSpeakerStatus);
    connect(handler, &Handler::roomDockMicrophoneStatus, this, &UIController::roomDockMicrophoneStatus);
    connect(handler, &Handler::peripheralModelName, this, &UIController::peripheralModelName);
    connect(handler, &Handler::showPeripheralInfoView, this, &UIController::showPeripheralInfoView);
}

void UIController::initMeetingMonitor()
{
    const bool internalAlpha = m_featureSettings && m_featureSettings->isInternalAlphaUser();
    m_ucMonitor = m_environment.makeUCMonitor(internalAlpha);
    client::HostFlowHandler::registerMetaTypes();
    m_ucMonitor->setEventListener(m_hostFlowHandler.getEventListener());
    m_ucMonitor->setHostFlowDelegate(m_hostFlowHandler.getHostFlowDelegate());
    m_windowEventObserver = m_environment.makeWindowEventObserver();
    m_windowTitleWatch = std::make_shared<WindowTitleWatch>(m_ucMonitor);
    connect(m_windowTitleWatch.get(), &WindowTitleWatch::titleChanged, this, &UIController::onWindowRetitled,
            Qt::QueuedConnection);
    connect(m_windowTitleWatch.get(), &WindowTitleWatch::windowGone, this, &UIController::sourceWindowGone,
            Qt::QueuedConnection);
    m_windowEventObserver->addListener(m_windowTitleWatch);
}

// --- Tray icon ---

void UIController::mpCreateSysTrayIcon()
{
    m_trayIcon = new QSystemTrayIcon(this);
    delete m_trayMenu;
    m_trayMenu = new QMenu(QStringLiteral("menu"));
    m_trayMenu->setObjectName(QStringLiteral("trayMenu"));
    m_trayIcon->setContextMenu(m_trayMenu);
    mpUpdateSysTrayMenu();
    QIcon icon(QPixmap(QStringLiteral(":/images/tray_icon.png")));
    icon.setIsMask(true);
    m_trayIcon->setIcon(icon);
    m_trayIcon->setObjectName(QStringLiteral("trayIcon"));
    updateTrayToolTip();
    connect(m_trayIcon, SIGNAL(activated(QSystemTrayIcon::ActivationReason)), this,
            SLOT(mpOnSysTrayIconActivated(QSystemTrayIcon::ActivationReason)));
    connect(m_shareStatus, &ShareStatus::changed, this, &UIController::updateTrayToolTip);
    m_trayIcon->show();
}

void UIController::mpUpdateSysTrayMenu()
{
    if (!m_trayMenu)
        return;
    m_trayMenu->clear();
    if (!m_clientCore || m_clientCore->mfGetAppState() != IClientCore::SHARING) {
        QAction* about = m_trayMenu->addAction(QCoreApplication::translate("UIController", "About"));
        connect(about, &QAction::triggered, this, &UIController::showAbout);
        m_trayMenu->addSeparator();
    }
    QAction* quit = m_trayMenu->addAction(QCoreApplication::translate("UIController", "Quit"));
    // Shown beside Quit: the window's own Ctrl+Q does the same (the window binds it, not the menu).
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &UIController::trayIconQuitClicked);
    updateTrayToolTip();
}

// The tray icon names the share's state, so that a hidden window still tells what the room gets.
void UIController::updateTrayToolTip()
{
    if (m_trayIcon)
        m_trayIcon->setToolTip(m_shareStatus->trayToolTip());
}

void UIController::connectShareStatus()
{
    connect(this, &UIController::sharedSourceChanged, m_shareStatus,
            [this] { m_shareStatus->setShown(sharedThing(), sharedWindowName()); });
    connect(this, &UIController::desktopDialogWaitingChanged, m_shareStatus,
            [this] { m_shareStatus->setDesktopDialogWaiting(m_desktopDialogWaiting); });
    connect(m_shareStatus, &ShareStatus::changed, this, [this] {
        const QString refusal = m_shareStatus->refusal();
        if (refusal == m_shareRefusal)
            return;
        m_shareRefusal = refusal;
        emit shareRefusalChanged();
    });
    connect(m_shareStatus, &ShareStatus::changed, this, &UIController::withdrawStaleShareNotice);
    connect(m_shareStatus, &ShareStatus::shareEndedTold, this, &UIController::onShareEndedTold);
    if (!m_clientCore)
        return;
    connect(m_clientCore, &IClientCore::baseUnitConnectionLost, this, &UIController::onConnectionLost);
    connect(m_clientCore, &IClientCore::shareAsked, this, &UIController::onShareAsked);
    connect(m_clientCore, &IClientCore::sgStateChanged, this, [this] {
        if (m_clientCore->mfGetAppState() == IClientCore::CONNECTINGWITHBASEUNIT)
            m_lossToldInTray = false; // a new connection: its own loss is news again
    });
    // No pictures come while paused: the first-frame watch follows the pause.
    connect(m_clientCore, &IClientCore::sharingPausedChanged, this, &UIController::watchFirstWindowFrame);
}

bool UIController::windowShown() const
{
    if (!m_engine)
        return false;
    for (QObject* root : m_engine->rootObjects())
        if (const auto* window = qobject_cast<QWindow*>(root); window && window->isVisible())
            return true;
    return false;
}

void UIController::onShareEndedTold(int reason, const QString& sentence)
{
    if (windowShown())
        return; // the card tells it
    if (reason != IClientCore::ShareEndedConnectionLost)
        return showTrayNotice(ShareStatus::endedNoticeTitle(), sentence);
    // As the window's dialog says it: the loss, the share it ended and what to do.
    showTrayNotice(ShareStatus::endedNoticeTitle(), m_shareStatus->connectionLostText());
    m_lossToldInTray = true;
}

void UIController::onConnectionLost()
{
    // The window's dialog tells it; a hidden window is not read.
    if (windowShown() || m_lossToldInTray)
        return;
    m_lossToldInTray = true;
    showTrayNotice(QCoreApplication::translate("Notices", "Connection lost"), m_shareStatus->connectionLostText());
}

bool UIController::systemTrayAvailable() const
{
    const bool available = m_environment.systemTrayAvailable();
    if (!available)
        LOL_INFO << "[UIController::systemTrayAvailable] the desktop shows no tray icons";
    return available;
}

void UIController::showTrayNotice(const QString& title, const QString& text)
{
    m_trayNotice = text;
    LOL_INFO << "[UIController::showTrayNotice] " << title;
    const bool aboutTheShare = !text.isEmpty() && text == m_shareStatus->balloon();
    m_shareNoticeUntilMs = aboutTheShare ? m_environment.monotonicMs() + kTrayNoticeMs : -1;
    if (m_trayIcon && m_trayIcon->isVisible())
        m_trayIcon->showMessage(title, text, QSystemTrayIcon::Information, kTrayNoticeMs);
}

void UIController::withdrawStaleShareNotice()
{
    if (m_shareNoticeUntilMs < 0 || m_shareStatus->balloon() == m_trayNotice)
        return; // none showing, or what it says still holds
    const bool showing = m_environment.monotonicMs() < m_shareNoticeUntilMs;
    m_shareNoticeUntilMs = -1;
    if (!showing)
        return;
    // A notice of the desktop's notification service cannot be taken back; the tray's own balloon
    // is hidden by an empty one. News of the share's end, if due, follows.
    const bool notificationService = QDBusConnection::sessionBus().interface() &&
        QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
    LOL_INFO << "[UIController::withdrawStaleShareNotice] the tray's notice about the share no longer holds"
             << (notificationService ? " (a desktop notification: it stays until it expires)" : ": hidden");
    m_trayNotice.clear();
    if (!notificationService && m_trayIcon && m_trayIcon->isVisible())
        m_trayIcon->showMessage(QString(), QString());
}

void UIController::mpOnSysTrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger) {
        emit trayIconClicked();
    } else if (reason == QSystemTrayIcon::Context) {
        emit trayIconMenuOpened();
        // The tray may open the menu before it reports the click: a shown menu is not rebuilt
        // (clearing it would empty it on the screen). Every state change keeps it current.
        if (!m_trayMenu || !m_trayMenu->isVisible())
            mpUpdateSysTrayMenu();
    }
}
