#pragma once

// Diagnostic state dumps: units of named values that turn into one JSON document.
#include "sslogger/SSLoggable.h"
#include "sslogger/SSUnit.h"

#include <QList>
#include <QString>

#include <string>

class QObject;

namespace SSLogger {

// A new unit owned by the caller: a debug unit only while the current SSLogHelper says debug.
SSUnit* createUnit(const std::string& name);

// A new child unit for `parent`, owned by the caller: of the parent's kind, so a debug dump stays
// a debug dump all the way down.
SSUnit* createChildUnit(const SSUnit& parent, const std::string& name);

// Writes the merged objects of the units (later keys win) as indented JSON, replacing the file.
bool dumpToFile(const QString& fileName, const QList<SSUnit*>& units);

// Records the Qt object tree under `object` into a new unit added to `parent` (when it recorded
// anything); returns the number of entries recorded. An object whose property "secret" is true
// records none of its properties (only "secret": true).
int dumpQObject(const QObject* object, SSUnit* parent, int index);

} // namespace SSLogger
