#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The JSON text of messages forwarded to an older receiver, which receives it byte for byte:
// "{ " members ", " " }" with members as "key" : value in ascending key order, "[ " items " ]",
// strings with \\ \" \b \f \n \r \t escaped and every other control character as \u00XX, whole
// numbers in decimal, floating-point numbers with up to 20 significant digits (".0" added when the
// text has neither "." nor "e").
QString reflexiaJsonText(const QVariant& value);

// Reads a receiver's JSON object (RFC 8259) into a map of its members; text that does not parse,
// or is no object, gives an empty map.
QVariantMap reflexiaJsonObject(const QByteArray& text);
