/*
 * Writes and reads the small JSON text that names a source. Descriptors with an id are put
 * together by hand to keep the digits exact, the others go through QJsonDocument, and
 * parseSourceJson reads either form.
 */
#include "content_source/SourceDescriptor.h"

#include "content_source/DisplayHelper.h"
#include "content_source/ShareWindowInfo.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace content_source {
namespace {

// QJsonDocument writes numbers through double; ids beyond 2^53 are written as exact digits here.
QByteArray compactWithId(const char* type, int64_t id)
{
    // Nothing is escaped, so type must be a plain literal. The key order is part of the text:
    // sourceID comes before sourceType.
    return QByteArray("{\"sourceID\":") + QByteArray::number(static_cast<qlonglong>(id)) + ",\"sourceType\":\""
        + type + "\"}";
}

} // namespace

QByteArray defaultDesktopSourceJson()
{
    QJsonObject object;
    object.insert(QStringLiteral("sourceType"), QStringLiteral("Desktop"));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray makeInitSourceJson()
{
    QJsonObject object;
    object.insert(QStringLiteral("sourceType"), QStringLiteral("Init"));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray makeWindowSourceJson(int64_t windowId)
{
    return compactWithId("Window", windowId);
}

QByteArray makeWindowSourceJson(const ShareWindowInfo& info)
{
    return makeWindowSourceJson(info.windowId);
}

QByteArray makeDesktopSourceJson()
{
    return compactWithId("Desktop", helper::getPrimaryScreenId());
}

SourceDescriptor parseSourceJson(const QByteArray& json)
{
    SourceDescriptor out;
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isObject())
        return out;
    // Means only that the text was a JSON object. A missing or non-string sourceType stays empty,
    // and a missing or unusable id leaves hasSourceId false.
    out.valid = true;
    const QJsonObject object = doc.object();
    out.sourceType = object.value(QStringLiteral("sourceType")).toString().toUtf8();
    const QJsonValue id = object.value(QStringLiteral("sourceID"));
    if (id.isDouble()) {
        const double d = id.toDouble();
        // Fractions such as 12.5 are refused, and the bound stays just under 2^63 (about 9.22e18)
        // because casting a larger double to int64_t is undefined.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18) {
            out.hasSourceId = true;
            out.sourceId = static_cast<int64_t>(d);
        }
    } else if (id.isString()) {
        bool ok = false;
        const qlonglong v = id.toString().toLongLong(&ok);
        // The whole string must be a number in range: "42" gives 42, "42a" gives no id.
        if (ok) {
            out.hasSourceId = true;
            out.sourceId = v;
        }
    }
    return out;
}

} // namespace content_source
