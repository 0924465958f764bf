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

QString nameOfSource(const NodeDescription& node)
{
    // A title is what the person sees on the window, whatever its form ("report.pdf").
    const QString title = node.mediaTitle.simplified();
    if (!title.isEmpty())
        return title;
    for (const QString& given : {node.description, node.mediaName}) {
        const QString candidate = given.simplified();
        if (!candidate.isEmpty() && !isIdentifier(candidate))
            return candidate;
    }
    return {};
}

} // namespace platform::screencast
