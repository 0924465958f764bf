// The fetcher's requests to the connected service and what it does with the replies.
#include "calendar/CalendarFetcher.h"

#include "calendar/CalendarListModel.h"
#include "calendar/CalendarServiceRequest.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QUrlQuery>

#include <cmath>

namespace client {

namespace {

// Name of the dynamic property that send writes on a reply and isCurrent reads back; a reply
// without it would read as connection 0.
const char* const kConnectionProperty = "calendarConnection";

// Empty text stands both for a missing value and for one of another JSON type, so a count sent as
// the number 7 instead of "7" reads as empty.
QString textOf(const QJsonObject& object, const char* name)
{
    const QJsonValue value = object.value(QLatin1String(name));
    return value.isString() ? value.toString() : QString();
}

// Milliseconds since 1970 (UTC) sent as decimal text, as a local date-time; 0 when missing or not
// a decimal number.
QDateTime timeOf(const QJsonObject& object, const char* name)
{
    bool ok = false;
    qint64 ms = textOf(object, name).toLongLong(&ok);
    if (!ok)
        ms = 0;
    // Local time, because the list model takes the hour and minute for its clock texts from this
    // value as they are.
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

QUrlQuery keyed(const QString& apiKey)
{
    QUrlQuery fields;
    fields.addQueryItem(QStringLiteral("clientkey"), apiKey);
    return fields;
}

} // namespace

bool CalendarFetcher::canSend() const
{
    return m_connected && m_stage == Connected && m_network;
}

// The caller makes sure beforehand that m_network exists and m_port is set, through canSend or a
// check of its own. The reply deletes itself once finished, but deleteLater waits for the event
// loop, so a handler connected to finished after this one can still read the body. A caller with
// no use for the answer may ignore the returned pointer.
QNetworkReply* CalendarFetcher::send(const QString& path, const QUrlQuery& fields)
{
    QNetworkReply* reply = calendarservice::post(*m_network, m_port, path, fields, calendarservice::kRequestTimeoutMs);
    reply->setProperty(kConnectionProperty, QVariant::fromValue<qulonglong>(m_connection));
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    return reply;
}

// A request sent on connection 4 keeps the 4; once quitCalendarService has raised the counter to
// 5, its reply no longer matches.
bool CalendarFetcher::isCurrent(QNetworkReply* reply) const
{
    return reply->property(kConnectionProperty).toULongLong() == m_connection;
}

void CalendarFetcher::getCalendarServiceVersion()
{
    if (!canSend())
        return;
    LOL_INFO << "[CalendarFetcher::getCalendarServiceVersion] Query diaryfeed version...";
    QNetworkReply* reply = send(QStringLiteral("/version"), QUrlQuery());
    connect(reply, &QNetworkReply::finished, this, [reply] {
        const QJsonObject answer = calendarservice::replyToJson(*reply).object();
        if (answer.contains(QLatin1String("version")))
            LOL_INFO << QStringLiteral("[CalendarFetcher::getCalendarServiceVersion] Diaryfeed version: %1")
                            .arg(answer.value(QLatin1String("version")).toString());
        else
            LOL_WARNING << "[CalendarFetcher::getCalendarServiceVersion] Invalid version data returned...";
    });
}

void CalendarFetcher::getCalendarDatabaseCount()
{
    if (!canSend())
        return;
    LOL_INFO << "[CalendarFetcher::getCalendarDatabaseCount] Start query local database count...";
    QNetworkReply* reply = send(QStringLiteral("/dbCount"), keyed(m_apiKey));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        const QJsonObject answer = calendarservice::replyToJson(*reply).object();
        if (!answer.contains(QLatin1String("dbcount")))
            return;
        // The text "3" gives 3; text that is no int, or a value that is not text, gives 0 and is
        // still reported. A reply without the field, which includes a network error, has already
        // returned without a signal.
        bool ok = false;
        int count = textOf(answer, "dbcount").toInt(&ok);
        if (!ok)
            count = 0;
        LOL_INFO << "[CalendarFetcher::getCalendarDatabaseCount] Local database count: " << count;
        emit localDBCountReady(count);
    });
}

void CalendarFetcher::applyCalendarSetting(bool multiAccount)
{
    if (!canSend())
        return;
    m_multiAccount = multiAccount;
    LOL_INFO << "[CalendarFetcher::applyCalendarSetting] Set Multi account attribute: " << (multiAccount ? 1 : 0);
    QUrlQuery fields = keyed(m_apiKey);
    fields.addQueryItem(QStringLiteral("multiacc"), multiAccount ? QStringLiteral("true") : QStringLiteral("false"));
    // The forced refresh waits for this reply: requests sent side by side may reach the service in
    // either order, and the query has to follow the new attribute.
    QNetworkReply* reply = send(QStringLiteral("/setattrs"), fields);
    connect(reply, &QNetworkReply::finished, this, [this] {
        // Whatever the answer, with the key and port of this moment; without a port (the
        // connection was given up meanwhile) there is nobody to ask.
        if (m_port < 0 || !m_network)
            return;
        LOL_INFO << "[CalendarFetcher::applyCalendarSetting] Force to refresh calendar once";
        send(QStringLiteral("/forceRefresh"), keyed(m_apiKey));
    });
}

void CalendarFetcher::startCalendarQuery()
{
    if (!canSend())
        return;
    LOL_INFO << "[CalendarFetcher::startCalendarQuery] Start diaryfeed query cycle...";
    send(QStringLiteral("/start"), QUrlQuery());
}

// The reply handler needs both of its checks. After a quit the stage is Idle, which is enough to
// drop a late answer; after a reconnect the stage is Connected again, and only the connection
// number tells the old answer from a new one.
void CalendarFetcher::refreshCalendarEvent()
{
    if (!canSend())
        return;
    QNetworkReply* reply = send(QStringLiteral("/calendar"), keyed(m_apiKey));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // After a quit or a restart the answer belongs to a connection that is gone.
        if (m_stage == Connected && isCurrent(reply))
            parseCalendarData(calendarservice::replyToJson(*reply));
    });
}

void CalendarFetcher::quitCalendarService()
{
    if (!canSend())
        return;
    LOL_INFO << "[CalendarFetcher::quitCalendarService] Start to quit diaryfeed...";
    // Goes out first, since it needs the port, the key and the connection number that the lines
    // below clear or change. Raising the counter makes replies still under way stale for
    // isCurrent.
    send(QStringLiteral("/quit"), keyed(m_apiKey));
    m_stage = Idle;
    m_portIndex = 0;
    m_handshakePort = -1;
    m_port = -1;
    m_apiKey.clear();
    ++m_connection;
}

void CalendarFetcher::parseCalendarData(const QJsonDocument& document)
{
    if (!document.isObject())
        return;
    const QJsonObject answer = document.object();
    const QJsonValue error = answer.value(QLatin1String("error"));
    // Errors named by the service and network errors from replyToJson share this field. A whole
    // number other than 0 counts: 3 reports the service as down, while 0 and 2.5 go on to the
    // check for a list.
    if (error.isDouble() && std::floor(error.toDouble()) == error.toDouble() && error.toDouble() != 0) {
        LOL_WARNING << "[CalendarFetcher::parseCalendarData] Rest server reply error code: "
                    << static_cast<long long>(error.toDouble());
        emit calendarServiceDown();
        return;
    }
    const QJsonValue calendars = answer.value(QLatin1String("calendars"));
    // An empty array passes this check and empties the list, unlike a reply without one.
    if (!calendars.isArray())
        return; // a refusal ({"status": "error"}) or no meeting: the list stays
    auto items = std::make_shared<std::vector<CalendarListModel::Item>>();
    for (const QJsonValue& element : calendars.toArray()) {
        // One malformed element, such as a bare 42, costs only itself; the meetings around it are
        // kept.
        if (!element.isObject())
            continue;
        const QJsonObject meeting = element.toObject();
        CalendarListModel::Item item;
        item.subject = textOf(meeting, "subject");
        item.meetingRoomName = textOf(meeting, "location");
        item.onlineLink = textOf(meeting, "onlinelink");
        item.onlineLinkSource = textOf(meeting, "onlinelinksrc");
        // A missing or unreadable start becomes 1970-01-01 00:00 UTC, so such a meeting sorts
        // ahead of present-day ones.
        item.startDate = timeOf(meeting, "starttimeUTCinMS");
        item.endDate = timeOf(meeting, "endtimeUTCinMS");
        // Follows from the text, so a link sent as something other than text counts as none, and
        // the model then hides its source too.
        item.hasOnlineLink = !item.onlineLink.isEmpty();
        items->push_back(std::move(item));
    }
    m_model->setItems(std::move(items));
}

} // namespace client
