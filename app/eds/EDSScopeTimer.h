#pragma once

#include <QString>
#include <QTime>

// Logs "Entering <name>." on construction and "Leaving <name>. Function took <ms> ms." on destruction.
class EDSScopeTimer {
public:
    explicit EDSScopeTimer(const QString& name);
    ~EDSScopeTimer();
    EDSScopeTimer(const EDSScopeTimer&) = delete;
    EDSScopeTimer& operator=(const EDSScopeTimer&) = delete;

private:
    QString mvName;
    QTime mvStart;
};
