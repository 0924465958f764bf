/*
 * Builds the HTTP requests to the local calendar service and turns a finished reply into JSON,
 * with network failures put in the same form as the service's own errors.
 */
#include "calendar/CalendarServiceRequest.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace client::calendarservice {

QNetworkAccessManager* makeNetworkManager(QObject* parent)
{
    auto* network = new QNetworkAccessManager(parent);
    network->setProxy(QNetworkProxy::NoProxy);
    return network;
}

QNetworkReply* post(QNetworkAccessManager& network, int port, const QString& path, const QUrlQuery& fields, int timeoutMs)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port);
    url.setPath(path);
    url.setQuery(fields);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(timeoutMs);
    return network.post(request, QByteArray());
}

// Call once per finished reply, as readAll consumes the body. A refused connection gives {"error":
// 1}; a body that is not JSON gives a null document, whose object() is empty.
QJsonDocument replyToJson(QNetworkReply& reply)
{
    if (reply.error() == QNetworkReply::NoError)
        return QJsonDocument::fromJson(reply.readAll());
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), int(reply.error())}});
}

} // namespace client::calendarservice
