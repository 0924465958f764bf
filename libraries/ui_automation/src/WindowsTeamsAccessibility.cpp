#include "ui_automation/WindowsTeamsAccessibility.h"

#include "SharedLogFile.h"

#include "ui_automation/EmptyTeamsDetectRules.h"
#include "ui_automation/TeamsV1DetectRules.h"
#include "ui_automation/TeamsV2DetectRules.h"

#include <lol/lol.h>

#include <QDir>
#include <QStandardPaths>

static void initUiAutomationResources()
{
    Q_INIT_RESOURCE(uia);
}

namespace ui_automation {

namespace {
constexpr int kLogBackups = 1;
constexpr int64_t kLogMaxBytes = 5120000;
} // namespace

#define OWN_INFO ::lol::LogRecord(::lol::Info, m_logger)

WindowsTeamsAccessibility::WindowsTeamsAccessibility(RulesEnvironment environment)
    : m_environment(std::move(environment))
{
}

WindowsTeamsAccessibility::~WindowsTeamsAccessibility()
{
    m_rules.reset();
}

void WindowsTeamsAccessibility::setUpLogFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(folder);
    const std::string path = QDir(folder).absoluteFilePath(QStringLiteral("windows_ui_automation.log")).toUtf8().toStdString();
    if (lol::LogHandlerPtr handler = sharedRotatingLogFile(path, kLogBackups, kLogMaxBytes))
        m_logger.addHandler(std::move(handler));
    OWN_INFO << "====== Teams Accessibility Inited ======";
}

bool WindowsTeamsAccessibility::init(bool writeLog, int kind)
{
    if (writeLog)
        setUpLogFile();
    initUiAutomationResources();
    m_rules.reset();
    if (kind == 1)
        m_rules = std::make_unique<TeamsV1DetectRules>(&m_logger, m_environment);
    else if (kind == 2)
        m_rules = std::make_unique<TeamsV2DetectRules>(&m_logger, m_environment);
    else
        m_rules = std::make_unique<EmptyTeamsDetectRules>();
    return m_rules->initialize();
}

bool WindowsTeamsAccessibility::rootFor(const char* operation, int64_t windowId, uia::ElementPtr& root)
{
    OWN_INFO << "[WindowsTeamsAccessibility::" << operation << "] start with window Id: " << windowId;
    if (m_rules && m_rules->getRootElement(windowId, root))
        return true;
    LOL_WARNING << "[WindowsTeamsAccessibility::" << operation
                << "] Unable to retrieve root element with window id: " << windowId;
    return false;
}

template <class Question>
bool WindowsTeamsAccessibility::ask(const char* operation, int64_t windowId, Question question)
{
    uia::ElementPtr root;
    if (!rootFor(operation, windowId, root))
        return false;
    m_cachedLocale = m_rules->getLocale(root);
    return (m_rules.get()->*question)(root);
}

MeetingWindowType WindowsTeamsAccessibility::getMeetingWindowType(int64_t windowId)
{
    uia::ElementPtr root;
    if (!rootFor("getMeetingWindowType", windowId, root))
        return Unknown;
    m_cachedLocale = m_rules->getLocale(root);
    MeetingWindowType type = Unknown;
    const char* ending = " as Unknown.";
    if (m_rules->isMainWindow(root)) {
        type = Main;
        ending = " as Main.";
    } else if (m_rules->isMeetingWindow(root)) {
        type = Meeting;
        ending = " as Meeting.";
    } else if (m_rules->isPreparingMeetingWindow(root)) {
        type = PreparingMeetingRoom;
        ending = " as Preparing Meeting.";
    } else if (m_rules->isChatWindow(root)) {
        type = Chat;
        ending = " as Chat.";
    } else if (static_cast<IUIAccessibility*>(this)->isSeparatedContentWindow(windowId)) {
        type = SeparatedContent;
        ending = " as Separate Content.";
    } else if (m_rules->hasGeneralConnectionError(root)) {
        type = GeneralConnectionError;
        ending = " as General Connection Error.";
    }
    OWN_INFO << "[WindowsTeamsAccessibility::getMeetingWindowType] Determine window id: " << windowId << ending;
    return type;
}

bool WindowsTeamsAccessibility::hasStreamSeparateButton(int64_t windowId)
{
    return ask("hasStreamSeparateButton", windowId, &ITeamsDetectRules::hasPopOutButton);
}

bool WindowsTeamsAccessibility::invokeStreamSeparateButton(int64_t windowId)
{
    return ask("invokeStreamSeparateButton", windowId, &ITeamsDetectRules::invokePopOutButton);
}

bool WindowsTeamsAccessibility::isSeparatedContentWindow(int64_t windowId)
{
    return ask("isSeparatedContentWindow", windowId, &ITeamsDetectRules::isPopOutContentWindow);
}

bool WindowsTeamsAccessibility::invokeCloseContentWindowButton(int64_t windowId)
{
    return ask("invokeCloseContentWindowButton", windowId, &ITeamsDetectRules::invokeCloseContentWindowButton);
}

bool WindowsTeamsAccessibility::hasStopPresentDialog(int64_t windowId)
{
    return ask("hasStopPresentDialog", windowId, &ITeamsDetectRules::hasStopPresentDialog);
}

bool WindowsTeamsAccessibility::isSeparatedPeopleWindow(int64_t windowId)
{
    OWN_INFO << "[WindowsTeamsAccessibility::isSeparatedPeopleWindow] start with window Id: " << windowId;
    const MeetingWindowType type = static_cast<IUIAccessibility*>(this)->getMeetingWindowType(windowId);
    OWN_INFO << "[WindowsTeamsAccessibility::isSeparatedPeopleWindow] detected window type: "
             << meetingWindowTypeName(type);
    return type == Meeting;
}

int WindowsTeamsAccessibility::getUCLocale(int64_t windowId)
{
    if (m_cachedLocale != 0) {
        OWN_INFO << "[WindowsTeamsAccessibility::getUCLocale] start with window Id: " << windowId;
        return m_cachedLocale;
    }
    uia::ElementPtr root;
    if (!rootFor("getUCLocale", windowId, root))
        return 0;
    m_cachedLocale = m_rules->getLocale(root);
    return m_cachedLocale;
}

int WindowsTeamsAccessibility::getTitleBarScreenOffsetY(int64_t windowId)
{
    uia::ElementPtr root;
    if (!rootFor("getTitleBarScreenOffsetY", windowId, root))
        return 0;
    return m_rules->getTitleBarScreenOffsetY(root);
}

bool WindowsTeamsAccessibility::isLocaleSupported(int localeCode)
{
    return m_rules && m_rules->isLocaleSupported(localeCode);
}

int WindowsTeamsAccessibility::getTeamsVersion()
{
    return m_rules ? m_rules->getTeamsVersion() : 0;
}

} // namespace ui_automation
