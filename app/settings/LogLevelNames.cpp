/*
 * Looks the lower-cased name up in a table built once, on the first call. Several names share a
 * level, so a level cannot be turned back into one name.
 */
#include "settings/LogLevelNames.h"

#include <QHash>

namespace edscommon {

bool logLevelFromName(const QString& name, int& level)
{
    static const QHash<QString, int> levels = {
        {"develop", 9}, {"status", 9},   {"test", 8},  {"diag", 8},     {"debug", 7},
        {"info", 6},    {"notice", 5},   {"warn", 4},  {"error", 3},    {"critical", 2},
        {"alert", 1},   {"emergency", 0}, {"fatal", 0},
    };
    const auto found = levels.constFind(name.toLower());
    if (found == levels.constEnd())
        return false;
    level = found.value();
    return true;
}

} // namespace edscommon
