/*
 * Finds a PipeWire node's id by its node.name in the JSON that pw-dump prints. The first match
 * wins, and 0 means none was found, which includes output that does not parse, since that yields
 * an empty array.
 */
#include "testsupport/PipeWireNodes.h"

#include "testsupport/Process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace testsupport {

uint32_t pipeWireNodeNamed(const QString& name)
{
    const auto dump = runProcess("pw-dump", {}, "", 20000);
    const QJsonArray objects = QJsonDocument::fromJson(QByteArray::fromStdString(dump.output)).array();
    for (const QJsonValue& object : objects) {
        const QJsonObject props = object[QStringLiteral("info")][QStringLiteral("props")].toObject();
        if (object[QStringLiteral("type")].toString() == QStringLiteral("PipeWire:Interface:Node") &&
            props[QStringLiteral("node.name")].toString() == name)
            return static_cast<uint32_t>(object[QStringLiteral("id")].toInt());
    }
    return 0;
}

} // namespace testsupport
