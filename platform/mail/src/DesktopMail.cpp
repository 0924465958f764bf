/*
 * Keeps the attachments and recipients that callers add, and on sendMail turns them into one
 * argument list, runs the program with it and reports how it ended through the signal. The mutex
 * guards both lists. A send neither empties nor changes them, so a caller starting a new message
 * clears them first.
 */
#include "mail/DesktopMail.h"

#include <lol/lol.h>
#include <lol/QtStream.h>

#include <QMutexLocker>
#include <QProcess>

namespace mail {

DesktopMail::DesktopMail(QString program, int timeoutMs) : m_program(std::move(program)), m_timeoutMs(timeoutMs) {}

QStringList DesktopMail::arguments(const QString& subject, const QString& body, const QStringList& attachments,
                                   const QVector<Recipient>& recipients)
{
    // An empty subject still goes out, as an empty argument after its flag.
    QStringList list{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject};
    if (!body.isEmpty())
        list << QStringLiteral("--body") << body;
    for (const QString& attachment : attachments)
        list << QStringLiteral("--attach") << attachment;
    // The display name, the pair's second half, is not passed on.
    for (const Recipient& recipient : recipients)
        list << recipient.first;
    return list;
}

void DesktopMail::sendMail(const QString& subject, const QString& body)
{
    bool ok = false;
    {
        // The inner block ends the lock before the emit: QMutex is not recursive, so a directly
        // connected slot calling clearRecipients would otherwise deadlock.
        QMutexLocker lock(&m_mutex);
        if (!m_recipients.isEmpty())
            ok = run(arguments(subject, body, m_attachments, m_recipients));
    }
    emit sendMailPopupComplete(ok);
}

bool DesktopMail::run(const QStringList& args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(m_program, args);
    if (!process.waitForStarted(m_timeoutMs)) {
        LOL_WARNING << "[DesktopMail::sendMail] " << m_program << " could not be started: " << process.errorString();
        return false;
    }
    if (!process.waitForFinished(m_timeoutMs)) {
        LOL_WARNING << "[DesktopMail::sendMail] " << m_program << " did not end within " << m_timeoutMs << " ms";
        process.kill();
        // kill() does not wait; this gives the child up to a second to end before QProcess is
        // destroyed.
        process.waitForFinished(1000);
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void DesktopMail::addAttachment(const QString& filePath)
{
    QMutexLocker lock(&m_mutex);
    m_attachments << filePath;
}

void DesktopMail::clearAttachments()
{
    QMutexLocker lock(&m_mutex);
    m_attachments.clear();
}

void DesktopMail::addRecipient(const Recipient& recipient)
{
    QMutexLocker lock(&m_mutex);
    m_recipients << recipient;
}

void DesktopMail::clearRecipients()
{
    QMutexLocker lock(&m_mutex);
    m_recipients.clear();
}

} // namespace mail
