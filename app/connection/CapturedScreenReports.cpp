#include "connection/CapturedScreenReports.h"

void CapturedScreenReports::switched(int left, int now)
{
    m_left = left;
    m_now = now;
}

bool CapturedScreenReports::isLoss(int reported, const std::function<int()>& desktopCaptureMode)
{
    if (reported == m_now)
        return false;
    // Told after the switch, of the desktop as it was before: the desktop has moved on since. Once
    // the desktop itself is back on that capture (something else moved it), the report is news.
    if (reported == m_left && desktopCaptureMode() != reported)
        return false;
    m_now = m_left = -1;
    return true;
}
