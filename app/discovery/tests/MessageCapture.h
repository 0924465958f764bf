/*
 * Installs a process-wide Qt message handler for as long as an object lives and stores the text of
 * each message that reaches it. Qt takes a plain function pointer, so the static handler finds the
 * object through current(). One mutex guards that pointer and both lists, because messages can
 * come from other threads.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

// Collects the Qt messages written while it lives (discovery code logs through Qt's message log).
class MessageCapture {
public:
    MessageCapture()
    {
        std::lock_guard<std::mutex> lock(mutex());
        current() = this;
        _previous = qInstallMessageHandler(&MessageCapture::handle);
    }
    ~MessageCapture()
    {
        qInstallMessageHandler(_previous);
        std::lock_guard<std::mutex> lock(mutex());
        current() = nullptr;
    }
    QStringList messages() const
    {
        std::lock_guard<std::mutex> lock(mutex());
        return _messages;
    }
    QStringList warnings() const
    {
        std::lock_guard<std::mutex> lock(mutex());
        return _warnings;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        std::lock_guard<std::mutex> lock(mutex());
        // Another thread may already be inside the handler when the destructor clears the pointer,
        // so null is expected here and the message is dropped.
        if (!current())
            return;
        current()->_messages << text;
        if (type == QtWarningMsg)
            current()->_warnings << text;
    }
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static MessageCapture*& current()
    {
        static MessageCapture* c = nullptr;
        return c;
    }

    QtMessageHandler _previous = nullptr;
    QStringList _messages;
    QStringList _warnings;
};
