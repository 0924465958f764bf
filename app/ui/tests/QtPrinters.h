/*
 * GoogleTest finds these PrintTo overloads by argument-dependent lookup, so they sit in Qt's own
 * namespace, which the macros open only if Qt was built with one.
 */
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable QString, QStringList and QRect values in test failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}
inline void PrintTo(const QRect& r, std::ostream* out)
{
    *out << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
QT_END_NAMESPACE
