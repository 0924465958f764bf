/*
 * Starts a separate calendar service process and connects to it by trying a list of ports in
 * order. A launch leads through two timers, one before the process check and one before the first
 * handshake; each failed handshake moves on to the next port, and a successful one stores the key
 * and port and starts the calendar queries. m_stage guards this sequence, since a handshake begins
 * only from ServiceStarted. When the service is reported down and its process is gone, the state
 * is cleared and the launch starts over.
 */
#include "calendar/CalendarFetcher.h"

#include "settings/ApplicationSettings.h"
#include "calendar/CalendarListModel.h"
#include "calendar/CalendarServiceHandshaker.h"
#include "calendar/CalendarServiceRequest.h"
#include "calendar/CalendarStoreProbe.h"

#include <calendarlink/CalendarLink.h>
#include <lol/QtStream.h>
#include <lol/lol.h>
#include <platform_utils/SystemQueries.h>
#include <registry/RegistryKey.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTimer>

namespace client {

namespace {

const QString kService32 = QStringLiteral("diaryfeed32");
const QString kService64 = QStringLiteral("diaryfeed64");

// A seed travels in the URL's query, and the service hashes what it reads there: only characters
// that the query carries unchanged.
QString usableSeed(const QString& configured)
{
    static const QRegularExpression unreserved(QStringLiteral("^[A-Za-z0-9._~-]+$"));
    // An unset seed falls back silently, an unusable one with a warning. For example, "ab-1" is
    // kept, while "a+b" is replaced by the default because of the plus sign.
    if (configured.isEmpty())
        return QString::fromLatin1(calendarlink::kDefaultHandshakeSeed);
    if (!unreserved.match(configured).hasMatch()) {
        LOL_WARNING << "[CalendarFetcher::Environment::fromSystem] CalendarHandshakeSeed holds characters a URL "
                       "query changes; the default seed is used";
        return QString::fromLatin1(calendarlink::kDefaultHandshakeSeed);
    }
    return configured;
}

} // namespace

CalendarFetcher::Environment CalendarFetcher::Environment::fromSystem()
{
    Environment environment;
    environment.applicationFolder = QCoreApplication::applicationDirPath();
    registry::RegistryKey settings(registry::Hive::CurrentUser, ApplicationSettings::clientStoreKeyPath());
    environment.handshakeSeed = usableSeed(settings.value(QStringLiteral("CalendarHandshakeSeed")).toString());
    // Stores the function without calling it; serviceBuildName asks it at each launch that finds
    // no Outlook profile.
    environment.calendarStoreOnSessionBus = &isCalendarStoreOnSessionBus;
    return environment;
}

CalendarFetcher::CalendarFetcher(QObject* parent) : CalendarFetcher(Environment::fromSystem(), parent)
{
}

CalendarFetcher::CalendarFetcher(Environment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)), m_model(std::make_shared<CalendarListModel>())
{
}

CalendarFetcher::~CalendarFetcher() = default;

void CalendarFetcher::startCalendarService(bool multiAccount)
{
    if (m_connected)
        return;
    // Kept in a member because it is applied only after a handshake succeeds, and again after a
    // restart.
    m_multiAccount = multiAccount;
    connectSignals();
    launchCalendarService();
}

// Has no effect until connectSignals has made the timer. That method does not start it, so
// periodic refreshes begin with this call.
void CalendarFetcher::setRefreshInterval(int milliseconds)
{
    if (!m_refreshTimer)
        return;
    if (m_refreshTimer->isActive())
        m_refreshTimer->stop();
    m_refreshTimer->start(milliseconds);
}

// Makes the timer, the network manager and the handshaker once, whatever the number of starts.
void CalendarFetcher::connectSignals()
{
    // A second pass would connect calendarServiceDown twice, and one outage would then run the
    // restart handler twice.
    if (m_handshaker)
        return;
    m_refreshTimer = new QTimer(this);
    connect(m_refreshTimer, &QTimer::timeout, this, &CalendarFetcher::refreshCalendarEvent);
    m_network = calendarservice::makeNetworkManager(this);
    m_handshaker = new CalendarServiceHandshaker(this);
    // Before our own connections: the handshaker's reset runs first on a failure, so that the
    // failure handler may start the next port's handshake at once.
    m_handshaker->init();
    connect(this, &CalendarFetcher::calendarServiceDown, this, &CalendarFetcher::restartCalendarIfNecessary);
    connect(m_handshaker, &CalendarServiceHandshaker::handshakeSuccess, this, &CalendarFetcher::onHandshakeSuccess);
    connect(m_handshaker, &CalendarServiceHandshaker::handshakeFail, this, &CalendarFetcher::onHandshakeFail);
}

void CalendarFetcher::launchCalendarService()
{
    const QString folder = m_environment.applicationFolder + QStringLiteral("/..");
    // Success here means only that the process was started; whether it is still running is checked
    // after the delay.
    if (launchCalendarServiceImpl(folder))
        QTimer::singleShot(m_environment.processCheckDelayMs, this, &CalendarFetcher::onCalendarServiceStarted);
    else
        onCalendarServiceLaunchFailed();
}

// Outlook's bitness decides the build; without Outlook the 64-bit build reads the desktop's
// calendar store when the session bus has one. Empty: nothing to start.
QString CalendarFetcher::serviceBuildName() const
{
    if (!platform_utils::isOutlookConfigured()) {
        if (!m_environment.calendarStoreOnSessionBus || !m_environment.calendarStoreOnSessionBus()) {
            LOL_WARNING << "[CalendarFetcher::launchCalendarServiceImpl] Outlook default profile does not exist";
            return QString();
        }
        LOL_INFO << "[CalendarFetcher::launchCalendarServiceImpl] No Outlook; the desktop's calendar store is on the "
                    "session bus: starting "
                 << kService64;
        return kService64;
    }
    switch (platform_utils::getOutlookBitness()) {
    case platform_utils::Outlook32:
        return kService32;
    case platform_utils::Outlook64:
        return kService64;
    default:
        LOL_WARNING << "[CalendarFetcher::launchCalendarServiceImpl] Unable to find outlook architech registry";
        return QString();
    }
}

bool CalendarFetcher::launchCalendarServiceImpl(const QString& folder)
{
    const QString name = serviceBuildName();
    if (name.isEmpty())
        return false;
    // Program and arguments go to the system as they are: no command line to split, no shell.
    QProcess process;
    process.setProgram(folder + QLatin1Char('/') + name);
    process.setArguments({QStringLiteral("-i"), QString::number(platform_utils::getCurrentProcessId())});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString seedVariable = QString::fromLatin1(calendarlink::kHandshakeSeedVariable);
    // The service must get the same seed that connectToPort uses. For the default the variable is
    // removed, so that a value inherited from our own environment cannot reach the service.
    if (m_environment.handshakeSeed != QLatin1String(calendarlink::kDefaultHandshakeSeed))
        environment.insert(seedVariable, m_environment.handshakeSeed);
    else
        environment.remove(seedVariable);
    process.setProcessEnvironment(environment);
    // Detached, so the service outlives this local QProcess object.
    return process.startDetached();
}

// Retries at once, without a delay. Counting from 0, the first launch and five retries make six
// tries; the sixth failure goes on to the process check, which also accepts a service that is
// already running.
void CalendarFetcher::onCalendarServiceLaunchFailed()
{
    ++m_launchAttempts;
    if (m_launchAttempts <= 5) {
        launchCalendarService();
        return;
    }
    LOL_INFO << "[CalendarFetcher::onCalendarServiceLaunchFailed] Diaryfeed is unable to start, try to connect anyway.";
    onCalendarServiceStarted();
}

bool CalendarFetcher::isServiceRunning() const
{
    // Either build counts, whoever started it.
    return platform_utils::isProcessRunning(kService32) || platform_utils::isProcessRunning(kService64);
}

void CalendarFetcher::onCalendarServiceStarted()
{
    if (!isServiceRunning()) {
        LOL_WARNING << "[CalendarFetcher::onCalendarServiceStarted] Default diaryfeed is not started, try launch from "
                       "latest native folder";
        launchLatestCalendarService();
    }
    // Checked again after the fallback launch. If neither build runs, no timer is set and the
    // sequence ends here.
    if (!isServiceRunning()) {
        LOL_WARNING << "[CalendarFetcher::onCalendarServiceStarted] Latest diaryfeed is not started, aborting diaryfeed.";
        return;
    }
    // Must be set before the timer fires, because connectToPort returns at any other stage.
    m_stage = ServiceStarted;
    LOL_INFO << "[CalendarFetcher::onCalendarServiceStarted] Diaryfeed started";
    QTimer::singleShot(m_environment.connectDelayMs, this, &CalendarFetcher::startToConnectCalendarService);
}

void CalendarFetcher::launchLatestCalendarService()
{
    const QString folder = platform_utils::getLastNativeAppPath();
    if (folder.isEmpty()) {
        LOL_WARNING << "[CalendarFetcher::launchLatestCalendarService] Unable to get latest installed path.";
        return;
    }
    if (!launchCalendarServiceImpl(folder))
        LOL_WARNING << "[CalendarFetcher::launchLatestCalendarService] Unable to launch diaryfeed.";
}

void CalendarFetcher::startToConnectCalendarService()
{
    if (m_portIndex >= 0 && m_portIndex < int(calendarlink::servicePorts.size()))
        connectToPort(calendarlink::servicePorts[size_t(m_portIndex)]);
}

void CalendarFetcher::connectToPort(int port)
{
    if (!m_handshaker || m_stage != ServiceStarted)
        return;
    // The success signal carries only the key, so the port being tried is remembered here for
    // onHandshakeSuccess.
    m_handshakePort = port;
    m_stage = Handshaking;
    m_handshaker->startHandshake(m_environment.handshakeSeed, port);
}

// Runs after the handshaker has reset itself.
void CalendarFetcher::onHandshakeFail()
{
    m_handshakePort = -1;
    ++m_portIndex;
    // Back from Handshaking, or connectToPort would refuse the next port. With two ports, a
    // failure at index 0 tries index 1; the next failure makes the index 2, the list's size, and
    // the stage becomes Idle.
    m_stage = ServiceStarted;
    if (m_portIndex < int(calendarlink::servicePorts.size())) {
        connectToPort(calendarlink::servicePorts[size_t(m_portIndex)]);
        return;
    }
    m_stage = Idle;
    LOL_WARNING << "[CalendarFetcher::connectSignals] Tried all ports and failed to connect to diaryfeed";
}

void CalendarFetcher::onHandshakeSuccess(const QString& apiKey)
{
    // The key, port and stage are stored first, so the calls below find them in place.
    m_apiKey = apiKey;
    m_port = m_handshakePort;
    m_stage = Connected;
    m_connected = true;
    ++m_connection;
    LOL_INFO << "[CalendarService::connectSignals] diaryfeed connected.";
    getCalendarServiceVersion();
    getCalendarDatabaseCount();
    applyCalendarSetting(m_multiAccount);
    startCalendarQuery();
    refreshCalendarEvent();
}

void CalendarFetcher::restartCalendarIfNecessary()
{
    // While a service process still runs, the signal changes nothing and the current connection
    // state is kept.
    if (isServiceRunning())
        return;
    LOL_WARNING << "[CalendarFetcher::restartCalendarIfNecessary] Calendar service is down, restarting...";
    m_connected = false;
    // Back to the first port, and below to a full set of launch retries; without this a restart
    // would continue from the counts of the previous run.
    m_portIndex = 0;
    m_port = -1;
    m_launchAttempts = 0;
    m_stage = Idle;
    m_apiKey.clear();
    // Raised at each successful handshake and each restart, so a number noted before either no
    // longer matches.
    ++m_connection;
    // The handshaker exists here, since connectSignals makes it before connecting the signal that
    // leads to this method.
    m_handshaker->reset();
    launchCalendarService();
}

} // namespace client
