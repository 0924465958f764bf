#pragma once

#include <QObject>
#include <QPair>
#include <QString>

#include <memory>

namespace mail {

// (address, display name) of one recipient.
using Recipient = QPair<QString, QString>;

// The user's own mail program: a prepared message (recipients, subject, body, attachments) is
// handed to it and it shows its compose window; this client never sends mail itself. The five
// operations serialise on one mutex of the object, so they may be called from any thread; the
// outcome of sendMail arrives as sendMailPopupComplete, emitted from the calling thread after the
// mutex is released (a receiver may call back into the object). The lists are kept by sendMail.
class IMail : public QObject {
    Q_OBJECT
public:
    ~IMail() override = default;

    virtual void sendMail(const QString& subject, const QString& body) = 0;
    virtual void addAttachment(const QString& filePath) = 0;
    virtual void clearAttachments() = 0;
    virtual void addRecipient(const Recipient& recipient) = 0;
    virtual void clearRecipients() = 0;

signals:
    void sendMailPopupComplete(bool isSuccess);
};

// The platform's mail program (the desktop's xdg-email); never null.
std::unique_ptr<IMail> createMail();

} // namespace mail
