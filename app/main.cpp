// lumaportal start-up and shut-down. The process becomes one of: a second instance (forwards its
// command line and ends), a Button copy handing over to the installed copy, or the running client,
// whose objects are built in a fixed order and torn down in the reverse order. GUI thread only.
#include "startup/AppTypeDetector.h"
#include "settings/ApplicationSettings.h"
#include "startup/ClientApplication.h"
#include "core/ClientCore.h"
#include "system/OSStandbyToggler.h"
#include "settings/EDSLogSettings.h"
#include "eds/EDSDataConnectionIv.h"
#include "startup/HelperDllUnpacker.h"
#include "startup/CommandParser.h"
#include "startup/IPCForCommandLine.h"
#include "startup/LargeBlocks.h"
#include "startup/RestartManager.h"
#include "startup/StartupOptions.h"
#include "tester/Tester.h"
#include "button/gen4/ButtonGen4StackLogger.h"
#include "content_source/audio/AudioDeviceQueries.h"
#include "content_source/audio/SoxrLibrary.h"
#include "crashhandler/MiniDump.h"
#include "crashhandler/WindowsCrashHandler.h"
#include "eds/EDSLocalCommunication.h"
#include "connection/button/BaseUnitConnectionGen2And3.h"
#include "connection/network/BaseUnitConnectionNetwork.h"
#include "eds/EDSSystemInfo.h"
#include "rest/FakeRestServer.h"
#include "rest/RestApi.h"
#include "ui/Feedback.h"
#include "ui/UIController.h"
#include "ui/WindowLanguage.h"
#include "wlan/WlanMetaTypes.h"

#include <audio/CapturePlaybackMute.h>
#include <lol/QtStream.h>
#include <lol/lol.h>
#include <platform_utils/SystemQueries.h>
#include <screencast/ScreenCast.h>
#include <singleinstance/RuntimeFolder.h>

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QQuickWindow>
#include <QThread>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

#ifdef LUMA_INTERNAL_BUILD
// An internal build carries no release number.
const char* const kApplicationVersion = "UNSET";
#else
const char* const kApplicationVersion = "04.32.00.0013";
#endif

// Failed helper libraries end the process with this code (after the message box).
constexpr int kHelperLibraryExitCode = 3;
// No private runtime folder for the lock and the local sockets: this code, after the message box.
constexpr int kNoRuntimeFolderExitCode = 4;

void registerMetaTypes(ClientApplication& application)
{
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<wlan::WiFiResultCode>("wlan::WiFiResultCode");
    client::Feedback::registerQmlType();
    QCoreApplication::setOrganizationName(QStringLiteral("Velto"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("velto.com"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumaportal App"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kApplicationVersion));
    // The launcher's name: Wayland's app id, so docks tie the window to com.velto.lumaportal.desktop
    // (on X11 the launcher's StartupWMClass is the application name, WM_CLASS's class).
    QGuiApplication::setDesktopFileName(QStringLiteral("com.velto.lumaportal"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    application.ensureApplicationSettings();
}

bool applyStartupLoggingDefaults(StartupOptions& options, ClientApplication& application)
{
    if (apptypedetector::isStoreApp())
        options.enableLogging = true;
    ApplicationSettings* settings = application.getApplicationSettings();
    if (settings)
        settings->setLogMaxSizeKB(5000);
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) {
        options.enableLogging = true;
        if (settings)
            settings->setLogMaxSizeKB(0);
        return true;
    }
    options.logLevel = QStringLiteral("info");
    return false;
}

void applyLogSettings(EDSLogSettings& logSettings, ClientApplication& application, const StartupOptions& options)
{
    if (options.enableLogging) {
        (void)logSettings.setLevelName(options.logLevel);
        logSettings.enableFileLogging();
        ApplicationSettings* settings = application.getApplicationSettings();
        if (settings && settings->getLogMaxSizeKB() != 0)
            logSettings.setMaxFileSizeKB(settings->getLogMaxSizeKB());
    }
    logSettings.apply();
}

QString buildDateTime()
{
    // __DATE__ is "Mmm dd yyyy" with a space-padded day, as the banner wants it.
    return QStringLiteral("%1 %2").arg(QLatin1String(__DATE__), QLatin1String(__TIME__));
}

void logStartupBanner(const ApplicationSettings* settings)
{
    LOL_INFO << "Lumaportal Client started.";
    LOL_INFO << "==========================";
    LOL_INFO << "VERSION: " << kApplicationVersion;
    LOL_INFO << "BUILD: " << buildDateTime();
    LOL_INFO << "CPU: " << platform_utils::getCpuBrandString();
    LOL_INFO << "CPU CORES: " << QThread::idealThreadCount();
    LOL_INFO << "Window Manager: " << edscommon::getWindowManagerName();
    LOL_INFO << "OS VERSION: " << edscommon::getOperatingSystemVersion();
    LOL_INFO << "QT VERSION: " << QT_VERSION_STR;
    LOL_INFO << "App location: " << apptypedetector::executablePath();
    LOL_INFO << "App type: " << apptypedetector::describeAppType();
    // What an installed copy reads from the installer store (a package's machine-scope file on Linux).
    if (settings)
        LOL_INFO << "Install folder: " << settings->getPathInstallApp()
                 << (settings->isRunningFromInstall() ? " (running from it)" : " (not running from it)")
                 << ", installed: " << (settings->isMsiInstalled() ? "yes" : "no") << ", version: \""
                 << settings->getMsiInstallationVersion() << "\", mode: \"" << settings->getMsiInstallationMode()
                 << "\"";
    // The company's file of that key: which one this start read (machines set up by hand or by other
    // tools may still hold one of its former name).
    LOL_INFO << "Installer settings: " << ApplicationSettings::installerFilesDescription();
    const auto computer = platform_utils::getComputerSystemInfo();
    if (!computer.first.isEmpty())
        LOL_INFO << "Computer manufacturer: " << computer.first;
    if (!computer.second.isEmpty())
        LOL_INFO << "Computer model: " << computer.second;
    for (const auto& driver : platform_utils::getMediaDriverList())
        LOL_INFO << "Audio Driver Name: " << driver.description << ", Provider: " << driver.provider
                 << ", Version: " << driver.version;
    const int inputs = coreaudiocapture::getActiveDeviceCount(1);
    LOL_INFO << "Input Audio Device Count: " << inputs;
    if (inputs > 0) {
        LOL_INFO << "Default Input Audio Name: " << coreaudiocapture::getDefaultDeviceName(1);
        LOL_INFO << "Default Input Audio Mute: " << (coreaudiocapture::isDefaultDeviceMuted(1) ? "True" : "False");
        LOL_INFO << "Default Input Audio Volume: " << coreaudiocapture::getDefaultDeviceVolume(1);
    }
}

// Plug-ins come only from the variable or the application folder's "gstreamer-1.0"; the
// development variable's value is taken when set, never the literal name.
void findGStreamerPlugins()
{
    if (qgetenv("GST_PLUGIN_PATH").isEmpty()) {
        const QString candidate = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("gstreamer-1.0"));
        if (QFileInfo(candidate).isDir())
            qputenv("GST_PLUGIN_PATH", QFile::encodeName(candidate));
        else if (!qgetenv("DEV_GST_PLUGIN_PATH").isEmpty())
            qputenv("GST_PLUGIN_PATH", qgetenv("DEV_GST_PLUGIN_PATH"));
    }
    LOL_DEBUG << "Looking for GStreamer plugins in <" << QString::fromLocal8Bit(qgetenv("GST_PLUGIN_PATH")) << ">";
}

// Which folder holds the lock and the local sockets, in one line, and why it is not $XDG_RUNTIME_DIR
// when it is not (a second start that chose another folder would not find this instance).
void logRuntimeFolder(const singleinstance::RuntimeFolderChoice& runtime)
{
    if (runtime.folder.isEmpty())
        return;
    if (!runtime.xdgMade.isEmpty())
        LOL_INFO << "Runtime folder: " << runtime.folder << " (XDG_RUNTIME_DIR did not exist: made 0700)";
    else if (!runtime.xdgRefused.isEmpty())
        LOL_INFO << "Runtime folder: " << runtime.folder << " (" << runtime.xdgRefused << ")";
    else
        LOL_DEBUG << "Runtime folder: " << runtime.folder;
}

QLocale chooseTranslationLocale()
{
    const QLocale system = QLocale::system();
    const QStringList languages = system.uiLanguages();
    if (!languages.isEmpty() && (languages.first().startsWith(QLatin1String("nn")) ||
                                 languages.first().startsWith(QLatin1String("no"))))
        return QLocale(QLocale::NorwegianBokmal, QLocale::Norway);
    return system;
}

void loadTranslations(QTranslator& translator, ClientApplication& application)
{
    if (translator.load(chooseTranslationLocale(), QStringLiteral("lumaportal"), QStringLiteral("_"),
                        QStringLiteral("://translations"), QStringLiteral(".qm")))
        LOL_INFO << "Translation loaded successfully.";
    else
        LOL_INFO << "Translation not loaded successfully.";
    application.installTranslator(&translator);
    // Arabic lays the window out from right to left.
    ui::applyLayoutDirection(translator);
}

// strtol-like: leading blanks and a sign, digits up to the first other character, none gives 0.
bool hybridFromEnvironment()
{
    const QByteArray value = qgetenv("LUMAPORTALHYBRID");
    if (value.isNull())
        return false;
    return std::strtol(value.constData(), nullptr, 10) > 0;
}

} // namespace

int main(int argc, char* argv[])
{
    returnLargeBlocksToTheSystem();
    auto options = std::make_unique<StartupOptions>();
    // Libraries are loaded by absolute path only (no search-path restriction to set up), and the
    // system timer needs no resolution request here: both start-up steps have nothing to do.

    // Single instance: a second start forwards its command line and ends. The folder is chosen once
    // here (made when $XDG_RUNTIME_DIR names one that is missing) and serves the whole run.
    const singleinstance::RuntimeFolderChoice runtime = singleinstance::chooseRuntimeFolder();
    auto ipc = std::make_unique<IPCForCommandLine>(QStringLiteral("lumaportalclient"), runtime.folder);
    if (ipc->isAnotherInstanceRunning()) {
        ipc->sendArguments(argc, argv);
        // What the running client will not run from here is said, in one sentence (its log has a
        // line for each); the exit code stays 0, as for every second start.
        if (const QList<QByteArray> notRun = ipc->sentCommandsNotRun(); !notRun.isEmpty()) {
            std::fprintf(stderr,
                         "Lumaportal is running already and takes only %s from another start: %s %s not run "
                         "(its window or its local REST API does that).\n",
                         CommandParser::forwardedCommands().join(", ").constData(), notRun.join(", ").constData(),
                         notRun.size() == 1 ? "was" : "were");
            std::fflush(stderr);
        }
        if (!ipc->hasArgument("-show") && !ipc->hasArgument("-snapshot") && !ipc->hasArgument("-minimized")) {
            const char* show[] = {argv[0], "-show"};
            ipc->sendArguments(2, show);
        }
        return 0;
    }

    options->initNativeLibraries();
    auto application = std::make_unique<ClientApplication>(argc, argv);
    QObject::connect(ipc.get(), &IPCForCommandLine::sgOnRecvDataFromIPC, application.get(),
                     &ClientApplication::mpOnRecvDataFromIPC);
    // Without its servers the client could neither keep to one instance nor hear a second start
    // (its exit above all): it ends, once the log can say why and the window's language is loaded.
    const bool serving = ipc->startServer();

    registerMetaTypes(*application);
    const bool shiftHeld = applyStartupLoggingDefaults(*options, *application);
    const QList<QByteArray> messages = parseCommandLine(*options, argc, argv, application->getApplicationSettings());

    EDSLogSettings logSettings(application->arguments(), application->getLogFilePath());
    applyLogSettings(logSettings, *application, *options);
    for (const QByteArray& message : messages)
        LOL_DEBUG << message;
    logStartupBanner(application->getApplicationSettings());
    logRuntimeFolder(runtime);
    if (!serving) {
        const QString why = runtime.error.isEmpty() ? ipc->serverError() : runtime.error;
        LOL_ERROR << "[main] Cannot start without a private runtime folder: " << why;
        QTranslator translator;
        UIController::initResources();
        loadTranslations(translator, *application);
        QMessageBox::critical(nullptr, QCoreApplication::translate("QObject", "Error"),
                              QCoreApplication::translate("QObject",
                                                          "Lumaportal cannot start: it cannot keep its lock and local "
                                                          "connections in a private folder of yours (%1).")
                                  .arg(why),
                              QMessageBox::Ok);
        ipc.reset();
        return kNoRuntimeFolderExitCode;
    }

    const bool openGLAvailable = platform_utils::isOpenGL21Available();
    // OpenGL drawn by the processor (no GPU driver, a virtual machine, a remote desktop) redraws the
    // whole window for every frame, a core's worth for a moving busy indicator: Qt's software
    // renderer redraws only what changed. A backend the user chose (QT_QUICK_BACKEND) stays.
    const std::string renderer = openGLAvailable ? platform_utils::getOpenGLRenderer() : std::string();
    const bool drawnByProcessor = platform_utils::isSoftwareOpenGLRenderer(renderer);
    if (!openGLAvailable) {
        LOL_WARNING << "OpenGL 2.1 is not available, switch to software rendering";
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    } else if (drawnByProcessor && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        LOL_INFO << "OpenGL is drawn by the processor (" << renderer << "), switch to software rendering";
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    }

    // A Button copy on a PC with the client installed hands over to the installed copy.
    apptypedetector::RestartCommand handOver;
    if (!shiftHeld && !options->testMode && apptypedetector::isButtonApp() &&
        apptypedetector::isAppAlreadyInstalled() && apptypedetector::getRestartCommand(true, handOver)) {
        auto restart = std::make_unique<client::RestartManager>();
        restart->setRestartCommand(handOver.program, handOver.arguments);
        LOL_DEBUG << "Restarting to launch installed application.";
        ipc->release(); // the installed copy must find no running instance
        restart.reset();
        application.reset();
        ipc.reset();
        options.reset();
        return 0;
    }

    options->initHidLibrary();

    if (options->debugHandler || qgetenv("LUMAPORTAL_DEBUG") == "ON") {
        LOL_INFO << "Attaching signal handler";
        MiniDump::installFilter();
    }
    MiniDump::setOutputPath(QFileInfo(application->getLogFilePath()).absolutePath().toStdString());
    ApplicationSettings* settings = application->getApplicationSettings();
    // The screen server's encrypted data connections need their shared vector before any session.
    edsdataconnection::applyIv(settings ? settings->readValue(QString::fromLatin1(edsdataconnection::kIvSetting),
                                                              QString::fromLatin1(edsdataconnection::kDefaultIv))
                                        : QString::fromLatin1(edsdataconnection::kDefaultIv));
    crashhandler::WindowsCrashHandler::setCrashHandlers();
    // A crash while sharing must not leave the laptop's playback muted.
    crashhandler::WindowsCrashHandler::addCrashCleanup(&audio::capture_mute::restoreAfterCrash);
    crashhandler::WindowsCrashHandler::setValue(
        "AppRegistryPath",
        QStringLiteral("SOFTWARE\\%1\\%2")
            .arg(QCoreApplication::organizationName(), ApplicationSettings::clientStoreName())
            .toStdString());
    if (settings) {
        crashhandler::WindowsCrashHandler::setValue("AppDataPath", settings->getDataFolder().toStdString());
        crashhandler::WindowsCrashHandler::setEventProperty("device_id", settings->getDeviceId().toStdString());
    }
    crashhandler::WindowsCrashHandler::setValue("ApplicationDirPath",
                                                QCoreApplication::applicationDirPath().toStdString());
    findGStreamerPlugins();
    QTranslator translator;
    UIController::initResources();
    // Every window carries the launcher's icon (_NET_WM_ICON on X11), for docks and window switchers.
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/images/tray_icon.png")));
    loadTranslations(translator, *application);
    // The Gen4 stack logs into the client's log until main returns.
    const donglecontroller::ButtonGen4StackLoggerGuard buttonGen4StackLogger;
    std::shared_ptr<EDSLocalCommunication> localCommunication = ipc->getLocalCommunication();
    if (hybridFromEnvironment()) {
        LOL_DEBUG << "The LUMAPORTALHYBRID environment variable exists and is bigger than 0. Therefore, hybrid "
                     "connection mode is enabled.";
        options->hybridConnectionMode = true;
    }
    LOL_DEBUG << "Disabling DLL injection";

    QString helperError;
    if (logSettings.getLogFile(options->logFilePath) == false)
        options->logFilePath.clear();
    HelperLibraryEnvironment helperLibraries;
    // Resources (a build from source) or SystemLibraryPath (the package), chosen by app/CMakeLists.txt.
    helperLibraries.source = HelperLibrarySource::LUMA_HELPER_LIBRARY_SOURCE;
    if (!HelperDllUnpacker(options->enableLogging, options->logFilePath, helperError, false, helperLibraries)) {
        LOL_ERROR << "Could not load Dlls from temp folder. Error: <<" << helperError << ">>.";
        QMessageBox::critical(nullptr, QCoreApplication::translate("QObject", "Error"), helperError, QMessageBox::Ok);
        ipc->release();
        return kHelperLibraryExitCode;
    }
    LOL_DEBUG << "Dlls copied to temp folder successfully.";
    if (helperlibraries::handle(QStringLiteral("libsoxr.so")))
        SoxrLibrary::setPreferredPath(helperlibraries::loadedFrom(QStringLiteral("libsoxr.so")).toStdString());

    // Connections to a Base Unit over the network (by name or address) use the network variant.
    client::installNetworkVariant();
    // Through a plugged-in Gen2/Gen3 Button, and the hybrid form (network address, Button link).
    client::installButtonVariants();
    auto clientCore = std::make_unique<ClientCore>(options->autoShow, options->usbAudio, localCommunication,
                                                   options->batteryMonitor, options->batteryThreshold, true);
    application->setClientCore(clientCore.get());
    auto uiController = std::make_unique<UIController>(clientCore.get(), openGLAvailable && !drawnByProcessor);
    auto restartManager = std::make_unique<client::RestartManager>();
    QObject::connect(uiController.get(), &UIController::setRestartCommand, restartManager.get(),
                     &client::RestartManager::setRestartCommand);
    const auto refreshTrackEvent = [&uiController] {
        crashhandler::WindowsCrashHandler::setValue("ShouldSendTrackEvent",
                                                    uiController->shouldSendTrackEvent() ? "true" : "false");
    };
    refreshTrackEvent();
    QObject::connect(uiController.get(), &UIController::usageStatisticsChanged, uiController.get(), refreshTrackEvent,
                     Qt::DirectConnection);
    crashhandler::WindowsCrashHandler::setEventProperty("app_version", clientCore->mfGetClientVersion().toStdString());
    crashhandler::WindowsCrashHandler::handleUnsentData();
    if (options->testMode)
        uiController->setTestMode(true);
    uiController->setRestartOptions(options->restartArguments + logSettings.givenArguments());
    application->setUIController(uiController.get());
    if (options->capturingEngineType != 0)
        LOL_DEBUG << "Setting capturing mode due to environment variable or command line option to "
                  << options->capturingEngineType << ".";
    if (shiftHeld && options->enableLogging && logSettings.getLogFile(options->logFilePath)) {
        const QString text = QCoreApplication::translate("message shown at application startup",
                                                         "Logging is enabled (level: %1). Log file is saved to %2.")
                                 .arg(logSettings.levelName(), options->logFilePath);
        uiController->showLogStorage(text, QFileInfo(options->logFilePath).absolutePath());
        uiController->enableContentViewFpsLogging();
    }
    if (!options->gstreamerSource.isEmpty())
        clientCore->mpSetGStreamerSource(options->gstreamerSource);
    if (options->hybridConnectionMode)
        clientCore->mpSetConnectionMethod(IClientCore::HYBRID);
    application->forwardCommandLine(ipc.get());

    std::unique_ptr<Tester> tester;
    if (options->connectionTest) {
        tester = std::make_unique<Tester>(clientCore.get(), 0);
    } else if (options->bandwidthTest) {
        tester = std::make_unique<Tester>(clientCore.get(), 1);
        tester->setFilePath(options->bandwidthTestFileName);
    } else if (options->extendedDesktopTest) {
        tester = std::make_unique<Tester>(clientCore.get(), 2);
    }
    if (tester)
        tester->doConnect();
    if (options->avSyncTest)
        clientCore->mpSetAVSyncTestEnabled(true);
    if (options->codecStatistics)
        clientCore->mpSetCodecStatisticsEnabled(true);
    if (!options->userName.isEmpty())
        clientCore->mpSetUserName(options->userName);

    // The local REST API listens on 127.0.0.1 only; without a listener the client runs without it.
    std::unique_ptr<client::RestApiHandler> restServer;
    if (options->restServerEnabled) {
        if (options->fakeRestServer)
            restServer = std::make_unique<client::FakeRestServer>(options->restPort);
        else
            restServer = std::make_unique<client::RestApi>(options->restPort, clientCore.get(), uiController.get());
        if (restServer->listeningPort() != 0)
            LOL_INFO << "RestServer started.";
        else
            restServer.reset();
    }

    QObject::connect(
        clientCore.get(), &ClientCore::exiting, clientCore.get(),
        [&restServer, &uiController] {
            // First: a share that still waits for the desktop's dialog holds up the teardown of its
            // capture; the dialog closes with it, and no new one opens while the client ends.
            platform::screencast::ScreenCast::endStarts();
            if (restServer) {
                LOL_INFO << "RestServer is closing.";
                restServer.reset();
                LOL_INFO << "RestServer closed.";
            }
            if (uiController) {
                LOL_INFO << "Diaryfeed is closing.";
                uiController->quitCalendarService();
                LOL_INFO << "SonicHandoff is closing.";
                uiController->shutdownUltrasoundSonicHandoff();
            }
        },
        Qt::DirectConnection);

    // Keeps the machine awake while sharing; ends before the core it watches.
    auto standbyToggler = std::make_unique<client::OSStandbyToggler>(clientCore.get());
    LOL_DEBUG << "Starting event loop.";
    application->exec();
    LOL_DEBUG << "Event loop ended.";
    standbyToggler.reset();

    // The REST handler reads the UI controller and the core: it goes before them.
    restServer.reset();
    tester.reset();
    application->setUIController(nullptr);
    uiController.reset();
    options->releaseNativeLibraries();
    options->releaseHidLibrary();
    LOL_DEBUG << "Exiting application.";
    // The restarted copy must find neither the instance marker nor the servers of this one.
    ipc->release();
    restartManager.reset();
    application->setClientCore(nullptr);
    clientCore.reset();
    // The sessions have ended their captures; whatever is still muted for sharing is unmuted.
    audio::capture_mute::restoreAtExit();
    localCommunication.reset();
    application.reset();
    ipc.reset();
    options.reset();
    return 0;
}
