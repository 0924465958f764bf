#pragma once

#include "mail/IMail.h"

#include <QMutex>
#include <QStringList>
#include <QVector>

#include <functional>

namespace mail {

// Stand-in for tests: records every message handed to it and answers with the outcome the test
// scripted. The answer function runs in the calling thread before the signal, under no lock: a
// test may block there to hold a feedback run open.
class RecordingMail : public IMail {
    Q_OBJECT
public:
    struct Message {
        QString subject;
        QString body;
        QStringList attachments;
        QVector<Recipient> recipients;
    };

    explicit RecordingMail(std::function<bool(const Message&)> answer = [](const Message&) { return true; });

    void sendMail(const QString& subject, const QString& body) override;
    void addAttachment(const QString& filePath) override;
    void clearAttachments() override;
    void addRecipient(const Recipient& recipient) override;
    void clearRecipients() override;

    QVector<Message> messages();

private:
    std::function<bool(const Message&)> m_answer;
    QMutex m_mutex;
    QStringList m_attachments;
    QVector<Recipient> m_recipients;
    QVector<Message> m_messages;
};

} // namespace mail
