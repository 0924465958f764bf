#include "ui/standins/CalendarFetcher.h"

namespace client {

namespace {
// No meetings: rows and roles of the calendar list come with the calendar client.
class EmptyCalendarListModel : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& = QModelIndex()) const override { return 0; }
    QVariant data(const QModelIndex&, int) const override { return QVariant(); }
};
} // namespace

CalendarFetcher::CalendarFetcher(QObject* parent) : QObject(parent), m_model(std::make_shared<EmptyCalendarListModel>())
{
}

void CalendarFetcher::startFetching(bool multiAccount)
{
    if (m_started)
        return;
    m_started = true;
    m_multiAccount = multiAccount;
}

} // namespace client
