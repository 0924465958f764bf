#pragma once

// Streams Qt strings into log statements as UTF-8. Include only where Qt is already used.
#include <QByteArray>
#include <QString>

#include <ostream>

inline std::ostream& operator<<(std::ostream& stream, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return stream.write(utf8.constData(), utf8.size());
}

inline std::ostream& operator<<(std::ostream& stream, const QByteArray& bytes)
{
    return stream.write(bytes.constData(), bytes.size());
}
