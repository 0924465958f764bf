#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// The XML messages of the classic control protocol: one document per message of the core
// connection, root element Velto (the root's name is not checked on reading). Requests are an
// Action element with a command attribute; answers and reports are a Notify holding an Action and
// a Result.
namespace classic {

// Fixed texts.
QString handshakeMessage(const QString& userName, const QString& version);
QString addToDisplayMessage(bool meOnly);
QString removeFromDisplayMessage();
// Built documents.
QString showMessageMessage(const QString& title, const QString& message);
QString statusNotificationMessage(const QString& serialNumber, const QString& macAddress,
                                  const QString& dongleFirmwareVersion, const QString& userName);
// The answer to a received action: a full copy of it, then Result executed="true"/"false".
QString executedResultMessage(const QDomElement& receivedAction, bool executed);

struct StatusFields {
    QString baseUnitVersionNumber;
    QString versionOfClientSoftwareOnBaseUnit;
    QString versionOfButtonFirmwareOnBaseUnit;
    bool supportsH264 = false;
    bool supportsGracefulReconnection = false;
    bool lowMemoryMode = false;
    QString meetingRoomName;
    bool onDisplay = false;
};

struct ReceivedMessage {
    enum Kind { Ignored, SetPrefix, GetStatus, StatusNotification, AddToDisplayAnswer, ProjectorStatus };
    Kind kind = Ignored;
    QString prefix;            // SetPrefix
    StatusFields status;       // StatusNotification
    bool executed = false;     // AddToDisplayAnswer
    QString error;             // AddToDisplayAnswer, "2" when absent
    QString projectorStatus;   // ProjectorStatus
    QDomDocument document;     // keeps action alive
    QDomElement action;        // the Action element the message is about
};

// Anything that is not one of the known messages (other commands, other element names, a Notify
// lacking its Action or Result, text that is not well-formed XML) comes back as Ignored.
ReceivedMessage parseMessage(const QString& text);

// Whether a received text is logged: keep-alives ("Alive") are not.
bool shouldLogMessage(const QString& text);

// The outcome of an addToDisplay answer: on display, or the reason code and text.
struct DisplayOutcome {
    bool onDisplay;
    int reason;
    QString text;
};
DisplayOutcome addToDisplayOutcome(bool executed, const QString& error);

// A prefix goes into connection descriptors and the audio-connection text unescaped; one holding
// "/", "<", ">", "&", quotes or control characters is refused.
bool isAcceptablePrefix(const QString& prefix);

} // namespace classic
