/*
 * Two repeating timers do the work between mpStart and mpStop: one sends the alive message, the
 * other measures how long the stream has been silent. Any received message ends the silence,
 * whatever its text. The slots do nothing while m_running is false, so a late tick or message
 * after mpStop has no effect.
 */
#include "connection/EDSConnectionChecker.h"

#include "eds/EDSMessageStream.h"

#include <lol/lol.h>

#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace {
EDSConnectionChecker::Clock monotonicClock()
{
    // The returned function shares ownership of the timer, so it lives as long as any copy of the
    // clock.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}
} // namespace

EDSConnectionChecker::EDSConnectionChecker(EDSMessageStream* stream, Clock clock)
    : m_stream(stream), m_clock(clock ? std::move(clock) : monotonicClock()), m_checkTimer(new QTimer(this)),
      m_sendTimer(new QTimer(this))
{
    m_lastMessageAt = m_clock();
    if (m_stream)
        connect(m_stream, &EDSMessageStream::sgMessageReceived, this, &EDSConnectionChecker::mpOnMessageReceived);
    connect(m_checkTimer, &QTimer::timeout, this, &EDSConnectionChecker::mpCheckIfConnectionIsAlive);
    connect(m_sendTimer, &QTimer::timeout, this, &EDSConnectionChecker::mpSendAliveMessage);
    m_checkTimer->setInterval(int(m_checkInterval));
    m_sendTimer->setInterval(int(m_sendInterval));
}

EDSConnectionChecker::~EDSConnectionChecker() = default;

void EDSConnectionChecker::init(unsigned sendIntervalMs, unsigned checkIntervalMs, unsigned timeoutMs)
{
    m_sendInterval = sendIntervalMs;
    m_checkInterval = checkIntervalMs;
    m_timeout = timeoutMs;
    m_sendTimer->setInterval(int(sendIntervalMs));
    m_checkTimer->setInterval(int(checkIntervalMs));
}

void EDSConnectionChecker::mpStart()
{
    if (m_running)
        return;
    m_running = true;
    // Silence counts from the start; otherwise the time spent stopped would count too, and the
    // first check could report a loss.
    m_lastMessageAt = m_clock();
    if (m_stream)
        m_stream->mpStartListening(false);
    m_checkTimer->start();
    m_sendTimer->start();
}

void EDSConnectionChecker::mpStop()
{
    LOL_DEBUG << "[EDSConnectionChecker::mpStop]";
    if (!m_running)
        return;
    m_running = false;
    if (m_stream)
        m_stream->mpStopListening();
    m_checkTimer->stop();
    m_sendTimer->stop();
}

void EDSConnectionChecker::mpGetParameters(qint64* sendIntervalMs, qint64* checkIntervalMs, qint64* timeoutMs) const
{
    if (sendIntervalMs)
        *sendIntervalMs = m_sendInterval;
    if (checkIntervalMs)
        *checkIntervalMs = m_checkInterval;
    if (timeoutMs)
        *timeoutMs = m_timeout;
}

void EDSConnectionChecker::mpOnMessageReceived(QString)
{
    if (m_running)
        m_lastMessageAt = m_clock();
}

void EDSConnectionChecker::mpCheckIfConnectionIsAlive()
{
    if (!m_running)
        return;
    const qint64 silence = m_clock() - m_lastMessageAt;
    // Strictly more than the time-out: with 4000 ms and checks each 1000 ms, a silence of 4000
    // still passes and the check at 5000 reports the loss.
    if (silence <= m_timeout)
        return;
    if (m_stream)
        m_stream->mpLogStatus();
    LOL_DEBUG << "Connection broken due to lack of alive messages. Last message was received " << silence
              << " msecs ago.";
    emit sgConnectionLost(uint(silence));
}

void EDSConnectionChecker::mpSendAliveMessage()
{
    if (m_running && m_stream)
        m_stream->mpSendMessage(QStringLiteral("<Alive/>"));
}
