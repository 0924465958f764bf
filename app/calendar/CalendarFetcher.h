#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QJsonDocument;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class QUrlQuery;

namespace client {

class CalendarListModel;
class CalendarServiceHandshaker;

// The meetings of the day from the user's Outlook calendar, or on Linux from the desktop's calendar
// store, through the separate calendar service: starts the service build that matches Outlook's
// bitness, or the 64-bit build for the store (passing the client's process id), finds
// it on its port list by the handshake, queries its version and database count, sends the
// multi-account attribute, starts its query loop, fetches the meetings at the refresh interval into
// the list model, relaunches the service when it has gone, and tells it to quit.
//
// GUI thread: timers, network replies and the handshaker's signals arrive through the event loop.
// The handshake seed and the API key travel only in request URLs, never in the log.
class CalendarFetcher : public QObject {
    Q_OBJECT
public:
    enum ConnectionStage { Idle = 0, ServiceStarted = 1, Handshaking = 2, Connected = 3 };
    Q_ENUM(ConnectionStage)

    // Where the fetcher finds the service, what it proves itself with, and its pauses.
    struct Environment {
        QString applicationFolder; // the folder of the client's executable; the service sits above it
        QString handshakeSeed;
        int processCheckDelayMs = 1000; // launch to the first look for the service process
        int connectDelayMs = 5000;      // service process seen to the first port
        // Whether the desktop's calendar store is on the session bus: on Linux it stands in for
        // Outlook, and the 64-bit service reads it. Unset: no store.
        std::function<bool()> calendarStoreOnSessionBus;

        // The client's folder, the seed from the user setting "CalendarHandshakeSeed" (the
        // shared default when unset or when it holds characters a URL query would change), and
        // the session bus's answer about the calendar store.
        static Environment fromSystem();
    };

    explicit CalendarFetcher(QObject* parent = nullptr);
    CalendarFetcher(Environment environment, QObject* parent);
    ~CalendarFetcher() override;

    // Launches the service and connects to it; nothing while connected.
    void startCalendarService(bool multiAccount);
    // Restarts the periodic meeting refresh (after startCalendarService).
    void setRefreshInterval(int milliseconds);
    // Sends the multi-account attribute (when connected), then asks for one query at once.
    void applyCalendarSetting(bool multiAccount);
    // Asks the service to end (when connected) and forgets the connection.
    void quitCalendarService();
    std::shared_ptr<CalendarListModel> getCalendarListModel() const { return m_model; }

    ConnectionStage stage() const { return m_stage; }
    bool isConnected() const { return m_connected; }
    int port() const { return m_port; }

public slots:
    void refreshCalendarEvent();
    void startToConnectCalendarService();
    void onCalendarServiceStarted();

signals:
    void calendarServiceDown();
    void localDBCountReady(int localDBCount);

private:
    void connectSignals();
    void launchCalendarService();
    QString serviceBuildName() const;
    bool launchCalendarServiceImpl(const QString& folder);
    void launchLatestCalendarService();
    void onCalendarServiceLaunchFailed();
    bool isServiceRunning() const;
    void connectToPort(int port);
    void onHandshakeSuccess(const QString& apiKey);
    void onHandshakeFail();
    void restartCalendarIfNecessary();

    // Requests on the current connection; they and their replies belong to it.
    bool canSend() const;
    QNetworkReply* send(const QString& path, const QUrlQuery& fields);
    bool isCurrent(QNetworkReply* reply) const;
    void getCalendarServiceVersion();
    void getCalendarDatabaseCount();
    void startCalendarQuery();
    void parseCalendarData(const QJsonDocument& document);

    const Environment m_environment;
    std::shared_ptr<CalendarListModel> m_model;
    CalendarServiceHandshaker* m_handshaker = nullptr; // child, made once
    QTimer* m_refreshTimer = nullptr;                   // child, made once
    QNetworkAccessManager* m_network = nullptr;         // child, made once
    bool m_connected = false;
    int m_portIndex = 0;
    int m_port = -1;
    int m_handshakePort = -1;
    int m_launchAttempts = 0;
    bool m_multiAccount = false;
    QString m_apiKey;
    ConnectionStage m_stage = Idle;
    // Counts connections: a reply that belongs to an earlier one is dropped.
    std::uint64_t m_connection = 0;
};

} // namespace client
