#pragma once

#include <QDate>
#include <QString>

#include <deque>
#include <functional>

namespace client {

// How many times the user started sharing on each of the last few days, kept across runs as one
// text ("yyyy-MM-dd/<count>" entries joined by ","; oldest first). Recording is off until
// setLimit gives a positive number of days. GUI thread only.
class SharingHistory {
public:
    struct Entry {
        QDate date;
        int count = 0; // never 0 for a stored entry
    };

    // `today` replaces the local clock's date when given.
    explicit SharingHistory(std::function<QDate()> today = {}) : m_today(std::move(today)) {}
    virtual ~SharingHistory() = default;

    void setLimit(int days) { m_limit = days; }
    int limit() const { return m_limit; }
    void clear() { m_entries.clear(); }
    // Appends the well-formed, unexpired parts of a stored text in date order; does not clear.
    void load(const QString& text);
    // One share today; the oldest day goes once more than `limit` days are kept.
    void record();
    QString serialize() const;
    int size() const { return int(m_entries.size()); }
    const std::deque<Entry>& entries() const { return m_entries; }

protected:
    // Today in local time; every date rule of the class reads it.
    virtual QDate currentDate() const { return m_today ? m_today() : QDate::currentDate(); }

private:
    std::function<QDate()> m_today;
    int m_limit = 0;
    std::deque<Entry> m_entries;
};

} // namespace client
