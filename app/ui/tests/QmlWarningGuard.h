#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <mutex>

// Collects every Qt message that comes from one of our documents ("qrc:/"); the test mains fail the
// run when any arrived. Other messages are printed as usual.
namespace qmlwarnings {

inline std::mutex& lock()
{
    static std::mutex m;
    return m;
}
inline QStringList& collected()
{
    static QStringList list;
    return list;
}
inline void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QString file = QString::fromUtf8(context.file ? context.file : "");
    if (type != QtDebugMsg && type != QtInfoMsg && (file.startsWith(QLatin1String("qrc:/")) || message.contains(QLatin1String("qrc:/")))) {
        std::lock_guard<std::mutex> guard(lock());
        collected() << message;
    }
    fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}
inline void install() { qInstallMessageHandler(handler); }
// 0 when no document complained; otherwise prints the messages and answers 1.
inline int verdict()
{
    std::lock_guard<std::mutex> guard(lock());
    for (const QString& message : collected())
        fprintf(stderr, "QML WARNING: %s\n", message.toLocal8Bit().constData());
    return collected().isEmpty() ? 0 : 1;
}

} // namespace qmlwarnings
