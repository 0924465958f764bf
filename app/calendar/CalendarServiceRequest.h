#pragma once

#include <QJsonDocument>
#include <QString>
#include <QUrlQuery>

class QNetworkAccessManager;
class QNetworkReply;

namespace client::calendarservice {

// Time limits of requests to the calendar service: a program that took a port, accepts and never
// answers must not stop the port walk, and unanswered requests must not pile up.
constexpr int kHandshakeTimeoutMs = 3000;
constexpr int kRequestTimeoutMs = 10000;

// A network manager for the calendar service: never through a proxy, since handshake texts and the
// key travel in the URLs.
QNetworkAccessManager* makeNetworkManager(QObject* parent);

// Every request to the service in one form: POST to 127.0.0.1:port at the path, the fields in the
// URL's query in the order given, an empty body, Content-Type "application/x-www-form-urlencoded".
// An expired time limit ends the reply with a network error.
QNetworkReply* post(QNetworkAccessManager& network, int port, const QString& path, const QUrlQuery& fields, int timeoutMs);

// The reply's body as JSON when it finished without a network error; otherwise {"error": code}
// with the network error's number.
QJsonDocument replyToJson(QNetworkReply& reply);

} // namespace client::calendarservice
