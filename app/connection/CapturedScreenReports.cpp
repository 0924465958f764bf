#include "connection/CapturedScreenReports.h"

#include <screen/screen.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

std::function<bool()> CapturedScreenReports::defaultFollowsCast()
{
    return [] { return platform::screen::capturesThroughPortal(); };
}

CapturedScreenReports::CapturedScreenReports(std::function<bool()> followsCast)
    : m_followsCast(std::move(followsCast))
{
}

void CapturedScreenReports::switched(int left, int now)
{
    m_left = left;
    m_now = now;
    m_capture = now;
}

bool CapturedScreenReports::isLoss(int reported, const std::function<int()>& desktopCaptureMode)
{
    if (reported == m_now)
        return false;
    // Told after the switch, of the desktop as it was before: the desktop has moved on since. Once
    // the desktop itself is back on that capture (something else moved it), the report is news.
    if (reported == m_left && desktopCaptureMode() != reported)
        return false;
    if (reported == 0 && m_capture == 0 && m_followsCast())
        return false;
    m_capture = reported;
    m_now = m_left = -1;
    return true;
}

bool CapturedScreenReports::isRemovedScreenGone(const QString& event) const
{
    // Frame events come many times a second: only a screen's loss names a screen.
    if (m_removed.isEmpty() || !event.contains(QLatin1String("\"ScreenID\"")))
        return false;
    const QJsonObject object = QJsonDocument::fromJson(event.toUtf8()).object();
    return object.value(QStringLiteral("type")).toString() == QLatin1String("onSourceLost") &&
           !object.contains(QStringLiteral("Reason")) &&
           m_removed.contains(object.value(QStringLiteral("ScreenID")).toInt());
}
