// The rating prompt: a sharing period of more than ten minutes makes the user eligible, and the
// question comes when the connection ends, at most once in 14 days.
#include "ui/UIController.h"

#include "settings/ApplicationSettings.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
constexpr qint64 kEligibleSharingMs = 600000;
} // namespace

void UIController::updateRatingEligibility()
{
    if (m_ratingEligible || m_ratingTimerStart < 0)
        return;
    m_ratingEligible = m_environment.monotonicMs() - m_ratingTimerStart > kEligibleSharingMs;
    m_ratingTimerStart = -1;
}

bool UIController::isRatingDue(int days)
{
    ApplicationSettings* s = settings();
    if (!s)
        return false;
    const QDate today = m_environment.today();
    const QString stored = s->getLastRatingDate();
    if (!stored.isEmpty()) {
        const QDate last = QDate::fromString(stored, kDateFormat);
        if (last.isValid() && today < last.addDays(days))
            return false;
    }
    s->setLastRatingDate(today.toString(kDateFormat));
    return true;
}

bool UIController::checkIfAskUserRating() { return m_ratingEligible && isRatingDue(14); }

void UIController::setUserRating(int stars)
{
    LOL_INFO << "[UIController::setUserRating] " << stars;
    if (ApplicationSettings* s = settings())
        s->setUserRating(QString::number(stars));
}
