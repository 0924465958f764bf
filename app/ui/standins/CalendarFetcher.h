#pragma once

#include <QAbstractListModel>
#include <QObject>

#include <memory>

namespace client {

// Stand-in of the calendar client until it lands: no service is started, the list stays empty and
// localDBCountReady is never raised. GUI thread.
class CalendarFetcher : public QObject {
    Q_OBJECT
public:
    explicit CalendarFetcher(QObject* parent = nullptr);

    // Keeps the first start only.
    void startFetching(bool multiAccount);
    void setRefreshInterval(int milliseconds) { m_refreshInterval = milliseconds; }
    void applyCalendarSetting(bool multiAccount) { m_multiAccount = multiAccount; }
    void quitCalendarService() { m_started = false; }
    std::shared_ptr<QAbstractListModel> getCalendarListModel() const { return m_model; }
    bool isStarted() const { return m_started; }
    int refreshInterval() const { return m_refreshInterval; }
    bool multiAccount() const { return m_multiAccount; }

signals:
    void localDBCountReady(int localDBCount);

private:
    std::shared_ptr<QAbstractListModel> m_model;
    bool m_started = false;
    bool m_multiAccount = false;
    int m_refreshInterval = 0;
};

} // namespace client
