// Usage events of the view: sent only when the user allows them (never in test mode) and when the
// deployment names an endpoint; without one nothing leaves the machine. The analytics key and the
// user's region travel with each event; nothing else about the user does.
#include "ui/UIController.h"

#include "core/IClientCore.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// https anywhere; plain http only to this machine.
bool isAllowedEndpoint(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    const QHostAddress address(url.host());
    const bool loopback = url.host() == QLatin1String("localhost") || (!address.isNull() && address.isLoopback());
    return url.scheme() == QLatin1String("http") && loopback;
}

} // namespace

bool UIController::sendTrackEvent(const QString& eventName, const QVariantMap& properties)
{
    if (!shouldSendTrackEvent())
        return false;
    const QUrl endpoint(m_environment.deploymentValue(QStringLiteral("UsageEventsEndpoint")).trimmed());
    if (endpoint.isEmpty())
        return false;
    if (!isAllowedEndpoint(endpoint)) {
        LOL_WARNING << "[UIController::sendTrackEvent] The usage-events endpoint is not allowed; nothing is sent.";
        return false;
    }
    QJsonObject event{{QStringLiteral("event_type"), eventName},
                      {QStringLiteral("device_id"), getDeviceID()},
                      {QStringLiteral("region"), getGeoInfo()},
                      {QStringLiteral("time"), QDateTime::currentMSecsSinceEpoch()},
                      {QStringLiteral("event_properties"), QJsonObject::fromVariantMap(properties)}};
    const QJsonObject body{{QStringLiteral("api_key"), m_environment.deploymentValue(QStringLiteral("AmplitudeAPIKey"))},
                           {QStringLiteral("events"), QJsonArray{event}}};
    if (!m_installerNetwork)
        m_installerNetwork = new QNetworkAccessManager(this);
    QNetworkRequest request(endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(30000);
    QNetworkReply* reply = m_installerNetwork->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    connect(reply, &QNetworkReply::finished, reply, [reply, eventName] {
        if (reply->error() != QNetworkReply::NoError)
            LOL_WARNING << "[UIController::sendTrackEvent] " << eventName << " was not delivered: " << reply->errorString();
        reply->deleteLater();
    });
    return true;
}
