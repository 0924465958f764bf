/*
 * Keeps lists as DesktopMail does, but sendMail stores a snapshot of them and asks a function for
 * the outcome.
 */
#include "mail/RecordingMail.h"

#include <QMutexLocker>

namespace mail {

RecordingMail::RecordingMail(std::function<bool(const Message&)> answer) : m_answer(std::move(answer)) {}

void RecordingMail::sendMail(const QString& subject, const QString& body)
{
    Message message;
    {
        QMutexLocker lock(&m_mutex);
        // The local copy lets m_answer run unlocked, unaffected by later list changes.
        message = Message{subject, body, m_attachments, m_recipients};
        m_messages << message;
    }
    // Without a recipient the message is still recorded, but m_answer is not called and the
    // outcome is false.
    const bool ok = !message.recipients.isEmpty() && m_answer(message);
    emit sendMailPopupComplete(ok);
}

void RecordingMail::addAttachment(const QString& filePath)
{
    QMutexLocker lock(&m_mutex);
    m_attachments << filePath;
}

void RecordingMail::clearAttachments()
{
    QMutexLocker lock(&m_mutex);
    m_attachments.clear();
}

void RecordingMail::addRecipient(const Recipient& recipient)
{
    QMutexLocker lock(&m_mutex);
    m_recipients << recipient;
}

void RecordingMail::clearRecipients()
{
    QMutexLocker lock(&m_mutex);
    m_recipients.clear();
}

QVector<RecordingMail::Message> RecordingMail::messages()
{
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

} // namespace mail
