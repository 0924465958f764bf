#include "tester/Tester.h"

#include "tester/TesterClientCore.h"
#include "tester/TesterPrompts.h"
#include "clock/OneShotTimer.h"
#include "clock/QtTimerSource.h"
#include "eds/DesktopInterface.h"

#include <QFileInfo>

#include <lol/lol.h>

namespace {
// One generator for the process, made on first use with the standard default seed.
std::shared_ptr<std::mt19937> processRandom()
{
    static const std::shared_ptr<std::mt19937> generator = std::make_shared<std::mt19937>();
    return generator;
}
} // namespace

Tester::Tester(std::shared_ptr<TesterClientCore> clientCore, int mode, Environment environment)
    : m_clientCore(std::move(clientCore)),
      m_timers(environment.timers ? std::move(environment.timers) : std::make_shared<client::QtTimerSource>()),
      m_prompts(environment.prompts ? std::move(environment.prompts) : std::make_shared<QtTesterPrompts>()),
      m_random(environment.random ? std::move(environment.random) : processRandom()), m_mode(mode)
{
    if (m_clientCore)
        connect(m_clientCore.get(), SIGNAL(sgStateChanged()), this, SLOT(mpOnConnectionWithBaseUnitChanged()));
    m_stepTimer = m_timers->createTimer();
    m_stepTimer->setCallback([this] { mpOnTimeout(); });
    if (m_mode == 2) {
        m_desktopTimer = m_timers->createTimer();
        m_desktopTimer->setCallback([this] {
            m_desktopTimer->start(kDesktopIntervalMs);
            mpOnDesktopTimeout();
        });
        m_desktopTimer->start(kDesktopIntervalMs);
    }
}

Tester::~Tester() = default;

void Tester::doConnect()
{
    LOL_DEBUG << "###########TESTER########### -> CONNECT";
    m_phase = 1;
    m_clientCore->mpConnectToBaseUnitOverDongle();
}

void Tester::doShare()
{
    LOL_DEBUG << "###########TESTER########### -> SHARE";
    m_phase = 3;
    m_clientCore->mpAddToDisplay(false);
}

void Tester::doDisconnect()
{
    LOL_DEBUG << "###########TESTER########### -> DISCONNECT";
    m_phase = 0;
    m_clientCore->mpSafeDisconnectFromBaseUnit();
}

void Tester::rearm()
{
    m_stepTimer->start(int((*m_random)() % kMaximumPauseMs));
}

void Tester::mpOnConnectionWithBaseUnitChanged()
{
    switch (m_mode) {
    case 1: {
        if (!m_clientCore->mfIsConnected())
            return;
        QString path = m_filePath;
        if (path.isEmpty())
            path = m_prompts->selectFile();
        if (QFileInfo::exists(path))
            m_clientCore->mpDoPerformanceTest(path);
        else
            m_prompts->showFileMissing();
        return;
    }
    case 2:
        m_clientCore->mpAddToDisplay(false);
        return;
    case 0:
        if (m_phase == 1) {
            if (m_clientCore->mfIsConnected() && m_clientCore->mfGetAppState() == 2) {
                ++m_connectedCount;
                m_phase = 2;
                LOL_DEBUG << "###########TESTER########### -> CONNECTED (" << m_connectedCount << ")";
                rearm();
            }
        } else if (m_phase == 2) {
            if (!m_clientCore->mfIsConnected()) {
                doDisconnect();
                rearm();
            }
        }
        return;
    default:
        return;
    }
}

void Tester::mpOnTimeout()
{
    switch (m_phase) {
    case 0:
        doConnect();
        break;
    case 2:
        doShare();
        rearm();
        break;
    case 3:
        doDisconnect();
        rearm();
        break;
    default:
        break;
    }
}

void Tester::mpOnDesktopTimeout()
{
    const EDSDesktopConfiguration configuration = edscommon::desktopinterface::getDesktopConfiguration();
    const int32_t value = configuration.captureMode == 0 ? 1 : 0;
    EDSExtDesktopRequest request;
    request.mode = value;
    request.displayId = value;
    edscommon::desktopinterface::requestExtendedDesktop(request);
}
