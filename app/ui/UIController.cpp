#include "ui/UIController.h"

#include "AppTypeDetector.h"
#include "ClientCore.h"
#include "ClientStatus.h"
#include "sslogger/SSUnit.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QImage>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>

static void initUiResources() { Q_INIT_RESOURCE(ui); }

UIController::UIController(ClientCore* clientCore, bool openGLAvailable, bool startHidden)
    : m_clientCore(clientCore), m_openGLAvailable(openGLAvailable), m_startHidden(startHidden)
{
    initUiResources();
    m_engine = new QQmlApplicationEngine(this);
    m_engine->addImportPath(QStringLiteral("qrc:/modules/"));
    m_engine->rootContext()->setContextProperty(QStringLiteral("ctrl"), this);
    m_engine->rootContext()->setContextProperty(QStringLiteral("clientCore"), m_clientCore);
    if (m_clientCore)
        connect(m_clientCore, &ClientCore::sgAuthenticationAskForPasscode, this, &UIController::showPasscodeUI);
    // Every change of the application state is mirrored as the user store's "Status".
    if (m_clientCore)
        connect(m_clientCore, &ClientCore::sgStateChanged, this,
                [this] { clientstatus::writeStatus(m_clientCore->mfGetAppState()); });
    m_engine->load(QUrl(QStringLiteral("qrc:/UI_V4/qml/main.qml")));
    if (m_engine->rootObjects().isEmpty())
        LOL_ERROR << "[UIController::UIController] The main QML document did not load.";
}

UIController::~UIController()
{
    delete m_engine;
    m_engine = nullptr;
}

bool UIController::invokeQMLFunction(const QString& objectName, const QString& functionName, QGenericArgument argument)
{
    QMutexLocker locker(&m_lock);
    QList<QObject*> level = m_engine ? m_engine->rootObjects() : QList<QObject*>();
    for (int depth = 0; depth < 6 && !level.isEmpty(); ++depth) {
        QList<QObject*> next;
        for (QObject* object : qAsConst(level)) {
            if (object->objectName() == objectName)
                return QMetaObject::invokeMethod(object, functionName.toUtf8().constData(), Qt::AutoConnection,
                                                 argument);
            next << object->children();
        }
        level = next;
    }
    LOL_ERROR << "[UIController::invokeQMLFunction] " << objectName << " not found";
    return false;
}

bool UIController::mfSnapshot(SSLogger::SSUnit* unit)
{
    if (!unit)
        return false;
    auto* window = m_engine && !m_engine->rootObjects().isEmpty()
                       ? qobject_cast<QQuickWindow*>(m_engine->rootObjects().first())
                       : nullptr;
    auto* windowUnit = new SSLogger::SSUnit("appWindow");
    windowUnit->addValue("visible", window && window->isVisible());
    windowUnit->addValue("title", window ? window->title() : QString());
    unit->addChild(windowUnit);
    // The placeholder passcode entry, so automation can see the prompt ("uiObject/passcodeView").
    QObject* passcode = window ? window->findChild<QObject*>(QStringLiteral("passcodeView")) : nullptr;
    auto* passcodeUnit = new SSLogger::SSUnit("passcodeView");
    passcodeUnit->addValue("visible", passcode && passcode->property("visible").toBool());
    unit->addChild(passcodeUnit);
    return true;
}

void UIController::mpOnSysTrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger)
        emit trayIconClicked();
}

void UIController::showLogStorage(const QString& logMessage, const QString& logFolder)
{
    if (!logFolder.isEmpty())
        emit showLogStorageDialog(logMessage, logFolder);
}

void UIController::enableContentViewFpsLogging() { LOL_DEBUG << "[UIController::enableContentViewFpsLogging]"; }

void UIController::quitCalendarService() { emit helperShutdown(QStringLiteral("calendar")); }

void UIController::shutdownUltrasoundSonicHandoff() { emit helperShutdown(QStringLiteral("sonichandoff")); }

void UIController::connectByName(const QString& name)
{
    if (m_clientCore)
        m_clientCore->mpConnectToBaseUnitOverNetwork(name);
}

void UIController::startContentShare(bool showMeOnly, const QString& sourceType, const QString& sourceID)
{
    LOL_DEBUG << "[UIController::startContentShare] " << showMeOnly << " " << sourceType << " " << sourceID;
}

void UIController::onUcStartMeeting(const QString& sourceInfo)
{
    LOL_DEBUG << "[UIController::onUcStartMeeting] " << sourceInfo;
}

void UIController::unShareUCMeetingIfPossible() { LOL_DEBUG << "[UIController::unShareUCMeetingIfPossible]"; }

void UIController::requestRestart(bool showWindow)
{
    apptypedetector::RestartCommand command;
    if (!apptypedetector::getRestartCommand(showWindow, command))
        return;
    emit setRestartCommand(command.program, command.arguments);
    if (m_clientCore)
        m_clientCore->mpExit();
}

// --- Local REST API stand-ins ---
void UIController::startContentView() { LOL_DEBUG << "[UIController::startContentView]"; }
void UIController::stopContentView() { LOL_DEBUG << "[UIController::stopContentView]"; }
QImage UIController::getContentViewImage() { return QImage(); }
QString UIController::getRoomDisplayWindowInfo() { return QString(); }
QJsonDocument UIController::getShareableAppListModel() { return QJsonDocument(); }
QJsonDocument UIController::getStreamsOnDisplay() { return QJsonDocument(); }
QString UIController::getDisplayMode() { return QString(); }
QString UIController::getUIVersion() { return QString(); }
void UIController::setUIVersion(const QString& version) { LOL_DEBUG << "[UIController::setUIVersion] " << version; }
void UIController::setUltrasoundIntegration(bool enable)
{
    LOL_DEBUG << "[UIController::setUltrasoundIntegration] " << enable;
}
void UIController::requestToClaimHostRole(bool allowedTakeover)
{
    LOL_DEBUG << "[UIController::requestToClaimHostRole] " << allowedTakeover;
}
void UIController::showPasscodeUI(int pinType, int pinLength)
{
    if (!m_clientCore || m_clientCore->mfGetConnectionMethod() != IClientCore::NETWORK)
        return;
    LOL_INFO << "[UIController::showPasscodeUI] pinType=" << pinType << ", pinLength=" << pinLength;
    if (pinLength == 0 || pinLength == 4)
        emit sgShowNumPasscodeUI(pinLength);
    else
        LOL_ERROR << "[UIController::showPasscodeUI] The pincode with ALPHANUMERIC type is not supported";
}

void UIController::replyForAuthenticationPasscode(const QString& passcode)
{
    LOL_INFO << "[UIController::replyForAuthenticationPasscode]";
    if (m_clientCore)
        m_clientCore->mpSetPasscodeForConnection(passcode);
}
// --- end of the REST API stand-ins ---
