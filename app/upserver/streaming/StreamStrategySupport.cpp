#include "upserver/streaming/StreamStrategySupport.h"

#include "upserver/streaming/StreamCompositor.h"
#include "upserver/streaming/StreamsSession.h"

#include <lol/lol.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

namespace upserver::strategy {

void parseSource(const QString& sourceInfo, int& type, int64_t& id)
{
    const QJsonObject object = QJsonDocument::fromJson(sourceInfo.toUtf8()).object();
    const QString sourceType = object.value(QStringLiteral("sourceType")).toString();
    type = sourceType == QLatin1String("Window") ? 2 : sourceType == QLatin1String("Desktop") ? 1 : 0;
    bool ok = false;
    id = object.value(QStringLiteral("sourceID")).toVariant().toLongLong(&ok);
    if (!ok)
        id = 0;
}

QString screenDescriptor(int32_t screenId)
{
    const QJsonObject object{{"sourceType", "Desktop"}, {"sourceID", screenId}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString nullSourceDescriptor()
{
    return QStringLiteral("{\"sourceID\":\"0\",\"sourceType\":\"Null\"}");
}

QString hostOf(const QString& address)
{
    const int colon = address.indexOf(QLatin1Char(':'));
    return colon < 0 ? address : address.left(colon);
}

bool findUltrawide(const std::vector<QSize>& displays, QSize& found)
{
    for (const QSize& display : displays) {
        const unsigned width = unsigned(display.width());
        const unsigned height = unsigned(display.height());
        if (width == 0)
            continue;
        if (double(height) / double(width) <= 0.43) {
            found = display;
            return true;
        }
    }
    return false;
}

void addDisplayUser(int& users, StreamCompositor* compositor, StreamsSession* server, bool only, const char* owner)
{
    if (++users > 1)
        return;
    LOL_DEBUG << "[" << owner << "::addToBaseUnitDisplay]";
    if (!compositor) {
        LOL_WARNING << "[" << owner << "::addToBaseUnitDisplay] CompositorHandler is not ready yet";
        emit server->sgIsNotOnDisplay(upserver::Content, unifiedprotocol::ErrorCodes(1000));
        emit server->sgIsNotOnDisplay(upserver::TalkingHeads, unifiedprotocol::ErrorCodes(1000));
        return;
    }
    compositor->addToDisplay(upserver::Content, only);
    compositor->startNegotiation(upserver::Content);
}

void removeDisplayUser(int& users, StreamCompositor* compositor, const char* owner)
{
    if (users-- != 1)
        return;
    LOL_DEBUG << "[" << owner << "::removeFromBaseUnitDisplay]";
    if (compositor)
        compositor->removeFromDisplay(upserver::Content);
}

} // namespace upserver::strategy
