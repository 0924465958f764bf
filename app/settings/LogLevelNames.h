#pragma once

#include <QString>

namespace edscommon {

// Level of a log level name, matched after lower-casing ("develop"/"status" 9, "test"/"diag" 8,
// "debug" 7, "info" 6, "notice" 5, "warn" 4, "error" 3, "critical" 2, "alert" 1,
// "emergency"/"fatal" 0). Returns false and leaves `level` alone for any other name.
bool logLevelFromName(const QString& name, int& level);

} // namespace edscommon
