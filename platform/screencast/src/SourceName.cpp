#include "screencast/SourceName.h"

#include <QRegularExpression>

namespace platform::screencast {
namespace {

// Words joined by '-', '_', '.' or ':' and nothing else: how producers name their streams for
// themselves (a person's title has spaces, or is one word).
bool isIdentifier(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9]+([-_.:][A-Za-z0-9]+)+$"));
    return identifier.match(name).hasMatch();
}

} // namespace

QString nameOfSource(const NodeDescription& node, bool window, QSize size)
{
    for (const QString& given : {node.mediaTitle, node.description, node.mediaName}) {
        const QString candidate = given.simplified();
        if (!candidate.isEmpty() && !isIdentifier(candidate))
            return candidate;
    }
    if (window && size.width() > 0 && size.height() > 0)
        return QStringLiteral("%1 \u00d7 %2").arg(size.width()).arg(size.height());
    return {};
}

} // namespace platform::screencast
