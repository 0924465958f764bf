#pragma once

#include "mail/IMail.h"

#include <QMutex>
#include <QStringList>
#include <QVector>

namespace mail {

// Hands the message to the desktop's mail program through xdg-email, started with an argument
// list (never a shell): --utf8, --subject, --body (when not empty), one --attach per attachment,
// then the recipients' addresses. Exit code 0 is success. The wait is bounded: a program that has
// not ended after `timeoutMs` is killed and reported as a failure (with a Warning). No recipient
// means failure without starting anything. Holds the mutex while the program runs, so other
// callers wait.
class DesktopMail : public IMail {
    Q_OBJECT
public:
    explicit DesktopMail(QString program = QStringLiteral("xdg-email"), int timeoutMs = 60000);

    void sendMail(const QString& subject, const QString& body) override;
    void addAttachment(const QString& filePath) override;
    void clearAttachments() override;
    void addRecipient(const Recipient& recipient) override;
    void clearRecipients() override;

    // The argument list that a message with these parts is handed over with.
    static QStringList arguments(const QString& subject, const QString& body, const QStringList& attachments,
                                 const QVector<Recipient>& recipients);

private:
    bool run(const QStringList& arguments);

    const QString m_program;
    const int m_timeoutMs;
    QMutex m_mutex;
    QStringList m_attachments;
    QVector<Recipient> m_recipients;
};

} // namespace mail
