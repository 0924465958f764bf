#include "ui/SharingHistory.h"

#include <QStringList>

#include <algorithm>

namespace client {

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
}

void SharingHistory::load(const QString& text)
{
    const QDate today = currentDate();
    QStringList kept;
    for (const QString& part : text.split(QLatin1Char(','), Qt::KeepEmptyParts)) {
        const QStringList fields = part.split(QLatin1Char('/'), Qt::KeepEmptyParts);
        if (fields.size() != 2)
            continue;
        const QDate date = QDate::fromString(fields.first(), kDateFormat);
        if (!date.isValid() || fields.last().toInt() == 0)
            continue;
        if (date.addDays(m_limit) <= today) // expired
            continue;
        kept << part;
    }
    std::sort(kept.begin(), kept.end());
    for (const QString& part : qAsConst(kept)) {
        const QStringList fields = part.split(QLatin1Char('/'));
        m_entries.push_back({QDate::fromString(fields.first(), kDateFormat), fields.last().toInt()});
    }
}

void SharingHistory::record()
{
    if (m_limit < 1)
        return;
    const QDate today = currentDate();
    if (!m_entries.empty() && m_entries.back().date == today) {
        ++m_entries.back().count;
        return;
    }
    m_entries.push_back({today, 1});
    if (int(m_entries.size()) > m_limit)
        m_entries.pop_front();
}

QString SharingHistory::serialize() const
{
    QStringList parts;
    for (const Entry& entry : m_entries)
        parts << entry.date.toString(kDateFormat) + QLatin1Char('/') + QString::number(entry.count);
    return parts.join(QLatin1Char(','));
}

} // namespace client
