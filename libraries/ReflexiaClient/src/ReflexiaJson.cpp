/*
 * Turns a QVariant tree into JSON text and parses JSON text back into a map. Writing is done by
 * hand, recursing through maps and lists and choosing each value's form from its stored type,
 * which fixes spacing, key order and number format. Reading is left to Qt's parser. The functions
 * keep no state between calls.
 */
#include "ReflexiaJson.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '"': out += QStringLiteral("\\\""); break;
        case '\b': out += QStringLiteral("\\b"); break;
        case '\f': out += QStringLiteral("\\f"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            // A raw control character is no valid JSON: the receiver's reader would refuse it.
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

} // namespace

QString reflexiaJsonText(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap(); // QMap: ascending keys
        QStringList members;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            members << quoted(it.key()) + QStringLiteral(" : ") + reflexiaJsonText(it.value());
        // An empty map gives two spaces between the braces, since both delimiters bring their own.
        return QStringLiteral("{ ") + members.join(QStringLiteral(", ")) + QStringLiteral(" }");
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QStringList items;
        for (const QVariant& item : value.toList())
            items << reflexiaJsonText(item);
        return QStringLiteral("[ ") + items.join(QStringLiteral(", ")) + QStringLiteral(" ]");
    }
    case QMetaType::QString:
        return quoted(value.toString());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return QString::number(value.toLongLong());
    // Kept apart from the signed types, so that values above the signed 64-bit maximum do not turn
    // negative.
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        // The number 2.0 prints as "2" and gets ".0", so it still reads as floating point; 0.5
        // stays as it is.
        QString text = QString::number(value.toDouble(), 'g', 20);
        if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
            text += QStringLiteral(".0");
        return text;
    }
    default:
        // A null QString does not reach this branch: its type matches above, and it is written as
        // an empty string, not null.
        if (value.isNull() || !value.isValid())
            return QStringLiteral("null");
        return quoted(value.toString());
    }
}

QVariantMap reflexiaJsonObject(const QByteArray& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // The result for "{}" is the same empty map, so a caller cannot tell a failure from an empty
    // object.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return QVariantMap();
    return document.object().toVariantMap();
}
