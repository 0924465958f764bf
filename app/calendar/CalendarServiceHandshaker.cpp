/*
 * Runs a two-stage exchange of hashed proofs over "/init", one request at a time. The seed goes
 * out with "syn"; the service must answer with a proof of it, the client replies to that with a
 * proof of its own in "ack", and a second answer closes the chain from which the API key is
 * derived. m_step records which answer is due, and m_busy keeps a second handshake from starting
 * meanwhile. Any failed check emits handshakeFail, which runs reset. init has to come before
 * startHandshake, since it makes the network manager.
 */
#include "calendar/CalendarServiceHandshaker.h"

#include "calendar/CalendarServiceRequest.h"

#include <calendarlink/CalendarLink.h>
#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace client {

namespace {

const QString kSynAck = QStringLiteral("synack");

} // namespace

CalendarServiceHandshaker::CalendarServiceHandshaker(QObject* parent) : QObject(parent)
{
}

void CalendarServiceHandshaker::init()
{
    m_network = calendarservice::makeNetworkManager(this);
    // A direct call on the same thread, so the state is already wiped when emit returns, and
    // another receiver may even have begun a new handshake. Code that emits handshakeFail must
    // therefore leave at once and touch no member afterwards.
    connect(this, &CalendarServiceHandshaker::handshakeFail, this, &CalendarServiceHandshaker::reset);
}

QString CalendarServiceHandshaker::handshakeProof(const QString& value, const QString& label)
{
    return QString::fromStdString(calendarlink::handshakeProof(value.toStdString(), label.toStdString()));
}

void CalendarServiceHandshaker::startHandshake(const QString& seed, int port)
{
    // Returns without a signal, so the caller hears only of the handshake already running.
    if (m_busy) {
        LOL_INFO << "[CalendarServiceHandshaker::startHandshake] another handshake is processing";
        return;
    }
    m_seed = seed;
    m_port = port;
    m_busy = true;
    m_serviceFirstSecret.clear();
    m_serviceFinalSecret.clear();
    m_step = 0;
    LOL_INFO << "[CalendarServiceHandshaker::startHandshake] connect to port";
    sendInitRequest(port, QStringLiteral("syn"));
}

void CalendarServiceHandshaker::reset()
{
    dropPendingReply();
    m_busy = false;
    m_step = 0;
    m_seed.clear();
    m_serviceFirstSecret.clear();
    m_serviceFinalSecret.clear();
}

void CalendarServiceHandshaker::dropPendingReply()
{
    if (QNetworkReply* reply = m_pending) {
        // Cleared before abort, which emits finished at once. With the handler disconnected as
        // well, an abandoned request cannot be taken for a failed handshake; the handler would
        // also have deleted the reply, so that is done here.
        m_pending = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void CalendarServiceHandshaker::sendInitRequest(int port, const QString& stage)
{
    QUrlQuery fields;
    if (stage == QLatin1String("syn")) {
        fields.addQueryItem(QStringLiteral("stage"), stage);
        fields.addQueryItem(QStringLiteral("secret"), m_seed);
        m_step = 1;
    } else if (stage == QLatin1String("ack")) {
        fields.addQueryItem(QStringLiteral("stage"), stage);
        // The first secret has been verified by now; the client answers with a proof of it rather
        // than sending it back.
        fields.addQueryItem(QStringLiteral("secret"),
                            handshakeProof(m_serviceFirstSecret, QLatin1String(calendarlink::kClientAckLabel)));
        m_step = 2;
    } else {
        return;
    }
    if (!m_network)
        return;
    LOL_DEBUG << QStringLiteral("[CalendarServiceHandshaker::sendInitRequest] connect status init: %1").arg(stage);
    dropPendingReply();
    QNetworkReply* reply = calendarservice::post(*m_network, port, QStringLiteral("/init"), fields,
                                                 calendarservice::kHandshakeTimeoutMs);
    m_pending = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // Only the request now pending may move the handshake on.
        if (reply != m_pending)
            return;
        // Cleared before the answer is handled, because a verified first stage sends "ack" from
        // within this handler, and sendInitRequest would otherwise abort this reply as still
        // pending. The body stays readable, since deleteLater acts only once control is back in
        // the event loop.
        m_pending = nullptr;
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            emit handshakeFail();
            return;
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &error);
        if (error.error != QJsonParseError::NoError) {
            emit handshakeFail();
            return;
        }
        handleCalendarServiceHandshakeReply(document);
    });
}

void CalendarServiceHandshaker::handleCalendarServiceHandshakeReply(const QJsonDocument& document)
{
    if (!document.isObject()) {
        LOL_WARNING << "[CalendarServiceHandshaker::handleCalendarServiceHandshakeReply] Invalid reply object";
        emit handshakeFail();
        return;
    }
    const QJsonObject reply = document.object();
    if (!reply.contains(QLatin1String("stage")) || !reply.contains(QLatin1String("secret"))) {
        LOL_WARNING << "[CalendarServiceHandshaker::handleCalendarServiceHandshakeReply] Invalid reply parameters";
        emit handshakeFail();
        return;
    }
    const QString stage = reply.value(QLatin1String("stage")).toString();
    const QString secret = reply.value(QLatin1String("secret")).toString();
    // Both answers carry the same stage word, so m_step decides which secret this is. An answer in
    // step 0 or 3 fails.
    if (m_step == 1 && stage == kSynAck) {
        m_serviceFirstSecret = secret;
        verifyServiceFirstStage();
    } else if (m_step == 2 && stage == kSynAck) {
        m_serviceFinalSecret = secret;
        verifyServiceFinalStage();
    } else {
        LOL_WARNING << "[CalendarServiceHandshaker::handleCalendarServiceHandshakeReply] Invalid status and stage";
        emit handshakeFail();
    }
}

void CalendarServiceHandshaker::verifyServiceFirstStage()
{
    // Only a program that applies the same label to the same seed gets this value. A secret that
    // is not text reads as empty and fails.
    const QString expected = handshakeProof(m_seed, QLatin1String(calendarlink::kServiceSynAckLabel));
    if (m_serviceFirstSecret.isEmpty() || m_serviceFirstSecret != expected) {
        emit handshakeFail();
        return;
    }
    LOL_DEBUG << "[CalendarServiceHandshaker::verifyServiceFirstStage] Connect stage one verified";
    sendInitRequest(m_port, QStringLiteral("ack"));
}

void CalendarServiceHandshaker::verifyServiceFinalStage()
{
    // Recomputes the proof that "ack" carried, then the service's proof of that; the final secret
    // thus depends on both stages, and an answer made for another seed does not match.
    const QString answer = handshakeProof(m_serviceFirstSecret, QLatin1String(calendarlink::kClientAckLabel));
    const QString expected = handshakeProof(answer, QLatin1String(calendarlink::kServiceApiKeyLabel));
    if (m_serviceFinalSecret.isEmpty() || m_serviceFinalSecret != expected) {
        emit handshakeFail();
        return;
    }
    LOL_DEBUG << "[CalendarServiceHandshaker::verifyServiceFinalStage] Connect stage two verified";
    const QString apiKey = handshakeProof(m_serviceFinalSecret, QLatin1String(calendarlink::kApiKeyLabel));
    // State is settled before the signal, so a receiver sees an idle handshaker and may start
    // another handshake from its slot.
    m_step = 3;
    m_busy = false;
    emit handshakeSuccess(apiKey);
}

} // namespace client
